// The firmware update dialog against the emulated keyboard: the checks made before the keyboard is asked
// into boot mode, the start of the updater and the back-up.
#include "AppTestSupport.h"
#include "CTessel_DlgUpdateTestPeer.h"
#include "CTesselDlgTestPeer.h"
#include "StatusLineTestPeer.h"

#include "editors/CTessel_DlgUpdate.h"
#include "app/QtAppShell.h"
#include "skin/MainIds.h"
#include "app/StatusLine.h"
#include "model/KeyAction.h"
#include "model/PresenceThread.h"
#include "model/ProfileFile.h"
#include "skin/CPngButton.h"
#include "skin/ColorStatic.h"
#include "storage/AppPaths.h"
#include "storage/Localisation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Button ids that ClickDialog looks up with CTessel_DlgUpdate::Button to reach the dialog's Open,
// Update, Cancel and Back-up buttons.
constexpr int kOpen = 1181;
constexpr int kUpdate = 1147;
constexpr int kCancel = 1180;
constexpr int kBackup = 1182;

// Each test starts with the keyboard running, the main window started and an update dialog already
// shown. The dialog is built on the fixture's scripted prompts and fake shell unless a test
// rebuilds it with OpenDialog.
class UpdateDialogTest : public MainWindowTest {
protected:
    // The keyboard is started before the window so that WaitStartedWith(1) can see it. A fatal
    // failure in SetUp makes gtest skip the test body.
    void SetUp() override
    {
        StartKeyboard();
        StartWindow(true);
        ASSERT_TRUE(WaitStartedWith(1));
        OpenDialog(shell);
    }
    // The dialog was built over the window, the shell and the keyboard, so it is destroyed first,
    // while all of these still exist.
    void TearDown() override
    {
        dialog.reset();
        MainWindowTest::TearDown();
    }

    // Rebuilds the dialog so a test can hand it another shell, such as a QtAppShell that starts
    // processes for real. The old dialog is dropped first, so only one dialog exists at a time.
    void OpenDialog(AppShell& withShell)
    {
        dialog.reset();
        dialog = std::make_unique<CTessel_DlgUpdate>(
            window.get(), ComputeAppPaths(QStringLiteral(TESSEL_BIN_DIR "/tessel")), prompts, withShell, *keyboard);
        // Without this connection the window never hears that the updater started, and its status
        // line (checked against MAIN_UPDATER_STARTED_STATUS) would not change.
        QObject::connect(dialog.get(), &CTessel_DlgUpdate::UpdaterStarted, window.get(), &CTesselDlg::UpdaterStarted);
        dialog->show();
    }
    // Clicks only a button that exists and is enabled, so a test cannot pass by clicking a
    // disabled button that ignores the click. A failed assertion returns from this helper only.
    void ClickDialog(int id)
    {
        CPngButton* button = dialog->Button(id);
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(button->isEnabled()) << id;
        button->click();
    }
    // Chooses `path` as the updater and presses Update; true once the dialog is idle again. (No Settle:
    // the keyboard may be leaving, and the presence worker then waits for the window.)
    bool UpdateWith(const QString& path)
    {
        // The queued path answers the file dialog that Open brings up. An empty path stands for
        // the user choosing nothing.
        prompts.QueueFile(path);
        ClickDialog(kOpen);
        ClickDialog(kUpdate);
        return WaitUntil([&] { return !CTessel_DlgUpdateTestPeer::Working(*dialog); });
    }
    // Writes a shell script that exits with status 0, then sets its permissions. The failures are
    // EXPECTs, so the path is returned even when writing failed.
    QString MakeFile(const QString& name, QFile::Permissions permissions)
    {
        const QString path = files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nexit 0\n");
        file.close();
        EXPECT_TRUE(file.setPermissions(permissions));
        return path;
    }
    // Returns an empty string when nothing has been shown yet, so comparing it to a prompt text
    // fails rather than reading past an empty list.
    QString LastMessage() const
    {
        return prompts.ShownPrompts().empty() ? QString() : prompts.ShownPrompts().back().text;
    }

    // Removed, together with every file MakeFile wrote into it, when the fixture is destroyed.
    QTemporaryDir files;
    std::unique_ptr<CTessel_DlgUpdate> dialog;
};

