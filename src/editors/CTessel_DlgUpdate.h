// The firmware update dialog: the user picks an updater program, the keyboard is asked into its boot
// loader and the updater is started; a back-up of the profiles to a file is offered beside it. The
// keyboard work goes through the keyboard worker; the dialog waits for nothing.
#pragma once

#include "skin/CBaseDialog.h"
#include "skin/SkinSheet.h"
#include "storage/AppPaths.h"

#include <QString>

#include <map>

class AppShell;
class CPngButton;
class ColorStatic;
class KeyboardService;
class Prompts;

class CTessel_DlgUpdate final : public CBaseDialog {
    Q_OBJECT
public:
    CTessel_DlgUpdate(QWidget* parent, const AppPaths& paths, Prompts& prompts, AppShell& shell,
                      KeyboardService& keyboard);

    // Open (1181): the chosen file becomes the updater; a cancelled choice empties it.
    void ChooseUpdater();
    // Update (1147): checks the updater, asks the keyboard into boot mode, then starts the updater.
    void StartUpdate();
    // Cancel (1180): forgets the updater and closes.
    void CancelUpdate();
    // Backup (1182): the profiles as they are edited, written to a file the user names.
    void BackupProfiles();

    CPngButton* Button(int id) const;

signals:
    // The keyboard went to its boot mode and the updater runs.
    void UpdaterStarted();

protected:
    void OnInitDialog() override;

private:
    friend class CTessel_DlgUpdateTestPeer;

    void MakeButton(int id, void (CTessel_DlgUpdate::*action)());
    void ShowChosenPath();
    void SetWorking(bool working);
    void StartUpdater(bool requestSent);

    AppPaths m_paths;
    Prompts& m_prompts;
    AppShell& m_shell;
    KeyboardService& m_keyboard;
    QString m_chosenPath;
    bool m_working = false;
    bool m_sheetsLoaded = false;
    SkinSheet m_normal;
    SkinSheet m_hover;
    ColorStatic* m_pathText;
    std::map<int, CPngButton*> m_buttons;
};
