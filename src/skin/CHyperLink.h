// A clickable text that opens an address with the desktop, in link, hover and visited colours.
#pragma once

#include "ColourRef.h"

#include <QLabel>

#include <functional>

class Prompts;

class CHyperLink : public QLabel {
    Q_OBJECT
public:
    // Opens an address; false when nothing could open it.
    using Opener = std::function<bool(const QString& address)>;

    explicit CHyperLink(QWidget* parent = nullptr);

    // The address is also the tooltip, and the text while the control has none of its own.
    void SetURL(const QString& address);
    const QString& URL() const { return m_address; }
    void SetColours(ColourRef link, ColourRef visited, ColourRef hover);
    void SetPrompts(Prompts* prompts) { m_prompts = prompts; }
    void SetOpener(Opener opener) { m_opener = std::move(opener); }

    // What a click does: open the address, or beep and say why it could not be opened.
    void Follow();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class CHyperLinkTestPeer;

    void Restyle();
    QString FailureReason() const;

    QString m_address;
    ColourRef m_link = 0xEE0000;
    ColourRef m_visitedColour = 0x8B1A55;
    ColourRef m_hoverColour = 0x0000FF;
    bool m_hover = false;
    bool m_visited = false;
    Prompts* m_prompts = nullptr;
    Opener m_opener;
};
