// The plain controls of the main window's lighting panel and its neighbours: captions, colour buttons,
// sliders, lists, number edits and pictures, made and placed from the skin. What they show and do is the
// lighting panel's; until the keyboard's lighting has been read only the lighting switch and the
// report-rate caption are shown.
#pragma once

#include <QString>

#include <map>

class QWidget;

class PanelControls {
public:
    void Create(QWidget& dialog, const QString& mainIni);
    // The captions' texts in the language.
    void ApplyLanguage(int languageIndex);

    // nullptr for an id that is not one of these controls.
    QWidget* Control(int id) const;
    template <typename T>
    T* ControlAs(int id) const
    {
        return qobject_cast<T*>(Control(id));
    }

private:
    std::map<int, QWidget*> m_controls;
};
