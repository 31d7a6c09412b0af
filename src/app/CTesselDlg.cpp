#include "app/CTesselDlg.h"

#include "app/BusyIndicator.h"
#include "app/FirmwareCheck.h"
#include "app/FocusSwitcher.h"
#include "app/KeyPicture.h"
#include "app/ProfilePanel.h"
#include "app/StatusLine.h"
#include "app/TrayPictures.h"
#include "device/DeviceLink.h"
#include "lighting/panel/LightingPanel.h"
#include "lighting/panel/PreviewPainter.h"
#include "model/KeyControlTable.h"
#include "platform/AppLogging.h"
#include "platform/AppShell.h"
#include "platform/FreedMemory.h"
#include "platform/NamedEvents.h"
#include "platform/SingleInstance.h"
#include "session/KeyboardService.h"
#include "skin/CHyperLink.h"
#include "skin/CPngButton.h"
#include "skin/MainIds.h"
#include "storage/LanguageChoice.h"
#include "storage/Localisation.h"

#include <QApplication>
#include <QtConcurrent/QtConcurrentRun>
#include <QCloseEvent>
#include <QLabel>

#include <cstdio>
#include <utility>

namespace {

// Under OK, Cancel and Apply, as wide as the three.
constexpr QRect kStatusLinePlace{748, 648, 376, 16};

}  // namespace

CTesselDlg::CTesselDlg(AppPaths paths, Prompts& prompts, AppShell& shell, KeyboardService& keyboard, bool startHidden)
    : CBaseDialog(nullptr, paths.MainIni, paths.SkinDir), m_paths(std::move(paths)), m_prompts(prompts), m_shell(shell),
      m_keyboard(keyboard), m_startHidden(startHidden),
      m_preview(*this, [this] { return m_picture != nullptr && m_picture->LightingSwitch(); }),
      m_keyFilter(
          *this, [this] { return m_panel.Control(MainId::kModeList); }, [this] { m_links.OpenHelp(); })
{
    setWindowIcon(TrayPicture(TrayPictureId::kNoKeyboard));
    m_lightingReread.setSingleShot(true);
    connect(&m_lightingReread, &QTimer::timeout, this, &CTesselDlg::LightingRereadDue);
    connect(&m_preview, &PreviewTimer::Tick, this, &CTesselDlg::PreviewStep);
    connect(&m_laterLooks, &QFutureWatcher<MainSheets::LaterLooks>::finished, this, &CTesselDlg::TakeLaterLooks);
    connect(&m_tray, &TrayController::Command, this, &CTesselDlg::OnCommand);
    connect(&m_instanceTags, &InstanceTags::OpenAsked, this, &CTesselDlg::OnOpen);
    connect(&m_instanceTags, &InstanceTags::ExitAsked, this, &CTesselDlg::ExitCommand);
    connect(&m_instanceTags, &InstanceTags::UpdateAsked, this, [this] { OnCommand(MainId::kCmdUpdate); });
    connect(&m_instanceTags, &InstanceTags::NamesChanged, this, [this] { m_profiles->RefreshProfileCaption(); });
    connect(&m_instanceTags, &InstanceTags::KeyboardChanged, this, &CTesselDlg::KeyboardChangedElsewhere);
    connect(&m_instanceTags, &InstanceTags::RulesChanged, this, [this] { m_focusSwitcher->ReloadRules(); });
    MakeCommandTable();
}

// Without ExitCommand (a test's window, or the application ending otherwise) the keyboard's threads still
// stop before anything they call into goes away.
CTesselDlg::~CTesselDlg()
{
    StopThreads();
}

void CTesselDlg::StopThreads()
{
    m_channel.Close();
    m_keyboard.Stop();
}

