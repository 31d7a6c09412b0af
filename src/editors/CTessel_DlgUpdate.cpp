#include "editors/CTessel_DlgUpdate.h"

#include "device/CommandSet.h"
#include "model/KeyboardWorker.h"
#include "model/ProfileFile.h"
#include "model/ProfileSlots.h"
#include "platform/AppLogging.h"
#include "platform/AppShell.h"
#include "platform/Prompts.h"
#include "session/KeyboardService.h"
#include "skin/CPngButton.h"
#include "skin/ColorStatic.h"
#include "skin/SkinPlacement.h"
#include "skin/UpdateLayoutKeys.h"
#include "storage/Localisation.h"

#include <QFileInfo>
#include <QPointer>

#include <memory>
#include <mutex>

namespace {

constexpr int kOpenButton = 1181;
constexpr int kUpdateButton = 1147;
constexpr int kCancelButton = 1180;
constexpr int kBackupButton = 1182;
constexpr int kPathText = 1179;

// The dialog's own texts, by language key and the text shown when the language file lacks it.
struct DialogText {
    QStringView key;
    QStringView fallback;
};
constexpr DialogText kNoUpdater{u"UPDATE_NO_UPDATER_PROMPT", u"请选择正确的更新文件! "};
constexpr DialogText kNoBootMode{u"UPDATE_NO_BOOT_MODE_PROMPT", u"无法进入Boot模式! "};
constexpr DialogText kUpdaterFailed{u"UPDATE_UPDATER_FAILED_PROMPT", u"无法执行更新文件! "};
constexpr DialogText kUpdaterEndedBadly{u"UPDATE_UPDATER_ENDED_BADLY_PROMPT", u"更新文件执行失败 (退出码 %1)! "};
constexpr DialogText kBackupDone{u"UPDATE_BACKUP_DONE_PROMPT", u"备份成功!"};
constexpr DialogText kBackupFailed{u"UPDATE_BACKUP_FAILED_PROMPT", u"备份失败,请重新备份!"};

QString Text(const DialogText& text)
{
    return LoadText(text.key, text.fallback);
}

// Only a regular file this user may run is ever started, and only as itself: no shell, no arguments.
bool RunnableFile(const QString& path)
{
    const QFileInfo file(path);
    return !path.isEmpty() && file.isFile() && file.permission(QFileDevice::ExeUser);
}

}  // namespace

CTessel_DlgUpdate::CTessel_DlgUpdate(QWidget* parent, const AppPaths& paths, Prompts& prompts, AppShell& shell,
                                     KeyboardService& keyboard)
    : CBaseDialog(parent, paths.UpdateIni, paths.SkinDir), m_paths(paths), m_prompts(prompts), m_shell(shell),
      m_keyboard(keyboard), m_pathText(new ColorStatic(this))
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_pathText->setObjectName(QString::number(kPathText));
    MakeButton(kOpenButton, &CTessel_DlgUpdate::ChooseUpdater);
    MakeButton(kUpdateButton, &CTessel_DlgUpdate::StartUpdate);
    MakeButton(kCancelButton, &CTessel_DlgUpdate::CancelUpdate);
    MakeButton(kBackupButton, &CTessel_DlgUpdate::BackupProfiles);
}

void CTessel_DlgUpdate::MakeButton(int id, void (CTessel_DlgUpdate::*action)())
{
    auto* button = new CPngButton(this);
    button->setObjectName(QString::number(id));
    connect(button, &CPngButton::clicked, this, action);
    m_buttons.emplace(id, button);
}

CPngButton* CTessel_DlgUpdate::Button(int id) const
{
    const auto found = m_buttons.find(id);
    return found == m_buttons.end() ? nullptr : found->second;
}

void CTessel_DlgUpdate::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    if (!m_sheetsLoaded) {
        m_sheetsLoaded = true;
        m_normal = MakeSkinSheet(LoadImageFile(m_paths.ExeDir, QStringLiteral("Skins/update_normal.jpg")), size());
        m_hover = MakeSkinSheet(LoadImageFile(m_paths.ExeDir, QStringLiteral("Skins/update_over.jpg")), size());
    }
    for (const LayoutKey& key : kUpdateLayoutKeys) {
        const QString name = LayoutKeyName(key.key);
        if (CPngButton* button = Button(key.controlId))
            PlaceImageButton(*button, IniPath(), u"BUTTONINFO", name,
                             {.normal = &m_normal,
                              .hover = &m_hover,
                              .pressed = &m_hover,
                              .disabled = &m_normal,
                              .checked = &m_normal});
        else if (key.controlId == kPathText)
            PlaceControl(*m_pathText, IniPath(), u"BUTTONINFO", name);
    }
    ShowChosenPath();
    SetWorking(m_working);
    qCDebug(lcApp) << "update dialog opened";
}

