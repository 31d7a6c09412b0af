// The main window: the keyboard picture, the profile panel, the lighting panel's place and the tray icon.
// It lives from start to exit, mostly hidden in the tray. The keyboard itself lives below it, in the
// application's KeyboardService: the window hands its series to the session's worker and never waits for
// the keyboard; the presence worker and the keyboard's events reach it through the window bridge, whose
// calls run on this thread.
#pragma once

#include "app/ButtonMenu.h"
#include "app/FirmwareUpdateNotices.h"
#include "app/InstanceTags.h"
#include "app/MainButtons.h"
#include "app/MainKeyFilter.h"
#include "app/MainLinks.h"
#include "app/MainSheets.h"
#include "app/NoTrayNotice.h"
#include "app/PanelControls.h"
#include "app/PreviewTimer.h"
#include "app/SecondaryDialogs.h"
#include "app/TrayController.h"
#include "app/WindowBridge.h"
#include "session/ChannelPrompts.h"
#include "session/WindowChannel.h"
#include "skin/CBaseDialog.h"
#include "storage/AppPaths.h"

#include <QFutureWatcher>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class AppShell;
class BusyIndicator;
class CPngButton;
class FocusSwitcher;
class KeyPicture;
class KeyboardService;
class LightingPanel;
class NamedEvents;
class PreviewPainter;
class ProfilePanel;
class Prompts;
class SingleInstance;
class StatusLine;

class CTesselDlg final : public CBaseDialog {
    Q_OBJECT
public:
    // startHidden: "/Start" was given, so the window never opens by itself.
    CTesselDlg(AppPaths paths, Prompts& prompts, AppShell& shell, KeyboardService& keyboard, bool startHidden);
    ~CTesselDlg() override;

    // The window's initialisation, run once without showing it: ends the process when the keyboard's
    // library cannot be used, starts the keyboard session, builds the controls and posts itself "INIT".
    // The program always starts in the tray.
    void Initialise();
    // The running instance's channel: "OPEN" and "KILL" from other instances arrive through it. It is
    // released by the exit command.
    void AdoptInstance(std::unique_ptr<SingleInstance> instance);

    void OnCommand(int id);

    // The private messages and what the keyboard's threads ask of the window.
    void OnOpen();
    void OnInit();
    // Ends the program, in the order written at its definition; a series the worker is sending is finished
    // first, so the keyboard never keeps half a table.
    void ExitCommand();
    // The window's close button and the tray's Exit: with unapplied key changes the user chooses first to
    // apply them (the program ends once the keyboard took them), to drop them, or to stay.
    void CloseCommand();
    // Out of sight: into the tray, or minimised where the desktop has no tray, so it can still be found.
    void PutAway();
    void ShowBank();
    void SyncProfileFromKeyboard();
    // A keyboard arrived with `version` (0 when it could not be read).
    void CheckFirmwareVersion(uint16_t version);
    // The update dialog started an updater: the next arrival says what became of the firmware.
    void UpdaterStarted();
    void CloseSecondaryDialogs();
    // mode 0 with a picture: show and remember it; mode 0 with 0: the remembered one; mode 1: the keyboard's
    // tray state.
    void SetTrayPicture(int mode, int pictureId);
    void ArmLightingReread();

    // The dialogs the window closes when the keyboard goes away and at exit, and asks about before a
    // profile switch. Either may be nullptr.
    void SetSecondaryDialogs(QDialog* profileManager, QDialog* keyEditor);

    bool Initialised() const { return m_initialised.load(); }

    // For the parts of the window that come with later windows.
    CPngButton* Button(int id) const;
    QWidget* Control(int id) const;
    KeyPicture& Picture() { return *m_picture; }
    ProfilePanel& Profiles() { return *m_profiles; }
    // nullptr until the window's initialisation made it.
    FocusSwitcher* FocusSwitching() { return m_focusSwitcher.get(); }

signals:
    void KeyEditorRequested(int controlId);
    void ProfileManagerRequested();
    void UpdateDialogRequested();
    // "Application profiles..." in the menu button's menu.
    void FocusRulesRequested();
    void ProfileManagerSelectionChanged(int slot);
    // The lighting was changed on the keyboard.
    void LightingRereadDue();
    // Every 50 ms while the window shows and the lighting switch is on.
    void PreviewStep();

protected:
    void OnInitDialog() override;
    void DecodeSkin() override;
    void ReleaseSkin() override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class CTesselDlgTestPeer;

    void MakeCommandTable();
    void ShowAbout();
    // Out of the tray (or a minimised state) to the front.
    void ShowWindow();
    void ApplyLanguage(int languageIndex);
    // One line on stderr naming what the program cannot run without, then the end of the process.
    void EndForMissingPiece(const QString& failure);
    void MakeButtons();
    void MakeProfilePanel();
    void MakeLightingPanel();
    void MakePreviewPainter();
    void TakeLaterLooks();
    void SetSwitchCaption();
    void ToggleSwitchMode();
    void KeyboardChangedElsewhere();
    void StopThreads();
    void DropKeyEditorEdits();
    void LetKeyEditorFreeSwitches();
    // Shown or minimised, the window has a task bar button; in the tray it has none.
    void UseTaskBarButton();

    AppPaths m_paths;
    Prompts& m_prompts;
    AppShell& m_shell;
    KeyboardService& m_keyboard;
    bool m_startHidden;
    bool m_started = false;
    bool m_exiting = false;
    bool m_openAfterInit = false;
    std::atomic<bool> m_initialised{false};
    QString m_linkTarget;
    std::map<int, std::function<void()>> m_commands;
    MainLinks m_links{m_shell, m_prompts, m_paths.MainIni, m_paths.HelpDir};

    WindowChannel m_channel{this};
    ChannelPrompts m_workerPrompts{m_prompts, m_channel};
    WindowBridge m_bridge{*this, m_channel};
    InstanceTags m_instanceTags;
    std::unique_ptr<NamedEvents> m_namedEvents;

    MainSheets m_sheets;
    QFutureWatcher<MainSheets::LaterLooks> m_laterLooks;
    KeyPicture* m_picture = nullptr;
    PanelControls m_panel;
    MainButtons m_buttons;
    std::unique_ptr<BusyIndicator> m_busy;
    std::unique_ptr<ProfilePanel> m_profiles;
    std::unique_ptr<LightingPanel> m_lighting;
    std::unique_ptr<PreviewPainter> m_previewPainter;
    StatusLine* m_statusLine = nullptr;
    FirmwareUpdateNotices m_firmwareNotices;
    std::unique_ptr<FocusSwitcher> m_focusSwitcher;
    TrayController m_tray{m_prompts, m_paths.ExeFile};
    NoTrayNotice m_noTrayNotice{m_prompts, m_startHidden};
    ButtonMenu m_buttonMenu{[this](int id) { OnCommand(id); }};
    SecondaryDialogs m_dialogs;
    QTimer m_lightingReread;
    PreviewTimer m_preview;
    MainKeyFilter m_keyFilter;
};