// What each button and menu command does; commands the window does not know do nothing.
void CTesselDlg::MakeCommandTable()
{
    const auto profiles = [this](void (ProfilePanel::*action)()) {
        return [this, action] { (m_profiles.get()->*action)(); };
    };
    m_commands = {
        {MainId::kOk,
         [this] {
             m_profiles->Apply();
             PutAway();
         }},
        {MainId::kCancel, [this] { PutAway(); }},
        {MainId::kProfiles, [this] { emit ProfileManagerRequested(); }},
        {MainId::kApply, profiles(&ProfilePanel::Apply)},
        // G9's editor opens on its macros.
        {MainId::kMacro, [this] { emit KeyEditorRequested(kGKeyControlIds.back()); }},
        {MainId::kLink, [this] { m_links.Open(m_linkTarget); }},
        {MainId::kHelp, [this] { m_links.OpenHelp(); }},
        {MainId::kMinimise, [this] { showMinimized(); }},
        {MainId::kClose, [this] { CloseCommand(); }},
        {MainId::kCmdExit, [this] { CloseCommand(); }},
        {MainId::kCmdExitRequest, [this] { ExitCommand(); }},
        {MainId::kDefault, profiles(&ProfilePanel::RestoreDefaults)},
        {MainId::kMenu, [this] { m_buttonMenu.Popup(); }},
        {MainId::kSwitch, [this] { ToggleSwitchMode(); }},
        {MainId::kNetwork, [this] { m_links.Open(m_links.Setting(u"Network")); }},
        {MainId::kFacebook, [this] { m_links.Open(m_links.Setting(u"Facebook")); }},
        {MainId::kTwitter, [this] { m_links.Open(m_links.Setting(u"Twitter")); }},
        {MainId::kProfile1, [this] { m_profiles->ProfileButton(0); }},
        {MainId::kProfile2, [this] { m_profiles->ProfileButton(1); }},
        {MainId::kProfile3, [this] { m_profiles->ProfileButton(2); }},
        {MainId::kCmdOpen, [this] { OnOpen(); }},
        {MainId::kCmdAbout, [this] { ShowAbout(); }},
        {MainId::kCmdRestore, profiles(&ProfilePanel::ImportProfile)},
        {MainId::kCmdBackUp, profiles(&ProfilePanel::ExportProfile)},
        {MainId::kCmdUpdate, [this] { emit UpdateDialogRequested(); }},
        {MainId::kCmdStartAtLogin, [this] { m_tray.ToggleStartAtLogin(); }},
        {MainId::kCmdFocusRules, [this] { emit FocusRulesRequested(); }},
        {MainId::kCmdFocusSwitching, [this] { m_tray.ToggleFocusSwitching(); }},
    };
}

void CTesselDlg::AdoptInstance(std::unique_ptr<SingleInstance> instance)
{
    m_instanceTags.Adopt(std::move(instance));
}

// tesselctl changed the keyboard: read it as on its arrival, if it is there.
void CTesselDlg::KeyboardChangedElsewhere()
{
    if (!m_keyboard.KeyboardPresent())
        return;
    // The other program may have switched the profile: the one this process remembers is stale.
    ForgetCurrentProfile();
    SyncProfileFromKeyboard();
}

void CTesselDlg::OnInitDialog()
{
    Initialise();
}

void CTesselDlg::Initialise()
{
    if (m_started)
        return;
    m_started = true;
    FindSkin();
    m_initialised = false;
    ForgetCurrentProfile();
    QString failure;
    if (!m_keyboard.Open(m_paths.ExeDir, failure)) {
        EndForMissingPiece(failure);
        return;
    }

    m_linkTarget = m_links.Setting(u"Link");
    m_picture = new KeyPicture(*this, m_keyboard.ModelsOf(), m_sheets, m_paths.MainIni,
                               [this] { return m_keyboard.Link().BankFlag(); });
    m_picture->Create();
    connect(m_picture, &KeyPicture::EditKeyRequested, this, &CTesselDlg::KeyEditorRequested);
    connect(m_picture, &KeyPicture::LightingSwitchChanged, &m_preview, &PreviewTimer::Update);
    MakeButtons();

    ComputeUserPaths(m_paths);
    // Said once the start is over: with no folder for them the settings and the working profile file are
    // not kept, which the keyboard's read would otherwise be blamed for.
    if (!UserFolderUsable(m_paths)) {
        QMetaObject::invokeMethod(
            this, [this] { m_prompts.Message(FormatText(LoadText(u"MAIN_USER_FOLDER_PROMPT"), m_paths.UserDir)); },
            Qt::QueuedConnection);
    }
    m_panel.Create(*this, m_paths.MainIni);
    m_statusLine = new StatusLine(this);
    m_statusLine->setGeometry(kStatusLinePlace);
    MakeProfilePanel();
    MakeLightingPanel();
    m_focusSwitcher = std::make_unique<FocusSwitcher>(*m_profiles, m_lighting->StatusLine());
    m_tray.UseSwitcher(*m_focusSwitcher);
    LetKeyEditorFreeSwitches();

    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowTitle(LoadText(u"MAIN_CAPTION"));
    m_namedEvents = std::make_unique<NamedEvents>();
    m_picture->SetSwitchMode(false);
    SetSwitchCaption();
    QMetaObject::invokeMethod(this, &CTesselDlg::OnInit, Qt::QueuedConnection);
    ApplyLanguage(CurrentLanguageIndex());
    if (!m_keyboard.Start(m_bridge, m_bridge, m_workerPrompts, m_startHidden, failure))
        EndForMissingPiece(failure);
}

