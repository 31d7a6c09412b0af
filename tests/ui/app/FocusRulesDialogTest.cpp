// "Application profiles...": the rules as the dialog shows and edits them, kept by OK and left by Cancel.
#include "AppTestSupport.h"
#include "CTesselDlgTestPeer.h"
#include "FocusRulesDialogTestPeer.h"

#include "app/FocusRulesDialog.h"
#include "app/FocusSwitcher.h"
#include "skin/MainIds.h"
#include "model/FocusRules.h"
#include "platform/SettingsStore.h"
#include "skin/CPngButton.h"
#include "skin/CReportCtrl.h"
#include "skin/FocusLayoutKeys.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// Fake focus source that starts without error and reports whatever `problem` holds. It always
// returns the same open windows, which list "Game" twice so that the dialog's match box can be
// checked to offer each application only once.
class OpenWindowsSource final : public FocusSource {
public:
    bool Start() override { return true; }
    QString Problem() const override { return problem; }
    QList<FocusedWindow> OpenWindows() const override { return windows; }
    QString problem;
    QList<FocusedWindow> windows{{"Game", "Level 1"}, {"Editor", "notes.txt"}, {"Game", "Launcher"}};
};

class FocusRulesDialogTest : public MainWindowTest {
protected:
    // The store file is removed and these rules are saved before the window starts, so the
    // switcher begins with exactly the two rules below. The fake source is given to the switcher,
    // which owns it from then on. The dialog is built last, against that switcher.
    void SetUp() override
    {
        QFile::remove(ApplicationStoreFile());
        FocusRules rules;
        // Each rule is match, title pattern and profile. "first" has an empty pattern; "second"
        // takes only titles matching "*x*".
        rules.rules = {{QStringLiteral("first"), QString(), 1}, {QStringLiteral("second"), QStringLiteral("*x*"), 2}};
        ASSERT_TRUE(SaveFocusRules(rules));
        StartKeyboard();
        StartWindow(true);
        ASSERT_TRUE(WaitStartedWith(1));
        auto fake = std::make_unique<OpenWindowsSource>();
        source = fake.get();
        window->FocusSwitching()->Watch(std::move(fake));
        AppPaths paths = ComputeAppPaths(QStringLiteral(TESSEL_BIN_DIR "/tessel"));
        dialog = std::make_unique<FocusRulesDialog>(window.get(), paths, prompts, shell, *window->FocusSwitching());
    }
    // The dialog is a child of the window and holds a reference to the window's switcher, so it is
    // destroyed here, before the base fixture tears the window down.
    void TearDown() override
    {
        dialog.reset();
        MainWindowTest::TearDown();
    }
    void Press(int id) { dialog->Button(id)->click(); }
    // Reads column 0 of each row in list order, which is the rule's match text.
    QStringList Matches() const
    {
        QStringList matches;
        for (int row = 0; row < dialog->List().rowCount(); ++row)
            matches.append(dialog->List().GetItemText(row, 0));
        return matches;
    }

    // Not owned: it points into the switcher, which owns the source after Watch, and it stays
    // valid while the window lives.
    OpenWindowsSource* source = nullptr;
    std::unique_ptr<FocusRulesDialog> dialog;
};

// After the adds, "Editor" is on the list but "steam_app_*" is not yet. Added with profile index
// 0, "steam_app_*" is stored as profile 1; the same mapping turns index 2 into profile 3.
TEST_F(FocusRulesDialogTest, EditsAreKeptByOkAndUsedAtOnce)
{
    dialog->show();
    EXPECT_EQ(Matches(), (QStringList{"first", "second"}));
    EXPECT_EQ(dialog->Match().count(), 2) << "the open windows' applications, each once";
    EXPECT_EQ(dialog->Match().itemText(0), "Game");
    EXPECT_TRUE(FocusRulesDialogTestPeer::ProblemLine(*dialog).text().isEmpty());

    // Added from the open windows, with a title pattern and a profile.
    dialog->Match().setCurrentIndex(1);
    dialog->Title().setText("*.cpp");
    dialog->Profile().setCurrentIndex(2);
    // Match index 1 is "Editor", because "Game" comes first. Profile index 2 is stored as profile
    // 3, as `expected` below shows.
    Press(FocusId::kAdd);
    // Typed, then moved to the top.
    dialog->Match().setCurrentText("steam_app_*");
    dialog->Profile().setCurrentIndex(0);
    Press(FocusId::kAdd);
    // Add leaves the new row selected: "steam_app_*" is appended at row 3, and three Ups take it
    // to row 0.
    Press(FocusId::kUp);
    Press(FocusId::kUp);
    Press(FocusId::kUp);
    Press(FocusId::kUp);  // at the top already: stays
    EXPECT_EQ(Matches(), (QStringList{"steam_app_*", "first", "second", "Editor"}));
    // "first" gets profile 3 and moves down once; "second" is removed.
    dialog->List().selectRow(1);
    dialog->Profile().setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // test emits it to reach the handler that gives the selected rule this profile.
    emit dialog->Profile().activated(2);
    // "first" moves from row 1 to row 2. That puts "second" at row 1, which is then selected and
    // removed.
    Press(FocusId::kDown);
    dialog->List().selectRow(1);
    Press(FocusId::kRemove);
    dialog->NoMatch().setCurrentIndex(2);
    Press(FocusId::kOk);
    EXPECT_FALSE(dialog->isVisible());

    // The rules after the edits, as the switcher and the store should both hold them once OK has
    // closed the dialog.
    const QList<FocusRule> expected{{"steam_app_*", "", 1}, {"first", "", 3}, {"Editor", "*.cpp", 3}};
    EXPECT_EQ(window->FocusSwitching()->Rules().rules, expected);
    const LoadedFocusRules stored = LoadFocusRules();
    EXPECT_EQ(stored.rules.rules, expected);
    EXPECT_EQ(stored.rules.noMatchProfile, 2);
}

