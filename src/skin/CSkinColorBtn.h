// A colour-picker button with a flat look: a swatch on the left, a grey arrow part on the right, and a
// popup of colours with an optional "other" entry that opens the standard colour dialog.
#pragma once

#include "ColourRef.h"

#include <QPushButton>

#include <vector>

class QFrame;

class CSkinColorBtn : public QPushButton {
    Q_OBJECT
public:
    static constexpr ColourRef kNoColour = 0xFFFFFFFF;

    explicit CSkinColorBtn(QWidget* parent = nullptr);
    ~CSkinColorBtn() override;

    void SetColour(ColourRef colour);
    ColourRef Colour() const { return m_colour; }
    void EnableOtherButton(const QString& text);
    void SetColumnsNumber(int columns);
    void SetPaletteColours(std::vector<ColourRef> colours);

    // Opens the colour popup under the button (also what a click does).
    void ShowColourPopup();
    QFrame* Popup() const { return m_popup; }

signals:
    void ColourChanged(ColourRef colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    friend class CSkinColorBtnTestPeer;

    void SetAutomaticColour(ColourRef colour);

    void Choose(ColourRef colour);
    void ChooseOther();

    ColourRef m_colour = kNoColour;
    ColourRef m_automatic = kNoColour;
    QString m_otherText;
    int m_columns = 5;
    std::vector<ColourRef> m_palette;
    QFrame* m_popup = nullptr;
};