// Most runs never open the window: its pictures are decoded when it shows, never at start. The looks the
// first paint shows decode on other threads while this one decodes the background; the rest follow after
// the window is up.
void CTesselDlg::DecodeSkin()
{
    MainSheets::FirstLooks first = MainSheets::StartFirstLooks(m_paths.ExeDir, size());
    CBaseDialog::DecodeSkin();
    m_sheets.Take(std::move(first));
    m_laterLooks.setFuture(QtConcurrent::run(&MainSheets::DecodeLaterLooks, m_paths.ExeDir, size()));
}

void CTesselDlg::TakeLaterLooks()
{
    if (!SkinDecoded())
        return;  // let go of while they were decoding
    m_sheets.Take(m_laterLooks.result());
    ReturnFreedMemory();
    // A key held down or the switch marks may already be showing a look that was still blank.
    update();
}

void CTesselDlg::ReleaseSkin()
{
    CBaseDialog::ReleaseSkin();
    m_sheets = MainSheets();
    ReturnFreedMemory();
}

void CTesselDlg::MakeProfilePanel()
{
    m_busy = std::make_unique<BusyIndicator>(*m_panel.ControlAs<QLabel>(MainId::kBusy), m_paths.SkinDir);
    ProfilePanel::Parts parts{
        [this](int id) { return Button(id); },        *m_picture, *m_busy,
        [this] { return m_dialogs.KeyEditorOpen(); }, *this,      KeyColourFiles::Of(m_paths),
    };
    m_profiles = std::make_unique<ProfilePanel>(m_keyboard, m_prompts, m_paths.WorkingProfileFile, std::move(parts));
    connect(m_picture, &KeyPicture::AssignmentsChanged, this, [this] { m_profiles->SetPendingChanges(true); });
    connect(m_profiles.get(), &ProfilePanel::KeyFunctionsShown, this, &CTesselDlg::SetSwitchCaption);
    connect(m_profiles.get(), &ProfilePanel::ProfileManagerSelected, this, &CTesselDlg::ProfileManagerSelectionChanged);
    connect(m_profiles.get(), &ProfilePanel::ProfileCaptionShown, &m_tray, &TrayController::ShowProfile);
    connect(m_profiles.get(), &ProfilePanel::FileTransferDone, m_statusLine, &StatusLine::Say);
    m_profiles->SetPendingChanges(false);
    m_bridge.UseProfilePanel(*m_profiles);
}

void CTesselDlg::MakeLightingPanel()
{
    LightingPanel::Parts parts{
        [this](int id) { return Control(id); },
        [this](int id) { return Button(id); },
        *m_picture,
        [this] { return m_profiles->KeyEditorOpen(); },
        *this,
    };
    LightingPanel::Files files{m_paths.SkinDir, m_paths.MainIni, m_paths.UserIni, KeyColourFiles::Of(m_paths)};
    m_lighting = std::make_unique<LightingPanel>(m_keyboard, m_prompts, std::move(files), std::move(parts));
    connect(this, &CTesselDlg::LightingRereadDue, m_lighting.get(), &LightingPanel::Reread);
    connect(m_profiles.get(), &ProfilePanel::ProfileShown, m_lighting.get(), &LightingPanel::ShowProfile);
    connect(m_profiles.get(), &ProfilePanel::DefaultsConfirmed, m_lighting.get(), &LightingPanel::RestoreDefaults);
    MakePreviewPainter();
}

void CTesselDlg::MakePreviewPainter()
{
    m_previewPainter =
        std::make_unique<PreviewPainter>(*m_picture, [this]() -> const LightingState& { return m_lighting->State(); });
    connect(this, &CTesselDlg::PreviewStep, this, [this] { m_previewPainter->Step(); });
    connect(m_lighting.get(), &LightingPanel::ModeChosen, this, [this] { m_previewPainter->Restart(); });
    connect(m_picture, &KeyPicture::LightingSwitchChanged, this, [this](bool on) {
        if (!on)
            m_previewPainter->End();
    });
}