// "game[1" has an unclosed bracket, so Add refuses it: no row is added and the problem line names
// the pattern.
TEST_F(FocusRulesDialogTest, CancelLeavesTheRulesAndABadPatternIsRefused)
{
    dialog->show();
    dialog->Match().setCurrentText("game[1");
    Press(FocusId::kAdd);
    EXPECT_EQ(dialog->List().rowCount(), 2);
    EXPECT_TRUE(FocusRulesDialogTestPeer::ProblemLine(*dialog).text().contains("game[1"));
    Press(FocusId::kRemove);  // nothing selected: nothing removed
    dialog->List().selectRow(0);
    Press(FocusId::kRemove);
    Press(FocusId::kCancel);
    // After Cancel, both the running switcher and the store still hold the two rules from SetUp.
    EXPECT_EQ(window->FocusSwitching()->Rules().rules.size(), 2);
    EXPECT_EQ(LoadFocusRules().rules.rules.size(), 2);
    // Opened again, it shows the kept rules, not the dropped edit.
    dialog->show();
    EXPECT_EQ(Matches(), (QStringList{"first", "second"}));
}

// tesselctl changes the rules while the dialog is open: it writes the settings, then tells the running
// program, which reads them again. `noticed` says whether that notice has arrived before the user acts.
class RulesChangedWhileOpen : public FocusRulesDialogTest, public testing::WithParamInterface<bool> {
protected:
    // The stored rules are changed and saved as an outside program would do it. Only the `Arrived`
    // instance calls ReloadRules. In `OnItsWay` the store has changed but the switcher still holds
    // the old rules when the user presses OK.
    void ChangeElsewhere(const std::function<void(FocusRules&)>& change)
    {
        FocusRules rules = LoadFocusRules().rules;
        change(rules);
        ASSERT_TRUE(SaveFocusRules(rules));
        if (GetParam())
            window->FocusSwitching()->ReloadRules();
    }
    void AddTheirs()
    {
        // "theirs" with profile 3 goes after "first" and "second" in the store.
        ChangeElsewhere([](FocusRules& rules) { rules.rules.append({QStringLiteral("theirs"), QString(), 3}); });
    }
    void AddMine()
    {
        dialog->Match().setCurrentText("mine");
        Press(FocusId::kAdd);
    }
    // Counts only the yes/no questions among every prompt shown so far, so other kinds of prompt
    // are left out.
    std::size_t Questions() const
    {
        return std::size_t(std::count_if(prompts.ShownPrompts().begin(), prompts.ShownPrompts().end(),
                                         [](const auto& shown) { return shown.kind == ScriptedPrompts::Kind::YesNo; }));
    }
    // Reads the store rather than the dialog, which shows what OK actually wrote.
    static QStringList StoredMatches()
    {
        QStringList matches;
        for (const FocusRule& rule : LoadFocusRules().rules.rules)
            matches.append(rule.match);
        return matches;
    }
};

