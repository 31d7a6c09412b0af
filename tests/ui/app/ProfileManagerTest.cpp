// The profile manager against the emulated keyboard: its rows, Add, Load and Delete, Apply and OK with the
// profile store and the keyboard's active profile, the question about pending edits, and its reactions to
// a switch from the main window and to the keyboard going away.
#include "AppTestSupport.h"
#include "CPngButtonTestPeer.h"
#include "CReportCtrlTestPeer.h"
#include "CTessel_DlgProfileTestPeer.h"

#include "skin/MainIds.h"
#include "editors/CTessel_DlgProfile.h"
#include "model/KeyAction.h"
#include "model/ProfileNames.h"
#include "model/ProfileFile.h"
#include "platform/SettingsStore.h"
#include "skin/CPngButton.h"
#include "skin/CReportCtrl.h"
#include "storage/AppPaths.h"
#include "storage/Localisation.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kAdd = 1010;
constexpr int kLoad = 1008;
constexpr int kDelete = 1011;
constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kApply = 1012;
// A's slot among the model's key records (0x1E, that is 30). kIndexA numbers the same key in the
// keyboard's table, and the two numberings differ.
constexpr int kSlotA = 0x1E;
constexpr int kIndexA = 64;  // A's place in the keyboard's key table

class ProfileManagerTest : public MainWindowTest {
protected:
    // The keyboard starts before the window so the window's start finds it. The manager is built
    // only once the window has settled.
    void SetUp() override
    {
        StartKeyboard();
        StartWindow(true);
        ASSERT_TRUE(WaitStartedWith(1));
        paths = ComputeAppPaths(QStringLiteral(TESSEL_BIN_DIR "/tessel"));
        ComputeUserPaths(paths);
        manager = std::make_unique<CTessel_DlgProfile>(window.get(), paths, prompts, shell, Profiles());
        // Without this connection a profile switch made on the main window would never reach the
        // open manager (see ASwitchFromTheMainWindowChecksItsRow).
        QObject::connect(window.get(), &CTesselDlg::ProfileManagerSelectionChanged, manager.get(),
                         &CTessel_DlgProfile::ProfileSwitched);
        window->SetSecondaryDialogs(manager.get(), nullptr);
        // Entries and names of an earlier test must not pass for this one's.
        ASSERT_TRUE(WriteProfileString(ProfilesSection, u"PROFILE00", QString()));
        // An empty name puts a slot back to its default name, which is what "Profile 1" in the
        // opening test relies on.
        for (int slot = 0; slot < kProfileCount; ++slot)
            ASSERT_EQ(Profiles().RenameProfile(slot, QString()), ProfileNameChange::Stored);
        manager->show();
    }
    void TearDown() override
    {
        // The manager has the window as parent, so it is destroyed here, while the window still
        // exists and before the base tear-down runs.
        manager.reset();
        MainWindowTest::TearDown();
    }

    CReportCtrl& List() const { return manager->List(); }
    void ClickManager(int id)
    {
        CPngButton* button = manager->Button(id);
        // On a missing button the assert returns from this helper only, reporting the id that was
        // asked for.
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }
    void ClickBox(int row)
    {
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, List().CheckBoxRect(row).center());
    }
    // Searching from -1 starts at row 0. The result is -1 when no row is checked.
    int CheckedRow() const { return List().GetNextItem(CReportCtrl::kChecked, -1); }
    bool ApplyEnabled() const { return manager->Button(kApply)->isEnabled(); }
    int ActiveProfile() const { return Dump().value("active_profile").toInt(-1); }
    static QString Stored(int number)
    {
        // The key is PROFILE plus a two-digit number, so Stored(4) reads "PROFILE04" and Stored(0)
        // reads the row count.
        return GetProfileString(ProfilesSection, QStringLiteral("PROFILE%1").arg(number, 2, 10, QLatin1Char('0')), {});
    }
    // The table holds three bytes per key, so A at index 64 occupies bytes 192 to 194.
    QByteArray DescriptorOfA(int profile) const { return DumpKeyTable(profile).mid(3 * kIndexA, 3); }

    AppPaths paths;
    // Holds the files that Add, Load and the backups point at, so nothing is left outside the
    // test.
    QTemporaryDir files;
    std::unique_ptr<CTessel_DlgProfile> manager;
};

