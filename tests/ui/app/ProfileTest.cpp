// Profiles on the window against the emulated keyboard: the profile buttons, Apply, restoring the defaults,
// and backing up and restoring profile files from the menu button.
#include "AppTestSupport.h"
#include "BusyIndicatorTestPeer.h"
#include "CTesselDlgTestPeer.h"
#include "StatusLineTestPeer.h"

#include "app/BusyIndicator.h"
#include "app/KeyPicture.h"
#include "skin/MainIds.h"
#include "app/StatusLine.h"
#include "model/ConfigBlock.h"
#include "model/KeyName.h"
#include "model/Models.h"
#include "model/ProfileFile.h"
#include "skin/CPngButton.h"
#include "storage/Localisation.h"

#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>

namespace {

// Control id of A on the key picture. kSlotA is A's record in the model, and kIndexA is its place
// in the keyboard's table.
constexpr int kKeyA = 1058;
constexpr int kSlotA = 0x1E;
constexpr int kSlotG1A = 256;
constexpr int kIndexA = 64;      // A's place in the keyboard's key table
constexpr int kSlotPad5 = 0x4C;  // the keyboard has no numeric pad
// The three bytes the keyboard's table holds for A once AssignAToB's edit has been applied.
const QByteArray kDescriptorOfB = QByteArray::fromHex("020205");

class ProfileTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        StartKeyboard();
        StartWindow(true);
        ASSERT_TRUE(WaitStartedWith(1));
        // Every test here starts on the first profile.
        ASSERT_EQ(CurrentProfile(), 0);
    }

    // An edit the way the key editor makes one: the model changes and Apply becomes available.
    void AssignAToB(int profile)
    {
        Record(profile, kSlotA) = {kActionSingleKey, 0, 0x30, 0, 0};
        // The picture is refreshed and the profiles marked pending, so Apply and the close
        // question see the edit.
        window->Picture().RefreshAllKeys();
        Profiles().SetPendingChanges(true);
    }
    QByteArray DescriptorOfA(int profile) const { return DumpKeyTable(profile).mid(3 * kIndexA, 3); }
    QByteArray DefaultDescriptorOfA() const
    {
        // The dump gives the default table as a hex string. A's three bytes start at 3 × 64 = 192.
        return QByteArray::fromHex(Dump().value("default_key_table").toString().toLatin1()).mid(3 * kIndexA, 3);
    }
    int ActiveProfile() const { return Dump().value("active_profile").toInt(-1); }
    bool Checked(int id) const { return window->Button(id)->IsChecked(); }
    // A click that hands a series to the keyboard worker, and the window's handling of its outcome.
    void ClickAndWait(int controlId)
    {
        Click(controlId);
        // The worker's series and the window's handling of its outcome have both ended before the
        // test goes on.
        ASSERT_TRUE(WaitSeriesDone());
    }

    QTemporaryDir files;
};

TEST_F(ProfileTest, ProfileButtonMakesTheSlotActiveAndShowsItsKeys)
{
    // The second profile disables A while the first keeps the default. The key button is checked
    // only when the shown profile's A differs from the default.
    Record(1, kSlotA) = {kActionDisabled, 0, 0, 0, 0};
    EXPECT_TRUE(Checked(MainId::kProfile1));
    EXPECT_FALSE(window->Button(kKeyA)->IsChecked());

    ClickAndWait(MainId::kProfile2);
    EXPECT_EQ(ActiveProfile(), 1);
    EXPECT_EQ(CurrentProfile(), 1);
    EXPECT_FALSE(Checked(MainId::kProfile1));
    EXPECT_TRUE(Checked(MainId::kProfile2));
    EXPECT_FALSE(Checked(MainId::kProfile3));
    EXPECT_TRUE(window->Button(kKeyA)->IsChecked()) << "the picture shows the second profile";
    EXPECT_EQ(window->Button(MainId::kProfiles)->text(), "Profile 2") << "the second profile's name";
    EXPECT_EQ(window->Button(MainId::kProfiles)->toolTip(), LoadText(u"PROFILE_TIP") + "Profile 2");
    EXPECT_TRUE(prompts.ShownPrompts().empty());
}

TEST_F(ProfileTest, ProfileButtonIsRefusedWhileTheKeyEditorIsOpen)
{
    // The editor is registered as the window's key editor. While it is visible, a profile button
    // is refused with a prompt and the switch is not made.
    QDialog editor;
    editor.show();
    window->SetSecondaryDialogs(nullptr, &editor);

    Click(MainId::kProfile3);
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].text, LoadText(u"PROFILE_SEELCT_PROMPT2"));
    EXPECT_EQ(ActiveProfile(), 0);
    EXPECT_TRUE(Checked(MainId::kProfile1));
    EXPECT_FALSE(Checked(MainId::kProfile3));

    // The editor stays registered but is hidden, and the switch then goes through, so only its
    // visibility blocks it.
    editor.hide();
    ClickAndWait(MainId::kProfile3);
    EXPECT_EQ(ActiveProfile(), 2);
}

