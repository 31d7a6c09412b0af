// The program's place in the tray: the icon's picture, its tooltip naming the active profile, the menu's
// texts and check marks, and the two settings the menu switches (start at log-in, automatic profile
// switching). The menu's other commands (Open, About, Exit) are the window's: they come out of Command().
#pragma once

#include "app/CTrayIcon.h"

#include <QObject>
#include <QString>

#include <functional>

class FocusSwitcher;
class Prompts;
class QWidget;

class TrayController : public QObject {
    Q_OBJECT
public:
    // `program`: the executable a start at log-in runs.
    TrayController(Prompts& prompts, QString program);

    // The switcher whose rules the menu shows and switches; made after the tray's owner.
    void UseSwitcher(FocusSwitcher& switcher) { m_switcher = &switcher; }
    // Adds the icon; the menu names the profile `profileCaption` gives.
    void Create(QWidget& owner, std::function<QString()> profileCaption);
    void Remove() { m_icon.Remove(); }

    // The active profile's name, under the program's; while no profile is known, the program's alone.
    void ShowProfile(const QString& caption);
    // mode 0 with a picture: show and remember it; mode 0 with 0: the remembered one; mode 1: the keyboard's
    // tray state.
    void SetPicture(int mode, int pictureId);
    void ToggleStartAtLogin();
    // "Switch profiles automatically", kept with the rules.
    void ToggleFocusSwitching();

    CTrayIcon& Icon() { return m_icon; }

signals:
    void Command(int command);

private:
    void LabelMenu(QMenu& menu) const;

    Prompts& m_prompts;
    QString m_program;
    FocusSwitcher* m_switcher = nullptr;
    std::function<QString()> m_profileCaption;
    CTrayIcon m_icon;
    int m_rememberedPicture = 0;
};
