// The main window's own image buttons (the keyboard picture makes the keys and indicators): for each, the
// layout key that places it, the looks it wears, its text style and the texts it shows, in one table.
#pragma once

#include <QString>

#include <functional>
#include <map>

class CPngButton;
class QWidget;
struct MainSheets;

class MainButtons {
public:
    // Makes and places every button of the table on `dialog`, in the skin's order; a click runs `command`
    // with the button's id.
    void Make(QWidget& dialog, const QString& mainIni, const MainSheets& sheets,
              const std::function<void(int)>& command);
    // The captions and tooltips in the language.
    void ApplyLanguage(int languageIndex) const;
    // nullptr for an id that is not one of these buttons.
    CPngButton* Button(int id) const;

private:
    std::map<int, CPngButton*> m_buttons;
};