TEST_F(ProfileTest, PendingChangesAreAskedAboutBeforeASwitchAndDroppedOnNo)
{
    AssignAToB(0);
    prompts.QueueYesNo(false);
    ClickAndWait(MainId::kProfile2);
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].text, LoadText(u"PROFILE_SELECT_PROMPT"));
    EXPECT_EQ(ActiveProfile(), 1);
    EXPECT_FALSE(Profiles().HasPendingChanges());
    // No reloads the working file into the model, dropping the edit, and writes nothing to the
    // keyboard.
    EXPECT_EQ(Record(0, kSlotA).type, kActionDefault) << "the working file was loaded back";
    EXPECT_EQ(DescriptorOfA(0), DefaultDescriptorOfA()) << "nothing was written";
}

// Counts how often a widget was shown and hidden, also while its window is hidden.
class ShowCounter : public QObject {
public:
    int shows = 0;
    int hides = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // ShowToParent and HideToParent come with each explicit show and hide even while the
        // window is not on screen. Returning false lets every event through.
        shows += event->type() == QEvent::ShowToParent ? 1 : 0;
        hides += event->type() == QEvent::HideToParent ? 1 : 0;
        return false;
    }
};

struct ApplyRow {
    const char* name;
    // An emulator control command run before Apply, such as a refused write.
    QStringList fault;  // emulator control command, empty for none
    bool written;
};

class ApplyTest : public ProfileTest, public testing::WithParamInterface<ApplyRow> {};

