// The main window: the keyboard picture, the profile buttons, Apply, the lighting panel's place and the
// tray icon. It lives from start to exit, mostly hidden in the tray, and it is where the keyboard's threads
// and other instances reach the user interface: their calls arrive here as slots run on this thread.
#pragma once

#include "app/ApplyIndicator.h"
#include "app/CAboutDlg.h"
#include "app/CTrayIcon.h"
#include "app/ChannelPrompts.h"
#include "app/KeyPicture.h"
#include "app/MainSheets.h"
#include "app/PanelControls.h"
#include "app/WindowBridge.h"
#include "app/WindowChannel.h"
#include "model/ProfileWindow.h"
#include "skin/CBaseDialog.h"
#include "storage/AppPaths.h"

#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <map>
#include <memory>

class AppShell;
class CPngButton;
class DeviceLink;
class KeyboardEvents;
class NamedEvents;
class PresenceThread;
class ProfileSlots;
class Prompts;
class SingleInstance;
struct Models;

class CTesselDlg final : public CBaseDialog, public ProfileWindow {
    Q_OBJECT
public:
    // startHidden: "/Start" was given, so the window never opens by itself.
    CTesselDlg(AppPaths paths, Prompts& prompts, AppShell& shell, bool startHidden);
    ~CTesselDlg() override;

    // The window's initialisation, run once without showing it: ends the process when the keyboard's
    // library cannot be used, starts the device link and the presence thread, builds the controls and
    // posts itself "INIT". The program always starts in the tray.
    void Initialise();
    // The running instance's channel: "OPEN" and "KILL" from other instances arrive through it. It is
    // released by the exit command.
    void AdoptInstance(std::unique_ptr<SingleInstance> instance);

    void OnCommand(int id);
    void Apply();

    // The private messages and what worker threads ask of the window.
    void OnOpen();
    void OnInit();
    void ExitCommand();
    void ApplyLanguage(int languageIndex);
    void RefreshGKeyMarks();
    void ShowBank();
    void SyncProfileFromKeyboard();
    void CheckFirmwareVersion();
    void CloseSecondaryDialogs();
    // mode 0 with a picture: show and remember it; mode 0 with 0: the remembered one; mode 1: the keyboard's
    // tray state.
    void SetTrayPicture(int mode, int pictureId);
    void ArmLightingReread();

    // The profile buttons 1135-1137.
    void ProfileButton(int slot);
    void ShowButtonMenu();
    void ShowAbout();

    // The dialogs the window closes when the keyboard goes away and at exit, and asks about before a
    // profile switch. Either may be nullptr.
    void SetSecondaryDialogs(QDialog* profileManager, QDialog* keyEditor);

    bool Initialised() const { return m_initialised.load(); }
    bool ApplyEnabled() const { return m_applyEnabled; }

    // ProfileWindow
    bool HasPendingChanges() const override;
    void SetPendingChanges(bool pending) override;
    void ApplyPendingChanges() override;
    bool KeyEditorOpen() const override;
    void ProfileManagerSelected(int slot) override;
    void RedrawKeyAssignments() override;
    void RefreshProfileCaption() override;

    // For the tests and the parts of the window that come with later windows.
    CPngButton* Button(int id) const;
    QWidget* Control(int id) const;
    KeyPicture& Picture() { return *m_picture; }
    CTrayIcon& Tray() { return m_tray; }
    QMenu& ButtonMenu() { return m_buttonMenu; }
    CAboutDlg* About() const { return m_about; }
    PresenceThread& Presence() { return *m_presence; }
    DeviceLink& Link() { return *m_link; }
    Models& ModelsOf() { return *m_models; }
    ApplyIndicator& Indicator() { return *m_indicator; }
    const MainSheets& Sheets() const { return m_sheets; }

signals:
    void KeyEditorRequested(int controlId);
    void ProfileManagerRequested();
    void UpdateDialogRequested();
    void ProfileManagerSelectionChanged(int slot);
    // Timer 1051 fired: the lighting was changed on the keyboard.
    void LightingRereadDue();
    // Timer 1052, every 50 ms while the lighting switch is on.
    void PreviewStep();

protected:
    void OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void StartKeyboard();
    void PlaceButtons();
    void MakeButton(int id, std::string_view key);
    void SetSwitchCaption();
    void CheckProfileButton(int slot);
    void OpenHelp();
    void OpenAddress(const QString& address);
    QString ScreenSetting(QStringView key) const;
    void StopThreads();

    AppPaths m_paths;
    Prompts& m_prompts;
    AppShell& m_shell;
    bool m_startHidden;
    bool m_started = false;
    bool m_exiting = false;
    bool m_openAfterInit = false;
    std::atomic<bool> m_initialised{false};
    bool m_applyEnabled = false;
    int m_rememberedPicture = 0;
    QString m_linkTarget;

    WindowChannel m_channel{this};
    ChannelPrompts m_workerPrompts{m_prompts, m_channel};
    WindowBridge m_bridge{*this, m_channel};
    std::unique_ptr<Models> m_models;
    std::unique_ptr<DeviceLink> m_link;
    std::unique_ptr<KeyboardEvents> m_keyboardEvents;
    std::unique_ptr<PresenceThread> m_presence;
    std::unique_ptr<ProfileSlots> m_slots;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<NamedEvents> m_namedEvents;

    MainSheets m_sheets;
    KeyPicture* m_picture = nullptr;
    PanelControls m_panel;
    std::map<int, CPngButton*> m_buttons;
    std::unique_ptr<ApplyIndicator> m_indicator;
    CTrayIcon m_tray;
    QMenu m_buttonMenu;
    QPointer<CAboutDlg> m_about;
    QPointer<QDialog> m_profileManager;
    QPointer<QDialog> m_keyEditor;
    QTimer m_lightingReread;  // 1051
    QTimer m_previewTimer;    // 1052
};
