#include "app/CTesselDlg.h"

#include "app/AppLogging.h"
#include "app/AppShell.h"
#include "app/CAboutDlg.h"
#include "app/FirmwareCheck.h"
#include "app/KeyboardEvents.h"
#include "app/MainIds.h"
#include "app/TrayPictures.h"
#include "device/DeviceLink.h"
#include "model/ConfigBlock.h"
#include "model/KeyControlTable.h"
#include "model/KeyboardSync.h"
#include "model/Models.h"
#include "model/PresenceThread.h"
#include "model/ProfileSlots.h"
#include "platform/NamedEvents.h"
#include "platform/SingleInstance.h"
#include "skin/CHyperLink.h"
#include "skin/CPngButton.h"
#include "skin/MainLayoutKeys.h"
#include "skin/SkinPlacement.h"
#include "storage/CIniFile.h"
#include "storage/LanguageChoice.h"
#include "storage/Localisation.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>

#include <cstdio>
#include <mutex>

Q_LOGGING_CATEGORY(lcApp, "tessel.app", QtWarningMsg)

namespace {

constexpr int kTrayIconId = 140;
constexpr auto kPreviewFirstTick = std::chrono::milliseconds(100);
constexpr auto kPreviewTick = std::chrono::milliseconds(50);

// The text style the window's captioned buttons share; only the format differs.
void StyleText(CPngButton& button, int points, const QString& face, unsigned format)
{
    button.SetTextStyle(true, points, face, 0xFFFFFF, 0x0082FF, 0x049BFF, 0x7F7F7F, 0xFF6400, format);
}

QString Latin(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

bool IsKeyOf(const QKeyEvent& event, std::initializer_list<int> keys)
{
    return std::find(keys.begin(), keys.end(), event.key()) != keys.end();
}

}  // namespace

CTesselDlg::CTesselDlg(AppPaths paths, Prompts& prompts, AppShell& shell, bool startHidden)
    : CBaseDialog(nullptr, paths.MainIni, paths.SkinDir), m_paths(std::move(paths)), m_prompts(prompts),
      m_shell(shell), m_startHidden(startHidden), m_models(std::make_unique<Models>())
{
    setWindowIcon(TrayPicture(TrayPictureId::kNoKeyboard));
    m_lightingReread.setSingleShot(true);
    connect(&m_lightingReread, &QTimer::timeout, this, &CTesselDlg::LightingRereadDue);
    connect(&m_previewTimer, &QTimer::timeout, this, [this] {
        m_previewTimer.stop();
        if (m_picture->LightingSwitch())
            emit PreviewStep();
        m_previewTimer.start(kPreviewTick);
    });
    connect(&m_tray, &CTrayIcon::Command, this, &CTesselDlg::OnCommand);
    for (int command : {MainId::kCmdRestore, MainId::kCmdBackUp}) {
        QAction* action = m_buttonMenu.addAction(QString());
        action->setData(command);
        connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
    }
    qApp->installEventFilter(this);
}

CTesselDlg::~CTesselDlg()
{
    qApp->removeEventFilter(this);
    StopThreads();
}

void CTesselDlg::StopThreads()
{
    m_channel.Close();
    if (m_presence)
        m_presence->Stop();
    if (m_link)
        m_link->SetEventSink(nullptr);
    if (m_keyboardEvents)
        m_keyboardEvents->WaitForWorkers();
    m_indicator.reset();
}

void CTesselDlg::AdoptInstance(std::unique_ptr<SingleInstance> instance)
{
    m_instance = std::move(instance);
    connect(m_instance.get(), &SingleInstance::TagReceived, this, [this](quint32 tag) {
        if (tag == kTagOpen)
            OnOpen();
        else if (tag == kTagKill)  // after the answer: the channel goes away with the exit
            QMetaObject::invokeMethod(this, &CTesselDlg::ExitCommand, Qt::QueuedConnection);
    });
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
    CBaseDialog::OnInitDialog();
    m_initialised = false;
    ForgetCurrentProfile();
    StartKeyboard();
    if (m_link == nullptr)
        return;  // the process is ending

    m_sheets.Load(m_paths.ExeDir, size());
    m_linkTarget = ScreenSetting(u"Link");
    m_picture = new KeyPicture(*this, *m_models, m_sheets, m_paths.MainIni, [this] { return m_link->BankFlag(); });
    m_picture->Create();
    connect(m_picture, &KeyPicture::EditKeyRequested, this, &CTesselDlg::KeyEditorRequested);
    connect(m_picture, &KeyPicture::AssignmentsChanged, this, [this] { SetPendingChanges(true); });
    PlaceButtons();
    SetPendingChanges(false);

    ComputeUserPaths(m_paths);
    m_slots = std::make_unique<ProfileSlots>(*m_models, m_prompts, *this, m_paths.WorkingProfileFile);
    m_panel.Create(*this, m_paths.MainIni);
    m_indicator = std::make_unique<ApplyIndicator>(*m_panel.ControlAs<QLabel>(MainId::kBusy), m_paths.SkinDir, m_channel);

    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowTitle(LoadText(u"MAIN_CAPTION"));
    m_namedEvents = std::make_unique<NamedEvents>();
    m_picture->SetSwitchMode(false);
    StyleText(*Button(MainId::kSwitch), 10, QStringLiteral("Arial Unicode MS"), 0x24);
    SetSwitchCaption();
    QMetaObject::invokeMethod(this, &CTesselDlg::OnInit, Qt::QueuedConnection);
    ApplyLanguage(CurrentLanguageIndex());
    m_previewTimer.start(kPreviewFirstTick);
}

// The library, the link and the first presence thread. Without a usable library the program cannot do
// anything: it ends at once, naming what is missing.
void CTesselDlg::StartKeyboard()
{
    const KorvidLoadResult library = LoadKorvid(m_paths.ExeDir);
    if (!library.Ok()) {
        std::fprintf(stderr, "tessel: %s\n", qPrintable(library.Describe()));
        m_shell.EndProcess();
        return;
    }
    m_link = std::make_unique<DeviceLink>(library.api);
    m_keyboardEvents = std::make_unique<KeyboardEvents>(*m_link, m_bridge);
    m_presence = std::make_unique<PresenceThread>(*m_models, m_workerPrompts, m_bridge, m_keyboardEvents.get());
    m_link->SetEventSink(m_presence.get());
    if (const LinkStart started = m_link->StartLink(); !started.Ok()) {
        // Without its standing reads no reply and no keyboard event would ever arrive: as fatal as a
        // missing export.
        std::fprintf(stderr, "tessel: %s\n", qPrintable(started.Describe()));
        m_link->SetEventSink(nullptr);
        m_presence.reset();
        m_keyboardEvents.reset();
        m_link.reset();
        m_shell.EndProcess();
        return;
    }
    const int count = m_link->DeviceCount();
    if (count == 0 || m_startHidden)
        m_presence->SuppressAutoOpen();
    m_presence->Report(count);
}

QString CTesselDlg::ScreenSetting(QStringView key) const
{
    // Addresses the skin leaves out lead to the help page, which says where to find the vendor.
    const QString help = QDir(m_paths.HelpDir).filePath(QStringLiteral("index.html"));
    const QString value = CIniFile(m_paths.MainIni).GetString(u"SCREEN", key, help);
    return value.isEmpty() ? help : value;
}

void CTesselDlg::MakeButton(int id, std::string_view key)
{
    auto* button = new CPngButton(this);
    button->setObjectName(QString::number(id));
    m_buttons.emplace(id, button);
    connect(button, &CPngButton::clicked, this, [this, id] { OnCommand(id); });
    const SkinSheet *n = &m_sheets.N, *o = &m_sheets.O, *d = &m_sheets.D, *x = &m_sheets.X;
    const QString name = Latin(key);
    switch (id) {
    case MainId::kLink:
        PlaceImageButton(*button, m_paths.MainIni, u"BUTTONINFO", name, n, o, x, n, n);
        break;
    case MainId::kApply:
        PlaceImageButton(*button, m_paths.MainIni, u"BUTTONINFO", name, n, o, d, x, n);
        break;
    case MainId::kVersion:
        PlaceImageButton(*button, m_paths.MainIni, u"BUTTONINFO", name, n, n, n, n, n);
        break;
    case MainId::kProfiles:
    case MainId::kMacro:
    case MainId::kOk:
    case MainId::kCancel:
    case MainId::kHelp:
    case MainId::kClose:
    case MainId::kMinimise:
    case MainId::kMenu:
        PlaceImageButton(*button, m_paths.MainIni, u"BUTTONINFO", name, n, o, d, n, n);
        break;
    case MainId::kNetwork:
    case MainId::kFacebook:
    case MainId::kTwitter:
        // Click areas over the background picture: placed, never drawn.
        PlaceControl(*button, m_paths.MainIni, u"BUTTONINFO", name);
        break;
    default:
        PlaceImageButton(*button, m_paths.MainIni, u"BUTTONINFO", name, n, o, d, n, x);
        break;
    }
}

void CTesselDlg::PlaceButtons()
{
    for (const LayoutKey& key : kMainLayoutKeys) {
        const bool pictureButton = m_picture->Button(key.controlId) != nullptr;
        const bool windowButton = key.placement == Placement::ImageButton ||
                                  (key.placement == Placement::Control && key.controlId >= MainId::kNetwork &&
                                   key.controlId <= MainId::kTwitter);
        if (windowButton && !pictureButton && !m_buttons.contains(key.controlId))
            MakeButton(key.controlId, key.key);
    }
    Button(MainId::kLink)->SetTooltipText(m_linkTarget, true);

    CPngButton& profiles = *Button(MainId::kProfiles);
    profiles.SetTextAngle(268, true);
    StyleText(profiles, 10, QStringLiteral("Arial Unicode MS"), 0x28);
    Button(MainId::kHelp)->SetTooltipText(LoadText(u"MAIN_HELP_PROMPT"), true);

    CPngButton& version = *Button(MainId::kVersion);
    version.setText(QString());
    StyleText(version, 8, QStringLiteral("Verdana Unicode MS"), 0x24);
    version.setEnabled(false);
}

CPngButton* CTesselDlg::Button(int id) const
{
    const auto found = m_buttons.find(id);
    if (found != m_buttons.end())
        return found->second;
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
    m_tray.Create(this, LoadText(u"KEYBOARD_TRAY_DESC"), TrayPictureId::kNoKeyboard, kTrayIconId);
    m_tray.SetMenuCallback([](QMenu& menu) {
        for (QAction* action : menu.actions()) {
            switch (action->data().toInt()) {
            case MainId::kCmdOpen:
                action->setText(LoadText(u"MENU_11"));
                break;
            case MainId::kCmdAbout:
                action->setText(LoadText(u"MENU_22"));
                break;
            case MainId::kCmdExit:
                action->setText(LoadText(u"MENU_33"));
                break;
            default:
                break;
            }
        }
    });
    m_rememberedPicture = TrayPictureId::kNoKeyboard;
    RefreshProfileCaption();
    m_initialised = true;
    hide();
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
    const bool keyboardPresent = m_link != nullptr && m_link->DeviceCount() > 0;
    if (!keyboardPresent) {
        qCDebug(lcApp) << "open asked without a keyboard";
        m_prompts.Message(LoadText(u"MAIN_NO_DEVICE_PROMPT"), QString());
        return;
    }
    // Shown, the window has a taskbar button; in the tray it has none.
    const Qt::WindowFlags shown = Qt::Window | Qt::FramelessWindowHint;
    if (windowFlags() != shown)
        setWindowFlags(shown);
    showNormal();
    raise();
    activateWindow();
    qCDebug(lcApp) << "window opened";
}

void CTesselDlg::ExitCommand()
{
    if (std::exchange(m_exiting, true))
        return;
    qCDebug(lcApp) << "exiting";
    hide();
    CloseSecondaryDialogs();
    m_instance.reset();
    m_namedEvents.reset();
    m_tray.Remove();
    SetPendingChanges(false);
    StopThreads();
    done(QDialog::Rejected);
    QCoreApplication::exit(0);
}

void CTesselDlg::ApplyLanguage(int languageIndex)
{
    if (m_about != nullptr)
        m_about->ApplyLanguage(languageIndex);
    Button(MainId::kMinimise)->SetTooltipText(LoadText(u"MAIN_MINIMIZE_PROMPT", languageIndex), true);
    Button(MainId::kMenu)->SetTooltipText(LoadText(u"MAIN_MENU_PROMPT", languageIndex), true);
    Button(MainId::kClose)->SetTooltipText(LoadText(u"MAIN_CLOSE_PROMPT", languageIndex), true);

    m_panel.ControlAs<QLabel>(1207)->setText(QStringLiteral("RGB"));
    const std::pair<int, QStringView> captions[] = {
        {1204, u"Usb"},   {1171, u"Deng"},  {1172, u"Light"}, {1148, u"FX"},    {1166, u"Speed"}, {1151, u"Color"},
        {1154, u"Color"}, {1159, u"Color"}, {1161, u"JColor"}, {1173, u"DC"},   {1176, u"DC"},    {1163, u"Tool"},
    };
    for (const auto& [id, key] : captions)
        m_panel.ControlAs<QLabel>(id)->setText(LoadLightText(key, languageIndex));

    const std::pair<int, QStringView> buttons[] = {
        {MainId::kProfile1, u"PROFILE_1"}, {MainId::kProfile2, u"PROFILE_2"},     {MainId::kProfile3, u"PROFILE_3"},
        {MainId::kMacro, u"PROFILE_MACRO"}, {MainId::kDefault, u"PROFILE_DEFAULT"}, {MainId::kOk, u"PROFILE_OK"},
        {MainId::kCancel, u"PROFILE_CANCLE"}, {MainId::kApply, u"PROFILE_APPLY"},
    };
    for (const auto& [id, key] : buttons) {
        CPngButton& button = *Button(id);
        button.setText(LoadText(key, languageIndex));
        StyleText(button, 10, QStringLiteral("Arial Unicode MS"), 0x25);
    }
}

void CTesselDlg::OnCommand(int id)
{
    switch (id) {
    case MainId::kOk:
        Apply();
        hide();
        break;
    case MainId::kCancel:
        hide();
        break;
    case MainId::kProfiles:
        emit ProfileManagerRequested();
        break;
    case MainId::kApply:
        Apply();
        break;
    case MainId::kMacro:
        emit KeyEditorRequested(kGKeyControlIds.back());  // G9's editor opens on its macros
        break;
    case MainId::kLink:
        OpenAddress(m_linkTarget);
        break;
    case MainId::kHelp:
        OpenHelp();
        break;
    case MainId::kMinimise:
        showMinimized();
        break;
    case MainId::kClose:
    case MainId::kCmdExit:
    case MainId::kCmdExitRequest:
        ExitCommand();
        break;
    case MainId::kDefault:
        if (m_prompts.AskYesNo(LoadText(u"MAIN_PROMPT_DEFAULT"))) {
            m_picture->ResetProfileKeys();
            Apply();
        }
        break;
    case MainId::kMenu:
        ShowButtonMenu();
        break;
    case MainId::kSwitch:
        m_picture->SetSwitchMode(!m_picture->SwitchMode());
        SetSwitchCaption();
        break;
    case MainId::kNetwork:
        OpenAddress(ScreenSetting(u"Network"));
        break;
    case MainId::kFacebook:
        OpenAddress(ScreenSetting(u"Facebook"));
        break;
    case MainId::kTwitter:
        OpenAddress(ScreenSetting(u"Twitter"));
        break;
    case MainId::kProfile1:
    case MainId::kProfile2:
    case MainId::kProfile3:
        ProfileButton(id - MainId::kProfile1);
        break;
    case MainId::kCmdOpen:
        OnOpen();
        break;
    case MainId::kCmdAbout:
        ShowAbout();
        break;
    case MainId::kCmdRestore:
        m_slots->ImportProfile();
        break;
    case MainId::kCmdBackUp:
        m_slots->ExportProfile();
        break;
    case MainId::kCmdUpdate:
        emit UpdateDialogRequested();
        break;
    default:
        break;
    }
}

void CTesselDlg::Apply()
{
    m_indicator->Start();
    m_indicator->Post(ApplyIndicator::Message::Show);
    if (m_applyEnabled) {
        const std::lock_guard lock(m_models->editLock);
        // The keyboard is written even when the working file could not be saved.
        const bool saved = m_slots->SaveWorkingFile();
        const bool written = ApplyToKeyboard(*m_models, m_prompts, false) == KeyboardWrite::Written;
        if (saved && written)
            SetPendingChanges(false);
    }
    m_indicator->Post(ApplyIndicator::Message::Hide);
}

void CTesselDlg::SetSwitchCaption()
{
    Button(MainId::kSwitch)->setText(LoadText(m_picture->SwitchMode() ? u"MAIN_SWITCH_COLOR_TEXT"
                                                                      : u"MAIN_SWITCH_FUNCTION_TEXT"));
}

void CTesselDlg::RefreshGKeyMarks()
{
    m_picture->RefreshGKeyMarks();
}

void CTesselDlg::ShowBank()
{
    m_picture->ShowBank();
}

void CTesselDlg::CheckFirmwareVersion()
{
    ::CheckFirmwareVersion(m_shell, m_paths.HelpDir);
}

void CTesselDlg::CloseSecondaryDialogs()
{
    if (m_about != nullptr)
        delete m_about;
    for (QDialog* dialog : {m_profileManager.data(), m_keyEditor.data()}) {
        if (dialog != nullptr && dialog->isVisible())
            dialog->reject();
    }
    if (QWidget* modes = m_panel.Control(MainId::kModeList))
        modes->setFocus();
    if (QWidget* rate = Button(MainId::kReportRate1))
        rate->setFocus();
}

void CTesselDlg::SetTrayPicture(int mode, int pictureId)
{
    int picture = m_rememberedPicture;
    if (mode == 1) {
        picture = TrayPictureId::kPlaying;
    } else if (pictureId != 0) {
        m_rememberedPicture = pictureId;
        picture = pictureId;
    }
    if (picture != m_tray.PictureId())
        m_tray.SetIconFromResource(picture);
}

void CTesselDlg::ArmLightingReread()
{
    m_lightingReread.start(0);
}

void CTesselDlg::ProfileButton(int slot)
{
    if (CurrentProfile() == slot)
        return;
    if (m_slots->SelectDeviceProfile(slot) == 0)
        return;
    CheckProfileButton(slot);
    m_picture->SetSwitchMode(false);
    SetSwitchCaption();
    m_picture->RefreshAllKeys();
}

void CTesselDlg::CheckProfileButton(int slot)
{
    for (int i = 0; i < kProfileCount; ++i)
        Button(MainId::kProfile1 + i)->SetChecked(i == slot, true);
}

void CTesselDlg::SyncProfileFromKeyboard()
{
    m_slots->LoadWorkingFile(false);
    const int profile = CurrentProfile();
    if (profile >= 0 && profile < kProfileCount)
        CheckProfileButton(profile);
}

void CTesselDlg::RefreshProfileCaption()
{
    const int profile = CurrentProfile();
    // Every slot maps to the one working file, so its name is the profile's name.
    const QString caption = profile >= 0 && profile < kProfileCount
                                ? QFileInfo(m_paths.WorkingProfileFile).completeBaseName()
                                : LoadText(u"DEFAULT_PROFILE_NAME");
    CPngButton& button = *Button(MainId::kProfiles);
    button.setText(caption);
    button.SetTooltipText(LoadText(u"PROFILE_TIP") + caption, true);
}

void CTesselDlg::ShowButtonMenu()
{
    for (QAction* action : m_buttonMenu.actions())
        action->setText(LoadText(action->data().toInt() == MainId::kCmdRestore ? u"MENU_1" : u"MENU_2"));
    m_buttonMenu.popup(QCursor::pos());
}

void CTesselDlg::ShowAbout()
{
    if (m_about != nullptr)
        return;
    m_about = new CAboutDlg(m_linkTarget);
    m_about->Link()->SetOpener([this](const QString& address) { return m_shell.OpenDocument(address); });
    m_about->Link()->SetPrompts(&m_prompts);
    connect(m_about, &CAboutDlg::HelpRequested, this, &CTesselDlg::OpenHelp);
}

void CTesselDlg::OpenHelp()
{
    m_shell.OpenDocument(QDir(m_paths.HelpDir).filePath(QStringLiteral("index.html")));
}

void CTesselDlg::OpenAddress(const QString& address)
{
    m_shell.OpenDocument(address);
}

void CTesselDlg::SetSecondaryDialogs(QDialog* profileManager, QDialog* keyEditor)
{
    m_profileManager = profileManager;
    m_keyEditor = keyEditor;
}

bool CTesselDlg::HasPendingChanges() const
{
    return m_applyEnabled;
}

void CTesselDlg::SetPendingChanges(bool pending)
{
    m_applyEnabled = pending;
    if (CPngButton* apply = Button(MainId::kApply))
        apply->setEnabled(pending);
}

void CTesselDlg::ApplyPendingChanges()
{
    OnCommand(MainId::kApply);
}

bool CTesselDlg::KeyEditorOpen() const
{
    return m_keyEditor != nullptr && m_keyEditor->isVisible();
}

void CTesselDlg::ProfileManagerSelected(int slot)
{
    emit ProfileManagerSelectionChanged(slot);
}

void CTesselDlg::RedrawKeyAssignments()
{
    m_picture->RefreshAllKeys();
}

// Enter and Escape never confirm or close the window, and the arrow keys never change the lighting mode.
bool CTesselDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != this)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (IsKeyOf(key, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}))
        return true;
    return widget == m_panel.Control(MainId::kModeList) && IsKeyOf(key, {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down});
}

void CTesselDlg::closeEvent(QCloseEvent* event)
{
    event->ignore();
    hide();
}