TEST_P(ApplyTest, ApplyIsDisabledOnlyWhenTheKeyboardTookTheChanges)
{
    const ApplyRow& row = GetParam();
    AssignAToB(0);
    ASSERT_TRUE(Profiles().HasPendingChanges());
    if (!row.fault.isEmpty()) {
        ASSERT_TRUE(Control(row.fault));
    }
    QWidget& busy = *window->Control(MainId::kBusy);
    // The busy picture from the read at start must be gone before counting starts. Otherwise its
    // hide would be counted as this Apply's.
    ASSERT_TRUE(WaitUntil([&] { return !BusyIndicatorTestPeer::Showing(CTesselDlgTestPeer::Busy(*window)); }))
        << "the read at start has ended";
    ShowCounter shown;
    busy.installEventFilter(&shown);
    ClickAndWait(MainId::kApply);
    // The changes stay pending exactly when the keyboard refused the write.
    EXPECT_EQ(Profiles().HasPendingChanges(), !row.written);
    if (row.fault.isEmpty()) {
        EXPECT_EQ(DescriptorOfA(0), kDescriptorOfB);
    }
    // Exactly one show and one hide: the busy picture came once for this Apply and went again.
    EXPECT_TRUE(WaitUntil([&] { return shown.shows == 1 && shown.hides == 1; })) << "the busy picture came and went";
    EXPECT_FALSE(busy.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Rows, ApplyTest,
                         testing::Values(ApplyRow{"Written", {}, true},
                                         ApplyRow{"WriteRefused", {"fault", "refuse", "500"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, AnAssignmentOnAKeyTheKeyboardLacksKeepsApplyAvailableAndSaysWhy)
{
    AssignAToB(0);
    // The keyboard has no numeric pad, so this assignment cannot be written.
    Record(0, kSlotPad5) = {kActionSingleKey, 0, 0x41, 0, 0};  // F7
    ClickAndWait(MainId::kApply);
    // A is still written, but the apply stays pending and Apply stays enabled.
    EXPECT_EQ(DescriptorOfA(0), kDescriptorOfB) << "what the keyboard can hold is sent";
    EXPECT_TRUE(Profiles().HasPendingChanges());
    EXPECT_TRUE(window->Button(MainId::kApply)->isEnabled());
    // The prompt explaining why is shown only once the window is visible.
    window->show();
    ASSERT_TRUE(WaitUntil([&] { return !prompts.ShownPrompts().empty(); }));
    EXPECT_EQ(prompts.ShownPrompts().back().text, LoadText(u"MAIN_APPLY_KEYS_NOT_ON_KEYBOARD_PROMPT"));

    Record(0, kSlotPad5) = {};
    Profiles().SetPendingChanges(true);
    ClickAndWait(MainId::kApply);
    // With the pad key's record cleared, the whole apply is written and nothing stays pending.
    EXPECT_FALSE(Profiles().HasPendingChanges()) << "without it the apply is whole";
}

struct CloseRow {
    const char* name;
    int command;  // the window's close button or the tray's Exit
    // Pending edits in the first profile before the close is asked for.
    bool edited;
    // The answer queued for the close question. The NothingPending row queues one that is never
    // asked for.
    YesNoCancel answer;
    bool exits;
    bool written;
};

class CloseTest : public ProfileTest, public testing::WithParamInterface<CloseRow> {};

TEST_P(CloseTest, ClosingWithUnappliedKeysAsksToApplyDropOrStay)
{
    const CloseRow& row = GetParam();
    if (row.edited)
        AssignAToB(0);
    prompts.QueueYesNoCancel(row.answer);
    QSignalSpy finished(window.get(), &QDialog::finished);
    // The close question is answered while this call runs, so a staying window has not finished
    // when it returns.
    window->OnCommand(row.command);
    if (row.exits) {
        ASSERT_TRUE(WaitUntil([&] { return finished.size() == 1; }));
    } else {
        EXPECT_TRUE(finished.isEmpty()) << "the question was answered before the click returned";
        EXPECT_TRUE(Profiles().HasPendingChanges());
        EXPECT_TRUE(window->isVisible());
    }
    ASSERT_EQ(prompts.ShownPrompts().size(), row.edited ? 1u : 0u);
    if (row.edited) {
        EXPECT_EQ(prompts.ShownPrompts()[0].text, LoadText(u"MAIN_CLOSE_PENDING_PROMPT"));
        EXPECT_EQ(prompts.ShownPrompts()[0].kind, ScriptedPrompts::Kind::YesNoCancel);
    }
    // Only Yes writes A's assignment to the keyboard before the window ends.
    EXPECT_EQ(DescriptorOfA(0) == kDescriptorOfB, row.written);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CloseTest,
    testing::Values(CloseRow{"NothingPendingEndsAtOnce", MainId::kClose, false, YesNoCancel::Cancel, true, false},
                    CloseRow{"CancelStays", MainId::kClose, true, YesNoCancel::Cancel, false, false},
                    CloseRow{"NoDropsTheChanges", MainId::kClose, true, YesNoCancel::No, true, false},
                    CloseRow{"YesAppliesThenEnds", MainId::kClose, true, YesNoCancel::Yes, true, true},
                    CloseRow{"TrayExitAsksToo", MainId::kCmdExit, true, YesNoCancel::Yes, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, ApplyThatFailsKeepsTheWindowOpenAfterYesToClose)
{
    AssignAToB(0);
    // The keyboard refuses the write, so the Yes to closing leads to an apply that fails.
    ASSERT_TRUE(Control({"fault", "refuse", "500"}));
    prompts.QueueYesNoCancel(YesNoCancel::Yes);
    QSignalSpy finished(window.get(), &QDialog::finished);
    Click(MainId::kClose);
    ASSERT_TRUE(WaitSeriesDone());
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_TRUE(Profiles().HasPendingChanges());
    // The failure is told in a second prompt, after the close question, and the window stays open
    // with the edits still pending.
    ASSERT_TRUE(WaitUntil([&] { return prompts.ShownPrompts().size() == 2; }));
    EXPECT_EQ(prompts.ShownPrompts()[1].text, LoadText(u"MAIN_APPLY_FAILED_PROMPT"));
}

TEST_F(ProfileTest, RestoreDefaultsClearsOnlyTheCurrentProfilesKeysAndApplies)
{
    ClickAndWait(MainId::kProfile2);
    ASSERT_EQ(CurrentProfile(), 1);
    // The first profile's A is disabled, so the check further down can show that the restore
    // touches only the current profile.
    Record(0, kSlotA) = {kActionDisabled, 0, 0, 0, 0};
    Record(1, kSlotG1A) = {kActionSingleKey, GKeyParameter(kSlotG1A), 0x30, 1, 0};
    AssignAToB(1);
    ClickAndWait(MainId::kApply);
    ASSERT_EQ(DescriptorOfA(1), kDescriptorOfB);

    prompts.QueueYesNo(false);
    // Click rather than ClickAndWait: No starts no series on the worker.
    Click(MainId::kDefault);
    EXPECT_EQ(Record(1, kSlotA).type, kActionSingleKey) << "No leaves everything";

    prompts.QueueYesNo(true);
    ClickAndWait(MainId::kDefault);
    ASSERT_EQ(prompts.ShownPrompts().size(), 2u);
    EXPECT_EQ(prompts.ShownPrompts()[1].text, LoadText(u"MAIN_PROMPT_DEFAULT"));
    EXPECT_EQ(Record(1, kSlotA).type, kActionDefault);
    EXPECT_EQ(Record(1, kSlotG1A).type, kActionDefault);
    // The restore puts the G key's record back to the default, switchMark included.
    EXPECT_EQ(Record(1, kSlotG1A).switchMark, 0u);
    EXPECT_EQ(Record(0, kSlotA).type, kActionDisabled) << "the first profile is untouched";
    EXPECT_FALSE(window->Button(kKeyA)->IsChecked());
    // A is back to the default, so its button is unchecked and its tooltip is the plain key name.
    EXPECT_EQ(window->Button(kKeyA)->toolTip(), KeyName(0x1E));
    EXPECT_EQ(DescriptorOfA(1), DefaultDescriptorOfA()) << "and the keyboard has it";
    EXPECT_FALSE(Profiles().HasPendingChanges());
}

TEST_F(ProfileTest, BackUpAndRestoreFromTheMenuButton)
{
    window->OnOpen();  // the menu button is on the shown window, which shows the restore's messages
    ASSERT_TRUE(window->isVisible());
    window->OnCommand(MainId::kMenu);
    QMenu& menu = CTesselDlgTestPeer::ButtonMenu(*window);
    // The menu offers restore, backup, focus rules and update. It is hidden before its actions are
    // triggered directly.
    ASSERT_EQ(menu.actions().size(), 4);
    EXPECT_EQ(menu.actions()[0]->text(), LoadText(u"MENU_1"));
    EXPECT_EQ(menu.actions()[1]->text(), LoadText(u"MENU_2"));
    EXPECT_EQ(menu.actions()[2]->text(), LoadText(u"MENU_FOCUS_RULES"));
    EXPECT_EQ(menu.actions()[3]->text(), LoadText(u"MENU_UPDATE"));
    menu.hide();

    // The edit goes into the third profile, and the backup must carry it.
    AssignAToB(2);
    const QString backup = files.filePath("backup.tsp");
    prompts.QueueFile(backup);
    menu.actions()[1]->trigger();
    // A backup is written from the model, pending edit included, and the keyboard is left as it
    // was.
    ASSERT_EQ(CheckProfileFile(backup), kProfileFileValid);
    EXPECT_EQ(StatusLineTestPeer::Said(CTesselDlgTestPeer::Status(*window)),
              FormatText(LoadText(u"MAIN_BACKUP_DONE_STATUS"), backup));
    EXPECT_TRUE(CTesselDlgTestPeer::Status(*window).isVisible());
    auto image = std::make_unique<ProfileImage>();
    ASSERT_EQ(ReadProfileFile(backup, *image), 1);
    EXPECT_EQ(image->keyImage.Bank(2)[kSlotA].type, kActionSingleKey);
    EXPECT_EQ(DescriptorOfA(2), DefaultDescriptorOfA()) << "a backup writes nothing to the keyboard";

    // The record is cleared in the model so the restore has to bring A's assignment back.
    Record(2, kSlotA) = {};
    prompts.QueueFile(backup);
    menu.actions()[0]->trigger();
    ASSERT_TRUE(WaitSeriesDone());
    EXPECT_EQ(Record(2, kSlotA).type, kActionSingleKey);
    // A restore loads the file into the model, writes it to the keyboard and clears the pending
    // state.
    EXPECT_EQ(DescriptorOfA(2), kDescriptorOfB) << "a restore writes every profile";
    EXPECT_FALSE(Profiles().HasPendingChanges());
    EXPECT_EQ(StatusLineTestPeer::Said(CTesselDlgTestPeer::Status(*window)),
              FormatText(LoadText(u"MAIN_RESTORE_DONE_STATUS"), backup));

    const QString broken = files.filePath("broken.tsp");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A hundred zero bytes do not pass as a profile file, so the restore is refused with a prompt
    // and the status line names the file.
    file.write(QByteArray(100, '\0'));
    file.close();
    Record(2, kSlotA) = {};
    prompts.QueueFile(broken);
    menu.actions()[0]->trigger();
    ASSERT_TRUE(WaitSeriesDone());
    EXPECT_EQ(prompts.ShownPrompts().back().text, LoadText(u"MAIN_PROMPT_INPORT"));
    // The record cleared just above is left exactly as it was.
    EXPECT_EQ(Record(2, kSlotA).type, kActionDefault) << "a refused file changes nothing";
    EXPECT_EQ(StatusLineTestPeer::Said(CTesselDlgTestPeer::Status(*window)),
              FormatText(LoadText(u"MAIN_RESTORE_INVALID_STATUS"), broken));

    // The folder does not exist, so the backup cannot be written, and the status line reports the
    // failure.
    const QString nowhere = files.filePath("no such folder/backup.tsp");
    prompts.QueueFile(nowhere);
    menu.actions()[1]->trigger();
    EXPECT_FALSE(QFile::exists(nowhere));
    EXPECT_EQ(StatusLineTestPeer::Said(CTesselDlgTestPeer::Status(*window)),
              FormatText(LoadText(u"MAIN_BACKUP_FAILED_STATUS"), nowhere))
        << "a back-up that was not written is never said to be done";
    // Every answer queued for a prompt in this test was used.
    EXPECT_EQ(prompts.UnusedAnswers(), 0u);
}

}  // namespace