void CTessel_DlgUpdate::ShowChosenPath()
{
    m_pathText->setText(m_chosenPath);
    update();
}

void CTessel_DlgUpdate::SetWorking(bool working)
{
    m_working = working;
    for (const auto& [id, button] : m_buttons)
        button->setEnabled(!working);
}

void CTessel_DlgUpdate::ChooseUpdater()
{
    FileDialogRequest request;
    // The updaters' folder when there is one, else the program's own, where the stand-in updater lies. A
    // folder that does not exist would open its parent with its name filled in as a file to open.
    request.folder = QFileInfo(m_paths.PackageDir).isDir() ? m_paths.PackageDir : m_paths.ExeDir;
    // Updaters are programs, which carry no common ending here: every file is offered, and the chosen
    // one is checked when the update starts.
    request.filter = QStringLiteral("(*)");
    m_chosenPath = m_prompts.OpenFile(request);
    ShowChosenPath();
}

void CTessel_DlgUpdate::StartUpdate()
{
    if (m_working)
        return;
    if (!RunnableFile(m_chosenPath)) {
        m_prompts.Message(Text(kNoUpdater));
        return;
    }
    SetWorking(true);
    auto sent = std::make_shared<bool>(false);
    KeyboardWorker::Job job;
    job.run = [sent](const SeriesProgress&) { *sent = SendUpdateRequest() == 1; };
    job.done = [this, sent](KeyboardWorker::Outcome outcome) {
        SetWorking(false);
        if (outcome != KeyboardWorker::Outcome::Stopped)
            StartUpdater(outcome == KeyboardWorker::Outcome::Ran && *sent);
    };
    m_keyboard.Worker().Submit(this, std::move(job));
}

void CTessel_DlgUpdate::StartUpdater(bool requestSent)
{
    if (!requestSent) {
        m_prompts.Message(Text(kNoBootMode));
        return;
    }
    const QString updater = m_chosenPath;
    m_chosenPath.clear();
    ShowChosenPath();
    // An updater that gives up leaves the keyboard in boot mode as one that never ran does: the user is told
    // what happened and how to get the keyboard back.
    const QPointer<CTessel_DlgUpdate> self(this);
    const auto ended = [self](int exitCode) {
        if (self && exitCode != 0)
            self->m_prompts.Message(Text(kUpdaterEndedBadly).arg(exitCode) + QLatin1Char('\n') +
                                    LoadText(u"UPDATE_BOOT_MODE_PROMPT"));
    };
    if (m_shell.StartProgram(updater, {}, QString(), ended)) {
        emit UpdaterStarted();
        reject();
        return;
    }
    // The keyboard has already left for its boot loader: without the updater it stays there until it is
    // plugged in again.
    m_prompts.Message(Text(kUpdaterFailed) + QLatin1Char('\n') + LoadText(u"UPDATE_BOOT_MODE_PROMPT"));
}

void CTessel_DlgUpdate::CancelUpdate()
{
    m_chosenPath.clear();
    ShowChosenPath();
    reject();
}

void CTessel_DlgUpdate::BackupProfiles()
{
    if (m_working)
        return;
    const QString path = m_prompts.SaveFile(ProfileFileDialog());
    if (path.isEmpty())
        return;
    SetWorking(true);
    auto written = std::make_shared<bool>(false);
    KeyboardWorker::Job job;
    // On the worker, after the series that may be changing the edit model.
    job.run = [written, path, &models = m_keyboard.ModelsOf()](const SeriesProgress&) {
        const std::unique_ptr<ProfileImage> edit = CopyOfEdit(models);
        *written = edit && WriteProfileFile(path, *edit) == 1;
    };
    job.done = [this, written](KeyboardWorker::Outcome outcome) {
        SetWorking(false);
        if (outcome != KeyboardWorker::Outcome::Stopped)
            m_prompts.Message(Text(*written ? kBackupDone : kBackupFailed));
    };
    m_keyboard.Worker().Submit(this, std::move(job));
}
