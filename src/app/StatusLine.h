// One line of the main window that says what the last back-up, restore or firmware update came to. It
// stays until the next one; a text wider than the line is shortened in the middle (a file's folder) and
// shown whole as its tooltip.
#pragma once

#include <QLabel>

class StatusLine final : public QLabel {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent);

    void Say(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class StatusLineTestPeer;

    void Fit();

    QString m_said;
};
