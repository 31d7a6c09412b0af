// The macro tab's operations with their questions and messages, against an edit model of its own.
#include "MacroTabTestPeer.h"
#include "ScriptedPrompts.h"

#include "editors/MacroTab.h"
#include "model/Models.h"
#include "storage/Localisation.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr KeyCode kA = 0x1E;

// models and prompts are declared before tab, so both exist when tab is built on them.
class MacroTabTest : public testing::Test {
protected:
    void SetUp() override { SetLanguageFolder(QStringLiteral(TESSEL_BIN_DIR)); }
    void TearDown() override { SetLanguageFolder(QString()); }

    // One stored macro, id 1, that the first key of profile 0 plays when `played`.
    void StoreMacro(bool played)
    {
        MacroRecord& record = models->edit.macros.records.emplace_back();
        SetMacroName(record, u"Stored");
        record.id = 1;
        record.cycles = 2;
        if (played)
            models->edit.keyImage.Bank(0)[0x1E] = KeyAction{kActionMacro, 1, 1, 0, 0};
    }
    // Every prompt the tab has shown so far, in order.
    std::vector<ScriptedPrompts::Shown> Shown() const { return prompts.ShownPrompts(); }

    std::unique_ptr<Models> models = std::make_unique<Models>();
    ScriptedPrompts prompts;
    MacroTab tab{*models, prompts};
};

TEST_F(MacroTabTest, DeletingAMacroKeysPlayAsksFirstAndNoKeepsIt)
{
    StoreMacro(true);
    tab.Open();
    tab.SelectMacro(0);
    // The played macro makes the tab ask first. With no answer queued, the question counts as No
    // and the macro stays.
    tab.DeleteMacro();
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].text, LoadText(u"MACRO_DELETE_CONFIRM_OF_KEYS"));
    EXPECT_EQ(tab.Items().Count(), 1);
    prompts.QueueYesNo(true);
    tab.DeleteMacro();
    EXPECT_EQ(tab.Items().Count(), 0);
    // The tab's own list lost the macro, but the model's list is left as it was.
    EXPECT_EQ(models->edit.macros.Count(), 1) << "the model changes only at the editor's apply";
}

TEST_F(MacroTabTest, NewMacroGoesWithoutAQuestion)
{
    StoreMacro(true);
    tab.Open();
    // The new macro is current at index 1 and plays on no key, so deleting it asks nothing and the
    // selection goes back to 0.
    tab.AddMacro();
    ASSERT_EQ(tab.Items().Current(), 1);
    tab.DeleteMacro();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(tab.Items().Current(), 0);
}

TEST_F(MacroTabTest, HundredthAddShowsTheLimit)
{
    tab.Open();
    for (int i = 0; i < kMaxMacros; ++i)
        tab.AddMacro();
    EXPECT_TRUE(Shown().empty());
    tab.AddMacro();
    ASSERT_EQ(Shown().size(), 1u);
    // Only the add past the limit shows a message, formatted with 100.
    EXPECT_EQ(Shown()[0].text, FormatText(LoadText(u"MACRO_ERR_MAX"), 100));
    EXPECT_EQ(tab.Items().Count(), kMaxMacros);
}

TEST_F(MacroTabTest, CyclesStayWithinOneTo255)
{
    tab.Open();
    tab.AddMacro();
    // Typed cycles below 1, above 255 or not a number show the nearest allowed value, and empty or
    // unreadable text shows 1.
    const std::pair<const char*, const char*> cases[] = {{"0", "1"}, {"300", "255"}, {"abc", "1"},
                                                         {"", "1"},  {"12", "12"},   {"255", "255"}};
    for (const auto& [typed, shown] : cases) {
        EXPECT_EQ(tab.EditCycles(QString::fromLatin1(typed)), QString::fromLatin1(shown)) << typed;
        EXPECT_EQ(tab.Cycles(), QString::fromLatin1(shown).toInt()) << typed;
    }
    // The last value, 255, reaches the record when the macro is saved.
    tab.SaveCurrentMacro();
    EXPECT_EQ(tab.Records()[0].cycles, 255);
}

TEST_F(MacroTabTest, TypingIntoAnEmptyListCreatesAMacroAndLaterRenamesIt)
{
    tab.Open();
    QSignalSpy edited(&tab, &MacroTab::Edited);
    tab.TypeName(QStringLiteral("J"));
    ASSERT_EQ(tab.Items().Count(), 1);
    tab.TypeName(QStringLiteral("Jump"));
    EXPECT_EQ(tab.Items().Count(), 1);
    EXPECT_EQ(tab.Items().Name(0), QStringLiteral("Jump"));
    // The first typed name creates the macro and the second renames it, and each emits Edited
    // once.
    EXPECT_EQ(edited.count(), 2);
}

TEST_F(MacroTabTest, SelectingAnotherMacroSavesTheRowsOfTheCurrentOne)
{
    StoreMacro(false);
    tab.Open();
    tab.SelectMacro(0);
    EXPECT_EQ(tab.Cycles(), 2);
    tab.AddMacro();  // saves macro 0, then makes the new one current
    ASSERT_TRUE(tab.InsertActionRow({50, kA, 0}, false));
    tab.SelectMacro(0);
    // Macro 0 never had rows; the row typed into the new macro was saved when the selection moved
    // away and comes back with it.
    EXPECT_EQ(tab.Rows().Count(), 0);
    tab.SelectMacro(1);
    ASSERT_EQ(tab.Rows().Count(), 1);
    EXPECT_EQ(tab.Rows().Row(0).delay, 50u);
}

TEST_F(MacroTabTest, RowsNeedACurrentMacroAndAClearIsAsked)
{
    tab.Open();
    // With no current macro, a row has nowhere to go.
    EXPECT_FALSE(tab.InsertActionRow({0, kA, 0}, true));
    tab.AddMacro();
    ASSERT_TRUE(tab.InsertActionRow({0, kA, 0}, true));
    EXPECT_EQ(MacroTabTestPeer::SelectedRow(tab), 0) << "a recorded row is selected";
    tab.ClearRows();
    // The first clear gets no queued answer, so the row stays; the queued Yes lets the second
    // clear go through.
    EXPECT_EQ(tab.Rows().Count(), 1) << "the question defaults to No";
    prompts.QueueYesNo(true);
    tab.ClearRows();
    EXPECT_EQ(tab.Rows().Count(), 0);
    EXPECT_EQ(Shown().back().text, LoadText(u"MACRO_ACTION_CLEAR_CONFIRM"));
}

TEST_F(MacroTabTest, ATooLongDelayIsToldOnce)
{
    tab.Open();
    tab.AddMacro();
    ASSERT_TRUE(tab.InsertActionRow({10, kA, 0}, false));
    // 50000 is stored as the cap of 40000, and one message names that cap.
    tab.EditDelay(0, QStringLiteral("50000"));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].text, FormatText(LoadText(u"MACRO_ACTION_ERR_DELAY_MAX"), 40000));
    EXPECT_EQ(tab.Rows().Row(0).delay, 40000u);
}

}  // namespace