TEST_F(ProfileManagerTest, OpensWithTheThreeSlotsOfTheWorkingFileAndTheActiveOneChecked)
{
    ASSERT_EQ(List().rowCount(), 3);
    const QFileInfo working(paths.WorkingProfileFile);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(List().GetItemText(row, 1), QStringLiteral("Profile %1").arg(row + 1)) << "the slot's name";
        // The folder column shows the working file's folder with a trailing slash, the same for
        // all three slots since they share that file.
        EXPECT_EQ(List().GetItemText(row, 2), working.absolutePath() + "/");
    }
    EXPECT_EQ(List().horizontalHeaderItem(0)->text(), LoadText(u"PROFILE_LIST_ACTIVE"));
    EXPECT_EQ(CheckedRow(), 0);
    // Searching after row 0 finds nothing, so exactly one row is checked.
    EXPECT_EQ(List().GetNextItem(CReportCtrl::kChecked, 0), -1) << "one row checked";
    EXPECT_FALSE(ApplyEnabled());
    // Showing the manager counts one opening, and Cancel brings the count back to 0.
    EXPECT_EQ(manager->OpenCount(), 1);
    ClickManager(kCancel);
    EXPECT_FALSE(manager->isVisible());
    EXPECT_EQ(manager->OpenCount(), 0);
}

TEST_F(ProfileManagerTest, DoubleClickingASlotsNameRenamesItEverywhere)
{
    const auto cell = [&](int row, int column) {
        return List().visualRect(List().model()->index(row, column)).center();
    };
    // As the window system delivers one: the second click goes to whatever the first put under the pointer
    // (on a selected row, the edit box).
    const auto doubleClick = [&](int row, int column) {
        const QPoint at = cell(row, column);
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, at);
        QWidget* under = List().viewport()->childAt(at);
        QWidget* target = under != nullptr ? under : List().viewport();
        QTest::mouseDClick(target, Qt::LeftButton, {}, target->mapFrom(List().viewport(), at));
    };
    const auto type = [&](const QString& text) {
        QLineEdit* edit = CReportCtrlTestPeer::EditBox(List());
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(edit->isVisible());
        // Return commits the text. A name that is refused is answered with a prompt rather than by
        // changing the cell.
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    };

    doubleClick(1, 1);
    // The surrounding spaces are dropped, so " Racing " is stored and shown as "Racing".
    type(QStringLiteral(" Racing "));
    EXPECT_EQ(List().GetItemText(1, 1), "Racing");
    EXPECT_EQ(Profiles().ProfileNameOf(1), "Racing");
    EXPECT_EQ(window->Button(MainId::kProfile2)->toolTip(), LoadText(u"PROFILE_TIP") + "Racing");
    EXPECT_FALSE(ApplyEnabled()) << "a name is kept at once, not sent to the keyboard";
    EXPECT_TRUE(prompts.ShownPrompts().empty());

    doubleClick(1, 1);
    // A 33-character name is refused as TooLong with exactly one prompt, and the earlier name
    // stays.
    type(QString(33, u'x'));
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].text, ProfileNameRefusal(ProfileNameChange::TooLong));
    EXPECT_EQ(List().GetItemText(1, 1), "Racing") << "the refused name is not shown";
    EXPECT_EQ(Profiles().ProfileNameOf(1), "Racing");

    doubleClick(0, 2);
    EXPECT_FALSE(CReportCtrlTestPeer::EditBox(List())->isVisible()) << "the folder is not edited";

    // The active profile's name is the caption of the window's profile name button.
    doubleClick(0, 1);
    type(QStringLiteral("Shooter"));
    EXPECT_EQ(window->Button(MainId::kProfiles)->text(), "Shooter");

    // A row of a file added to the list is no slot: its name is the file's.
    prompts.QueueFile(files.filePath("extra.tsp"));
    // The queued path answers the file prompt, and the new fourth row is named after the file
    // without its extension ("extra.tsp" gives "extra").
    ClickManager(kLoad);
    ASSERT_EQ(List().rowCount(), 4);
    doubleClick(3, 1);
    EXPECT_FALSE(CReportCtrlTestPeer::EditBox(List())->isVisible());
    EXPECT_EQ(List().GetItemText(3, 1), "extra");
}

// A rename from elsewhere (tesselctl's reaches the window the same way) shows in the open list, and a name
// being typed meanwhile is neither overwritten nor cut short.
TEST_F(ProfileManagerTest, ARenameMadeElsewhereShowsInTheOpenListAndSparesTheNameBeingTyped)
{
    // The edit is opened but not committed, so the rename below arrives while "Typing" is still
    // only in the edit box.
    ASSERT_TRUE(List().StartEdit(0, 1));
    QLineEdit* edit = CReportCtrlTestPeer::EditBox(List());
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("Typing"));

    ASSERT_EQ(Profiles().RenameProfile(2, QStringLiteral("Office")), ProfileNameChange::Stored);
    // Only the renamed slot's cell changes. Row 0 keeps its stored name until Return commits the
    // typed one.
    EXPECT_EQ(List().GetItemText(2, 1), "Office");
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->text(), "Typing");
    EXPECT_EQ(List().GetItemText(0, 1), "Profile 1");

    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(List().GetItemText(0, 1), "Typing");
    EXPECT_EQ(Profiles().ProfileNameOf(0), "Typing");
    EXPECT_EQ(Profiles().ProfileNameOf(2), "Office");
}