TEST_F(UpdateDialogTest, AnUpdaterThatCannotRunIsRefusedBeforeTheKeyboardIsAsked)
{
    // Without ExeOwner the last case is a file that exists but cannot be executed.
    const QFile::Permissions readWrite = QFile::ReadOwner | QFile::WriteOwner;
    struct Case {
        const char* name;
        QString path;
    };
    const Case cases[] = {
        {"no file chosen", QString()},
        {"a file that is not there", files.filePath("missing")},
        {"a folder", files.path()},
        {"a file the user may not run", MakeFile("updater.sh", readWrite)},
    };
    // Snapshot of the keyboard's report count. An unchanged count at the end shows that no row
    // sent anything to the keyboard.
    const int reports = Dump().value("reports").toInt();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Prompts accumulate across rows, so each row counts from its own starting point.
        const std::size_t shown = prompts.ShownPrompts().size();
        ASSERT_TRUE(UpdateWith(row.path));
        // Plus 2: the file dialog answered by QueueFile is recorded as one prompt, and the refusal
        // message as the other.
        ASSERT_EQ(prompts.ShownPrompts().size(), shown + 2) << "the file dialog and one message";
        EXPECT_EQ(LastMessage(), LoadText(u"UPDATE_NO_UPDATER_PROMPT"));
        EXPECT_TRUE(dialog->isVisible()) << "the dialog stays";
        // The refused path stays chosen. For the first row it stays empty.
        EXPECT_EQ(CTessel_DlgUpdateTestPeer::ChosenPath(*dialog), row.path);
    }
    EXPECT_TRUE(shell.started.empty());
    const QJsonObject dump = Dump();
    EXPECT_FALSE(dump.value("boot_mode").toBool());
    EXPECT_EQ(dump.value("reports").toInt(), reports) << "nothing was sent to the keyboard";
}