// Without a usable library (or another piece it cannot run without) the program cannot do anything: it
// ends at once, naming what is missing.
void CTesselDlg::EndForMissingPiece(const QString& failure)
{
    std::fprintf(stderr, "tessel: %s\n", qPrintable(failure));
    m_shell.EndProcess();
}

void CTesselDlg::MakeButtons()
{
    m_buttons.Make(*this, m_paths.MainIni, m_sheets, [this](int id) { OnCommand(id); });
    m_buttons.Button(MainId::kLink)->SetTooltipText(m_linkTarget, true);
}

CPngButton* CTesselDlg::Button(int id) const
{
    if (CPngButton* button = m_buttons.Button(id))
        return button;
    return m_picture != nullptr ? m_picture->Button(id) : nullptr;
}

QWidget* CTesselDlg::Control(int id) const
{
    if (CPngButton* button = Button(id))
        return button;
    return m_panel.Control(id);
}

void CTesselDlg::OnInit()
{
    m_tray.Create(*this, [this] { return m_profiles->ProfileCaption(); });
    m_profiles->RefreshProfileCaption();
    m_initialised = true;
    PutAway();
    qCDebug(lcApp) << "started: in the tray";
    if (std::exchange(m_openAfterInit, false))
        OnOpen();
}

void CTesselDlg::OnOpen()
{
    if (!m_initialised) {
        m_openAfterInit = true;  // an instance asked before start-up ended: open once it has
        return;
    }
    // The library's own count, not the last change handled: a keyboard that is there but whose arrival
    // is still being read must not be reported missing.
    const bool keyboardPresent = m_keyboard.Link().DeviceCount() > 0;
    if (!keyboardPresent) {
        qCDebug(lcApp) << "open asked without a keyboard";
        m_prompts.Message(LoadText(u"MAIN_NO_DEVICE_PROMPT"), QString());
        return;
    }
    ShowWindow();
}

void CTesselDlg::UseTaskBarButton()
{
    const Qt::WindowFlags shown = Qt::Window | Qt::FramelessWindowHint;
    if (windowFlags() != shown)
        setWindowFlags(shown);
}

void CTesselDlg::ShowWindow()
{
    m_noTrayNotice.WindowShown();
    UseTaskBarButton();
    showNormal();
    raise();
    activateWindow();
    qCDebug(lcApp) << "window opened";
}

void CTesselDlg::PutAway()
{
    if (m_shell.HasTray()) {
        hide();
        return;
    }
    // Hidden without a tray, the window could only be found again by starting the program anew.
    UseTaskBarButton();
    showMinimized();
    m_noTrayNotice.WindowMinimised();
}

// The exit order, each step for the ones after it:
// 1. Out of sight, and the dialogs over the window closed: nothing the user sees still takes clicks.
// 2. The instance lock and channel, and the named events, let go: a program started now becomes the running
//    instance instead of handing its tag to one that is ending.
// 3. The tray icon removed, and no unapplied change left to ask about.
// 4. The keyboard's threads stopped: the window channel closes first, so a worker waiting for the window is
//    released; then the worker finishes the series it is sending (the keyboard never keeps half a table)
//    and drops the queued ones.
// 5. Only then does the event loop end.
void CTesselDlg::ExitCommand()
{
    if (std::exchange(m_exiting, true))
        return;
    qCDebug(lcApp) << "exiting";
    hide();
    CloseSecondaryDialogs();
    m_instanceTags.Release();
    m_namedEvents.reset();
    m_tray.Remove();
    m_profiles->SetPendingChanges(false);
    StopThreads();
    done(QDialog::Rejected);
    QCoreApplication::exit(0);
}

void CTesselDlg::CloseCommand()
{
    if (!m_profiles->HasPendingChanges()) {
        ExitCommand();
        return;
    }
    ShowWindow();  // the question is about what the window shows
    const QString question = LoadText(u"MAIN_CLOSE_PENDING_PROMPT",
                                      u"There are key changes that have not been applied. Apply them before the "
                                      u"program ends? Yes applies them, No drops them, Cancel keeps the window open.");
    switch (m_prompts.AskYesNoCancel(question)) {
    case YesNoCancel::Yes:
        // Queued: the exit stops the worker, which must first be done handing over this apply's outcome.
        m_profiles->ApplyThen(
            [this] { QMetaObject::invokeMethod(this, &CTesselDlg::ExitCommand, Qt::QueuedConnection); });
        return;
    case YesNoCancel::No:
        ExitCommand();
        return;
    case YesNoCancel::Cancel:
        return;
    }
}