// A disabled Apply has a look of its own: neither the pressed look (which is highlighted) nor the look of a
// button that can be clicked.
TEST_F(ProfileManagerTest, ADisabledApplyLooksDisabledNotPressed)
{
    // A grab paints the button as the screen would.
    CPngButton& apply = *manager->Button(kApply);
    ASSERT_FALSE(apply.isEnabled());
    // Grabbing paints the button, so ShownSheet reports the sheet used for the disabled state. OK
    // is grabbed the same way for its normal and pressed looks, and its down state is reset
    // afterwards.
    const QImage shot = apply.grab().toImage();
    const SkinSheet* disabled = CPngButtonTestPeer::ShownSheet(apply);
    CPngButton& ok = *manager->Button(kOk);
    static_cast<void>(ok.grab());
    const SkinSheet* normal = CPngButtonTestPeer::ShownSheet(ok);
    ok.setDown(true);
    static_cast<void>(ok.grab());
    const SkinSheet* pressed = CPngButtonTestPeer::ShownSheet(ok);
    ok.setDown(false);
    ASSERT_NE(disabled, nullptr);
    EXPECT_NE(disabled, pressed);
    EXPECT_NE(disabled, normal);
    // A picture missing from the skin would leave the button one black block.
    EXPECT_NE(shot.pixel(0, 0), shot.pixel(shot.width() / 2, shot.height() / 2)) << "the disabled look is drawn";
}