// The dialog has added "mine" while the store gained "theirs". Answering No drops "mine": the
// dialog stays open showing the stored rules, and the store is left untouched.
TEST_P(RulesChangedWhileOpen, NoAtOkShowsTheirRulesAndWritesNothing)
{
    dialog->show();
    AddMine();
    AddTheirs();
    EXPECT_EQ(FocusRulesDialogTestPeer::ProblemLine(*dialog).text().contains("tesselctl"), GetParam())
        << "said once the notice is in";
    prompts.QueueYesNo(false);
    Press(FocusId::kOk);
    ASSERT_EQ(Questions(), 1u);
    EXPECT_TRUE(prompts.ShownPrompts().back().text.contains("Replace them"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Matches(), (QStringList{"first", "second", "theirs"}));
    EXPECT_EQ(StoredMatches(), (QStringList{"first", "second", "theirs"}));

    // Shown the new rules, the user edits on from them: OK asks nothing more.
    dialog->List().selectRow(0);
    Press(FocusId::kRemove);
    Press(FocusId::kOk);
    EXPECT_EQ(Questions(), 1u);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(StoredMatches(), (QStringList{"second", "theirs"}));
}

// Yes writes the dialog's list over the store, so "theirs" is lost. The running switcher gets
// those same three rules.
TEST_P(RulesChangedWhileOpen, YesAtOkReplacesThemWithTheList)
{
    dialog->show();
    AddMine();
    AddTheirs();
    prompts.QueueYesNo(true);
    Press(FocusId::kOk);
    EXPECT_EQ(Questions(), 1u);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(StoredMatches(), (QStringList{"first", "second", "mine"}));
    EXPECT_EQ(window->FocusSwitching()->Rules().rules.size(), 3);
}

// A second outside change arrives while the first question is still open. The first Yes is about
// "theirs"; the new no-match profile prompts another question. The No answer then shows the stored
// rules, including the no-match profile 2.
TEST_P(RulesChangedWhileOpen, AChangeWhileTheQuestionIsOpenIsAskedAboutAgain)
{
    dialog->show();
    AddMine();
    AddTheirs();
    bool changed = false;
    prompts.WhileQuestionAsked([&] {
        // std::exchange returns the old value and sets `changed` to true, so the change is made
        // during the first question only.
        if (!std::exchange(changed, true))
            ChangeElsewhere([](FocusRules& rules) { rules.noMatchProfile = 2; });
    });
    prompts.QueueYesNo(true);   // about "theirs"
    prompts.QueueYesNo(false);  // about the no-match profile that came meanwhile
    Press(FocusId::kOk);
    EXPECT_EQ(Questions(), 2u);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Matches(), (QStringList{"first", "second", "theirs"}));
    EXPECT_EQ(dialog->NoMatch().currentData(), 2);
    EXPECT_EQ(LoadFocusRules().rules.noMatchProfile, 2);
}

// With no edit in the dialog, OK asks nothing. The list shows "theirs" before OK only once the
// notice has arrived; in both cases "theirs" ends up stored.
TEST_P(RulesChangedWhileOpen, NothingIsAskedWhenNothingWouldBeLost)
{
    // Nothing edited in the dialog: the list follows the change once it is noticed, and OK keeps it.
    dialog->show();
    AddTheirs();
    if (GetParam()) {
        EXPECT_EQ(Matches(), (QStringList{"first", "second", "theirs"}));
    }
    EXPECT_TRUE(FocusRulesDialogTestPeer::ProblemLine(*dialog).text().isEmpty());
    Press(FocusId::kOk);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(StoredMatches(), (QStringList{"first", "second", "theirs"}));

    // Switching turned off elsewhere is the tray's choice, not the list's: the dialog's edit and the off
    // are both kept.
    dialog->show();
    AddMine();
    // switchingChoice is not one of the list's rules, so changing it elsewhere raises no question.
    // "mine" is appended after "theirs", and the stored choice stays false.
    ChangeElsewhere([](FocusRules& rules) { rules.switchingChoice = false; });
    Press(FocusId::kOk);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(StoredMatches(), (QStringList{"first", "second", "theirs", "mine"}));
    EXPECT_EQ(LoadFocusRules().rules.switchingChoice, false);
    EXPECT_EQ(Questions(), 0u);
}

// Each RulesChangedWhileOpen test runs twice, named by whether ReloadRules was called.
INSTANTIATE_TEST_SUITE_P(Notice, RulesChangedWhileOpen, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Arrived" : "OnItsWay"; });

TEST_F(FocusRulesDialogTest, AWatcherThatCannotWorkIsSaid)
{
    // The source's problem text is shown as it is in the dialog's problem line.
    source->problem = QStringLiteral("No X server answers on display \":5\".");
    dialog->show();
    EXPECT_EQ(FocusRulesDialogTestPeer::ProblemLine(*dialog).text(), source->problem);
}

// The menu entry is found by the command id in its data, and triggering it emits
// FocusRulesRequested. Each kCmdFocusSwitching command flips the switching choice and writes it to
// the store.
TEST_F(FocusRulesDialogTest, TheMenuButtonOpensItAndTheTrayTogglesSwitching)
{
    QAction* item = nullptr;
    for (QAction* action : CTesselDlgTestPeer::ButtonMenu(*window).actions())
        if (action->data().toInt() == MainId::kCmdFocusRules)
            item = action;
    ASSERT_NE(item, nullptr);
    bool requested = false;
    QObject::connect(window.get(), &CTesselDlg::FocusRulesRequested, [&] { requested = true; });
    item->trigger();
    EXPECT_TRUE(requested);

    // With the rules SetUp saved, switching starts on.
    ASSERT_TRUE(window->FocusSwitching()->Rules().SwitchingOn());
    window->OnCommand(MainId::kCmdFocusSwitching);
    EXPECT_FALSE(window->FocusSwitching()->Rules().SwitchingOn());
    EXPECT_EQ(LoadFocusRules().rules.switchingChoice, false);
    window->OnCommand(MainId::kCmdFocusSwitching);
    EXPECT_EQ(LoadFocusRules().rules.switchingChoice, true);
}

}  // namespace