void CTesselDlg::ApplyLanguage(int languageIndex)
{
    if (m_dialogs.About() != nullptr)
        m_dialogs.About()->ApplyLanguage(languageIndex);
    if (m_lighting)
        m_lighting->Refresh();  // the mode names are the language's
    m_buttons.ApplyLanguage(languageIndex);
    m_panel.ApplyLanguage(languageIndex);
}

void CTesselDlg::OnCommand(int id)
{
    const auto command = m_commands.find(id);
    if (command != m_commands.end())
        command->second();
}

void CTesselDlg::SetSwitchCaption()
{
    Button(MainId::kSwitch)
        ->setText(LoadText(m_picture->SwitchMode() ? u"MAIN_SWITCH_COLOR_TEXT" : u"MAIN_SWITCH_FUNCTION_TEXT"));
}

void CTesselDlg::ToggleSwitchMode()
{
    m_picture->SetSwitchMode(!m_picture->SwitchMode());
    SetSwitchCaption();
}

void CTesselDlg::ShowBank()
{
    m_picture->ShowBank();
}

void CTesselDlg::UpdaterStarted()
{
    m_statusLine->Say(m_firmwareNotices.UpdaterStarted(m_keyboard.ModelsOf().presence.FirmwareVersion()));
}

void CTesselDlg::CheckFirmwareVersion(uint16_t version)
{
    if (const std::optional<QString> notice = m_firmwareNotices.KeyboardArrived(version))
        m_statusLine->Say(*notice);
    if (m_dialogs.About() != nullptr)
        m_dialogs.About()->ShowFirmwareVersion(version);
    // Posted: the presence worker waits for this call, and the exit stops that worker.
    if (::CheckFirmwareVersion(m_shell, m_paths.HelpDir, version))
        QMetaObject::invokeMethod(this, &CTesselDlg::ExitCommand, Qt::QueuedConnection);
}

void CTesselDlg::CloseSecondaryDialogs()
{
    m_dialogs.CloseAll();
    if (QWidget* modes = m_panel.Control(MainId::kModeList))
        modes->setFocus();
    if (QWidget* rate = Button(MainId::kReportRate1))
        rate->setFocus();
}

void CTesselDlg::SetTrayPicture(int mode, int pictureId)
{
    m_tray.SetPicture(mode, pictureId);
}

void CTesselDlg::ArmLightingReread()
{
    m_lightingReread.start(0);
}

void CTesselDlg::SyncProfileFromKeyboard()
{
    m_focusSwitcher->ProfileChangedElsewhere();
    DropKeyEditorEdits();
    m_profiles->SyncFromKeyboard();
    m_lighting->SyncFromKeyboard();
}

// The keyboard's profiles are about to be read again: the editor's private copies would be applied over
// them, so it closes first and the user learns why.
void CTesselDlg::DropKeyEditorEdits()
{
    if (!m_dialogs.KeyEditorOpen())
        return;
    m_dialogs.KeyEditor()->reject();
    m_prompts.Message(LoadText(u"MAIN_KEY_EDITOR_DROPPED_PROMPT"));
}

void CTesselDlg::ShowAbout()
{
    if (m_dialogs.About() != nullptr)
        return;
    auto* about = new CAboutDlg(m_linkTarget, m_keyboard.ModelsOf().presence.FirmwareVersion());
    about->Link()->SetOpener([this](const QString& address) { return m_shell.OpenDocument(address); });
    about->Link()->SetPrompts(&m_prompts);
    connect(about, &CAboutDlg::HelpRequested, this, [this] { m_links.OpenHelp(); });
    m_dialogs.AdoptAbout(about);
}

void CTesselDlg::SetSecondaryDialogs(QDialog* profileManager, QDialog* keyEditor)
{
    m_dialogs.Set(profileManager, keyEditor);
    LetKeyEditorFreeSwitches();
}

// Closing the editor may free an automatic switch that waited for it. The editor and the switcher come in
// either order.
void CTesselDlg::LetKeyEditorFreeSwitches()
{
    if (m_dialogs.KeyEditor() != nullptr && m_focusSwitcher)
        connect(m_dialogs.KeyEditor(), &QDialog::finished, m_focusSwitcher.get(), &FocusSwitcher::RetryWaiting,
                Qt::UniqueConnection);
}

void CTesselDlg::closeEvent(QCloseEvent* event)
{
    event->ignore();
    PutAway();
}