TEST_F(ProfileManagerTest, OkMakesTheCheckedSlotActiveAndStoresTheRows)
{
    // Checking row 1 unchecks row 0 and enables Apply, because the checked row now differs from
    // the active profile.
    ClickBox(1);
    EXPECT_EQ(CheckedRow(), 1);
    EXPECT_EQ(List().GetNextItem(CReportCtrl::kChecked, 1), -1) << "checking one row unchecks the others";
    EXPECT_TRUE(ApplyEnabled());
    ClickManager(kOk);
    ASSERT_TRUE(WaitUntil([&] { return !manager->isVisible(); }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(manager->result(), QDialog::Accepted);
    EXPECT_EQ(ActiveProfile(), 1);
    EXPECT_TRUE(window->Button(MainId::kProfile2)->IsChecked());
    // OK stores the row count under PROFILE00 ("3") and each row's file under PROFILE01 to
    // PROFILE03. All three rows are slots of the same working file.
    EXPECT_EQ(Stored(0), "3");
    for (int number = 1; number <= 3; ++number)
        EXPECT_EQ(Stored(number), paths.WorkingProfileFile) << number;
    EXPECT_FALSE(Profiles().HasPendingChanges());
}

TEST_F(ProfileManagerTest, AddMakesANewFileWhichCancelKeepsWithoutStoringTheRows)
{
    const QString added = files.filePath("mine.tsp");
    prompts.QueueFile(added);
    ClickManager(kAdd);
    ASSERT_FALSE(prompts.ShownPrompts().empty());
    // The file prompt opens in the user folder's sub-folder named by PROFILE_NEW.
    EXPECT_EQ(prompts.ShownPrompts().back().dialog.folder, paths.UserDir + "/" + LoadText(u"PROFILE_NEW"));
    ASSERT_EQ(List().rowCount(), 4);
    EXPECT_EQ(List().GetItemText(3, 1), "mine");
    // Add writes the file at once, which is why it survives the Cancel below.
    EXPECT_EQ(CheckProfileFile(added), kProfileFileValid);
    EXPECT_TRUE(ApplyEnabled());
    ClickManager(kCancel);
    EXPECT_TRUE(QFileInfo::exists(added));
    EXPECT_TRUE(Stored(0).isEmpty()) << "Cancel stores nothing";
    EXPECT_EQ(ActiveProfile(), 0);
}

TEST_F(ProfileManagerTest, DeleteRemovesOnlyASelectedRow)
{
    // With no row selected, Delete does nothing and leaves Apply disabled.
    List().clearSelection();
    ClickManager(kDelete);
    EXPECT_EQ(List().rowCount(), 3);
    EXPECT_FALSE(ApplyEnabled());

    // A selected row is removed and Apply enabled, since the stored rows would now change.
    List().SetItemState(2, CReportCtrl::kSelected);
    ClickManager(kDelete);
    EXPECT_EQ(List().rowCount(), 2);
    EXPECT_TRUE(ApplyEnabled());
}

TEST_F(ProfileManagerTest, ACheckedRowBeyondTheThirdLeavesTheActiveProfile)
{
    const QString loaded = files.filePath("elsewhere.tsp");
    prompts.QueueFile(loaded);
    ClickManager(kLoad);
    ASSERT_EQ(List().rowCount(), 4);
    EXPECT_EQ(List().GetItemText(3, 1), "elsewhere");
    // The file does not exist, yet Load still adds its row. Load only reads, so nothing is
    // created.
    EXPECT_FALSE(QFileInfo::exists(loaded)) << "Load reads and makes nothing";
    ClickBox(3);
    ClickManager(kApply);
    ASSERT_TRUE(WaitUntil([&] { return !CTessel_DlgProfileTestPeer::Applying(*manager); }));
    ASSERT_TRUE(Settle());
    // Only the first three rows are keyboard slots. Checking the fourth stores the rows (count
    // "4", PROFILE04 the loaded path) but keeps the keyboard on profile 0.
    EXPECT_EQ(ActiveProfile(), 0);
    EXPECT_EQ(Stored(0), "4");
    EXPECT_EQ(Stored(4), loaded);
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_TRUE(manager->isVisible()) << "Apply leaves the manager open";
}

TEST_F(ProfileManagerTest, ApplyAsksAboutUnappliedEditsFirst)
{
    struct Case {
        const char* name;
        bool applyEdits;
    };
    // No first: after Yes the keyboard would already hold the edit.
    for (const Case row : {Case{"No drops them", false}, Case{"Yes applies them", true}}) {
        SCOPED_TRACE(row.name);
        const QByteArray before = DescriptorOfA(0);
        // The model gets an edit to A in the first profile and is marked pending, as the key
        // editor would leave it.
        Record(0, kSlotA) = {kActionSingleKey, 0, 0x30, 0, 0};
        Profiles().SetPendingChanges(true);
        const std::size_t shown = prompts.ShownPrompts().size();
        prompts.QueueYesNo(row.applyEdits);
        manager->show();
        // Row 1 differs from the active slot, so Apply switches profiles and first asks about the
        // pending edit.
        ClickBox(1);
        ClickManager(kApply);
        ASSERT_TRUE(WaitUntil([&] { return !CTessel_DlgProfileTestPeer::Applying(*manager); }));
        ASSERT_TRUE(Settle());
        ASSERT_EQ(prompts.ShownPrompts().size(), shown + 1);
        EXPECT_EQ(prompts.ShownPrompts().back().text, LoadText(u"PROFILE_SELECT_PROMPT"));
        EXPECT_EQ(ActiveProfile(), 1);
        // Yes writes the edit to the keyboard before the switch. No reloads the model, so the edit
        // is gone from both the keyboard's table and the record.
        EXPECT_EQ(DescriptorOfA(0) != before, row.applyEdits) << "what the keyboard's profile 1 holds";
        EXPECT_EQ(Record(0, kSlotA).type == kActionSingleKey, row.applyEdits) << "the model read back";
        EXPECT_FALSE(Profiles().HasPendingChanges());
        // Back to the first slot for the next case.
        ClickBox(0);
        ClickManager(kApply);
        ASSERT_TRUE(WaitUntil([&] { return !CTessel_DlgProfileTestPeer::Applying(*manager); }));
        ASSERT_TRUE(Settle());
        ASSERT_EQ(ActiveProfile(), 0);
    }
}

TEST_F(ProfileManagerTest, ASwitchFromTheMainWindowChecksItsRow)
{
    ClickBox(2);
    ASSERT_TRUE(ApplyEnabled());
    Click(MainId::kProfile2);
    ASSERT_TRUE(WaitSeriesDone());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ActiveProfile(), 1);
    // The main window's switch to the second profile moves the check from row 2 to row 1. Since
    // the check now matches the keyboard, Apply is disabled again.
    EXPECT_EQ(CheckedRow(), 1);
    EXPECT_EQ(List().GetNextItem(CReportCtrl::kChecked, 1), -1);
    EXPECT_FALSE(ApplyEnabled());
}

TEST_F(ProfileManagerTest, TheKeyboardGoingAwayClosesItAsCancel)
{
    ClickBox(2);
    // The unplug closes the manager as a rejection even though row 2 is checked, so no rows are
    // stored.
    ASSERT_TRUE(Control({"unplug"}));
    ASSERT_TRUE(WaitUntil([&] { return !manager->isVisible(); }));
    EXPECT_EQ(manager->result(), QDialog::Rejected);
    EXPECT_EQ(manager->OpenCount(), 0);
    EXPECT_TRUE(Stored(0).isEmpty());
}

TEST_F(ProfileManagerTest, F1OpensTheHelpPage)
{
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // F1 goes straight to the dialog. The shell double records one opened path, HelpDir's
    // index.html.
    QCoreApplication::sendEvent(manager.get(), &f1);
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0], QDir(paths.HelpDir).filePath("index.html"));
}

}  // namespace
