// The menu of the window's menu button: restore, back up, application profiles and the firmware update.
// Its texts are taken from the language each time it opens, so a language change needs nothing else.
#pragma once

#include <QMenu>
#include <QObject>

#include <functional>

class ButtonMenu final : public QObject {
    Q_OBJECT
public:
    // `command` runs the chosen entry's command id.
    explicit ButtonMenu(std::function<void(int id)> command);

    // Opens under the mouse pointer.
    void Popup();
    QMenu& Menu() { return m_menu; }

private:
    QMenu m_menu;
};