TEST_F(UpdateDialogTest, ARunnableUpdaterStartsAfterTheKeyboardEnteredBootMode)
{
    const QString updater = MakeFile("updater.sh", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(UpdateWith(updater));
    // The fake shell records every start request, so exactly one entry means the updater was
    // started once.
    ASSERT_EQ(shell.started.size(), 1u);
    EXPECT_EQ(shell.started[0].program, updater);
    EXPECT_TRUE(shell.started[0].arguments.isEmpty()) << "started as itself, with nothing to interpret";
    // Polled, because the keyboard's boot-mode state is only read back from its dump.
    EXPECT_TRUE(WaitUntil([&] { return Dump().value("boot_mode").toBool(); }));
    EXPECT_FALSE(dialog->isVisible()) << "closed once the updater started";
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // A successful start also clears the chosen path, unlike a refusal.
    EXPECT_TRUE(CTessel_DlgUpdateTestPeer::ChosenPath(*dialog).isEmpty());
    EXPECT_EQ(prompts.ShownPrompts().size(), 1u) << "only the file dialog";
    // Leaving the bus is how entering boot mode shows up to the presence worker.
    EXPECT_TRUE(WaitUntil([&] { return keyboard->Presence().Presence() == 0; })) << "the keyboard left the bus";
}

// The whole path with the emulated keyboard's own updater, started for real: the keyboard comes back on
// new firmware and the program takes it as any other arrival.
TEST_F(UpdateDialogTest, TheStandInUpdaterFlashesTheKeyboardAndItComesBack)
{
    // Precondition: the status line checked below quotes this firmware value as the old one.
    ASSERT_EQ(Dump().value("firmware").toInt(), 0x0105);
    QtAppShell realShell;
    OpenDialog(realShell);
    ASSERT_TRUE(UpdateWith(QStringLiteral(TESSEL_BIN_DIR "/tx90-update")));
    EXPECT_FALSE(dialog->isVisible()) << "closed once the updater started";
    // Both conditions together: a higher firmware value alone would still allow the keyboard to be
    // in boot mode.
    ASSERT_TRUE(WaitUntil([&] {
        const QJsonObject dump = Dump();
        return dump.value("firmware").toInt() == 0x0106 && !dump.value("boot_mode").toBool();
    })) << "flashed and out of boot mode";
    ASSERT_TRUE(WaitUntil([&] { return keyboard->Presence().Presence() == 1; })) << "back on the bus";
    ASSERT_TRUE(Settle());
    // FormatText is applied twice. The inner call fills the first placeholder with 0x0105, and the
    // outer call fills the next with 0x0106.
    EXPECT_EQ(StatusLineTestPeer::Said(CTesselDlgTestPeer::Status(*window)),
              FormatText(FormatText(LoadText(u"MAIN_FIRMWARE_UPDATED_STATUS"), QStringLiteral("0x0105")),
                         QStringLiteral("0x0106")))
        << "the window says what the update came to";
    EXPECT_TRUE(shell.asked.empty()) << "no version question for the new firmware";
    EXPECT_EQ(shell.endCount, 0);
    EXPECT_EQ(prompts.ShownPrompts().size(), 1u) << "only the file dialog";
}

TEST_F(UpdateDialogTest, AnUpdaterThatDoesNotStartLeavesTheDialogOpenAndSaysHowToRecover)
{
    // The fake shell now reports that the start failed.
    shell.startResult = false;
    const QString updater = MakeFile("updater.sh", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(UpdateWith(updater));
    EXPECT_EQ(shell.started.size(), 1u);
    // Boot mode is still entered, because the keyboard is asked before the updater is started.
    EXPECT_TRUE(WaitUntil([&] { return Dump().value("boot_mode").toBool(); }));
    // The message is the failure text followed by the boot-mode recovery text, so it is checked at
    // both ends.
    EXPECT_TRUE(LastMessage().startsWith(LoadText(u"UPDATE_UPDATER_FAILED_PROMPT"))) << LastMessage().toStdString();
    EXPECT_TRUE(LastMessage().endsWith(LoadText(u"UPDATE_BOOT_MODE_PROMPT")));
    EXPECT_TRUE(dialog->isVisible());
}

// Started for real: an updater that exits with an error leaves the keyboard in boot mode, and the user is
// told so and how to get it back; one that ends well is not spoken of.
TEST_F(UpdateDialogTest, AnUpdaterThatEndsWithAnErrorSaysHowToRecover)
{
    QtAppShell realShell;
    OpenDialog(realShell);
    // MakeFile sets the execute permission, and the rewrite below keeps it because the file
    // already exists. Only the exit status changes, to 3.
    const QString failing = MakeFile("failing.sh", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile script(failing);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write("#!/bin/sh\nexit 3\n");
    script.close();
    const std::size_t shown = prompts.ShownPrompts().size();
    ASSERT_TRUE(UpdateWith(failing));
    // Waited for, because the message comes when the process ends, after UpdateWith has already
    // returned.
    ASSERT_TRUE(WaitUntil([&] { return prompts.ShownPrompts().size() == shown + 2; }))
        << "the file dialog and one message";
    // arg(3) fills in the exit status the script returned.
    EXPECT_TRUE(LastMessage().startsWith(LoadText(u"UPDATE_UPDATER_ENDED_BADLY_PROMPT").arg(3)))
        << LastMessage().toStdString();
    EXPECT_TRUE(LastMessage().endsWith(LoadText(u"UPDATE_BOOT_MODE_PROMPT")));
    EXPECT_TRUE(Dump().value("boot_mode").toBool());
}

// The file dialog opens on a folder that is there, so it never offers a file name nobody chose.
TEST_F(UpdateDialogTest, TheUpdaterIsChosenFromAFolderThatIsThere)
{
    // No file is queued, so the file dialog is cancelled. It is still recorded, together with the
    // folder it opened on.
    ClickDialog(kOpen);  // cancelled
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    const QString folder = prompts.ShownPrompts()[0].dialog.folder;
    EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    EXPECT_EQ(QDir(folder), QDir(QStringLiteral(TESSEL_BIN_DIR))) << "where the stand-in updater lies";
}

// An updater that ends without flashing: the keyboard comes back unchanged, and the line says so.
TEST_F(UpdateDialogTest, AKeyboardBackOnItsOldFirmwareIsSaidToBeUnchanged)
{
    // This script exits 0 without flashing, so the keyboard's firmware stays at 0x0105.
    const QString updater = MakeFile("updater.sh", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(UpdateWith(updater));
    EXPECT_EQ(StatusLineTestPeer::Said(CTesselDlgTestPeer::Status(*window)), LoadText(u"MAIN_UPDATER_STARTED_STATUS"));
    ASSERT_TRUE(WaitUntil([&] { return keyboard->Presence().Presence() == 0; })) << "the keyboard left the bus";
    // Plugs the keyboard back in by hand, since this updater never brings it back itself.
    ASSERT_TRUE(Control({"plug"}));
    ASSERT_TRUE(WaitUntil([&] { return keyboard->Presence().Presence() == 1; }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(StatusLineTestPeer::Said(CTesselDlgTestPeer::Status(*window)),
              FormatText(LoadText(u"MAIN_FIRMWARE_UNCHANGED_STATUS"), QStringLiteral("0x0105")));
}

TEST_F(UpdateDialogTest, TheChosenUpdaterOutlivesTheDialogUntilCancelled)
{
    // This file is never created. Choosing a path stores it without checking it; the checks come
    // only with Update.
    const QString updater = files.filePath("updater");
    prompts.QueueFile(updater);
    ClickDialog(kOpen);
    EXPECT_EQ(CTessel_DlgUpdateTestPeer::PathText(*dialog)->text(), updater);
    // Hiding and showing the dialog again does not clear the choice.
    dialog->reject();
    dialog->show();
    EXPECT_EQ(CTessel_DlgUpdateTestPeer::ChosenPath(*dialog), updater) << "kept across closing and opening";
    EXPECT_EQ(CTessel_DlgUpdateTestPeer::PathText(*dialog)->text(), updater);

    // No file is queued, so the file dialog is cancelled, and a cancelled choice clears both the
    // stored path and its text field.
    ClickDialog(kOpen);  // the file dialog cancelled
    EXPECT_TRUE(CTessel_DlgUpdateTestPeer::ChosenPath(*dialog).isEmpty());
    EXPECT_TRUE(CTessel_DlgUpdateTestPeer::PathText(*dialog)->text().isEmpty());

    prompts.QueueFile(updater);
    ClickDialog(kOpen);
    // Cancel clears the choice as well as closing the dialog.
    ClickDialog(kCancel);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(CTessel_DlgUpdateTestPeer::ChosenPath(*dialog).isEmpty());
}

TEST_F(UpdateDialogTest, BackupWritesTheEditedProfilesToAFile)
{
    // An unsaved edit: the back-up is expected to write what is being edited, read back below from
    // bank 1 of the file.
    Record(1, 0x1E) = {kActionSingleKey, 0, 0x30, 0, 0};
    struct Case {
        const char* name;
        QString path;
        QString message;
    };
    const Case cases[] = {
        {"a writable place", files.filePath("backup.tsp"), LoadText(u"UPDATE_BACKUP_DONE_PROMPT")},
        {"a folder that is not there", files.filePath("none/backup.tsp"), LoadText(u"UPDATE_BACKUP_FAILED_PROMPT")},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        prompts.QueueFile(row.path);
        ClickDialog(kBackup);
        ASSERT_TRUE(WaitUntil([&] { return !CTessel_DlgUpdateTestPeer::Working(*dialog); }));
        EXPECT_EQ(LastMessage(), row.message);
    }
    auto image = std::make_unique<ProfileImage>();
    // Only the first row's file exists to be read back. ReadProfileFile is expected to return 1 on
    // success.
    ASSERT_EQ(ReadProfileFile(cases[0].path, *image), 1);
    EXPECT_EQ(image->keyImage.Bank(1)[0x1E].type, kActionSingleKey);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(UpdateDialogTest, TheMenuButtonOffersTheUpdateDialog)
{
    // The spy counts emissions of UpdateDialogRequested, the window's request for the update
    // dialog.
    QSignalSpy requests(window.get(), &CTesselDlg::UpdateDialogRequested);
    window->OnCommand(MainId::kMenu);
    QMenu& menu = CTesselDlgTestPeer::ButtonMenu(*window);
    // Hidden so the open menu does not wait for input. Its actions can still be triggered while it
    // is hidden.
    menu.hide();
    ASSERT_EQ(menu.actions().size(), 4);
    EXPECT_EQ(menu.actions()[3]->text(), LoadText(u"MENU_UPDATE"));
    // Pins the English text, so a wrong language file fails here too.
    EXPECT_EQ(LoadText(u"MENU_UPDATE"), "Firmware update...");
    menu.actions()[3]->trigger();
    EXPECT_EQ(requests.count(), 1);
}

}  // namespace
