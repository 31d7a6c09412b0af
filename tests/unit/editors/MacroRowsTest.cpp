// The action rows of the macro being edited: the typed delays, the recorder's row shift, the row limit and
// the moves.
#include "editors/MacroActionRows.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr KeyCode kA = 0x1E;
constexpr KeyCode kB = 0x30;

// A row of the macro: the delay, the key, and the release flag, where 1 means up and 0 means down.
MacroAction Action(uint32_t delay, KeyCode key, uint16_t release)
{
    return {delay, key, release};
}

std::vector<uint32_t> Delays(const MacroActionRows& rows)
{
    std::vector<uint32_t> delays;
    for (const MacroAction& action : rows.Rows())
        delays.push_back(action.delay);
    return delays;
}

TEST(MacroRowsTest, TypedDelayIsCappedAndCutToTensOrKeptWhenEmpty)
{
    struct Case {
        const char* typed;
        uint32_t stored;
        bool tooLong;
    } const cases[] = {
        {"12345", 12340, false},
        {"50000", 40000, true},
        {"40000", 40000, false},
        {"40001", 40000, true},
        {"7", 0, false},
        {"", 500, false},
        {"99999999999999999999999", 40000, true},
    };
    for (const Case& c : cases) {
        MacroActionRows rows;
        ASSERT_EQ(rows.Insert(Action(500, kA, 0), false, -1), 0);
        const MacroActionRows::DelayEdit edit = rows.EditDelay(0, QString::fromLatin1(c.typed));
        EXPECT_EQ(rows.Row(0).delay, c.stored) << c.typed;
        EXPECT_EQ(edit.tooLong, c.tooLong) << c.typed;
        // stored is true exactly when something was typed.
        EXPECT_EQ(edit.stored, *c.typed != '\0') << c.typed;
    }
}

// A down at the start, A up 300 ms later, B down 200 ms after that: every row holds the pause after it.
TEST(MacroRowsTest, RecordedRowsShiftTheirDelaysOneRowBack)
{
    MacroActionRows rows;
    int selected = -1;
    // Each returned row index becomes the selection, so the next recording goes right after it.
    // The first delay, 1234, is dropped, and each later one moves onto the row before it.
    for (const MacroAction& recorded : {Action(1234, kA, 0), Action(300, kA, 1), Action(200, kB, 0)})
        selected = rows.Insert(recorded, true, selected);
    EXPECT_EQ(Delays(rows), (std::vector<uint32_t>{300, 200, 0}));
    EXPECT_EQ(rows.Row(1).release, 1);
}

TEST(MacroRowsTest, RecordingGoesRightAfterTheSelectedRowAndLoadingAppends)
{
    MacroActionRows rows;
    ASSERT_EQ(rows.Insert(Action(10, kA, 0), false, -1), 0);
    ASSERT_EQ(rows.Insert(Action(20, kA, 1), false, 0), 1) << "loading ignores the selection";
    EXPECT_EQ(rows.Row(1).delay, 20u);
    // Recording with row 0 selected inserts at 1. Row 0 takes the recorded 50, the new row takes
    // row 0's old 10, and the loaded row keeps 20.
    EXPECT_EQ(rows.Insert(Action(50, kB, 5), true, 0), 1);
    EXPECT_EQ(Delays(rows), (std::vector<uint32_t>{50, 10, 20}));
    EXPECT_EQ(rows.Row(1).release, 0) << "a release other than 0 or 1 is a press";
}

TEST(MacroRowsTest, TheTwoThousandAndFirstRowIsNotAdded)
{
    MacroActionRows rows;
    for (int i = 0; i < kMaxMacroActions; ++i)
        ASSERT_EQ(rows.Insert(Action(0, kA, 0), false, -1), i);
    // Past the limit, Insert returns -1 both when loading and when recording.
    EXPECT_EQ(rows.Insert(Action(0, kB, 0), false, -1), -1);
    EXPECT_EQ(rows.Insert(Action(0, kB, 0), true, 3), -1);
    EXPECT_EQ(rows.Count(), kMaxMacroActions);
}

TEST(MacroRowsTest, MovesClampToTheListAndCarryTheRowsDelay)
{
    struct Case {
        int row;
        int target;
        int moved;  // -1: nothing moved
        std::vector<uint32_t> after;
    } const cases[] = {
        {2, 0, 0, {3, 1, 2, 4}},   {2, 1, 1, {1, 3, 2, 4}},  {1, 9, 3, {1, 3, 4, 2}},
        {0, -1, -1, {1, 2, 3, 4}}, {3, 3, -1, {1, 2, 3, 4}}, {7, 0, -1, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        MacroActionRows rows;
        for (uint32_t delay : {1u, 2u, 3u, 4u})
            ASSERT_GE(rows.Insert(Action(delay, kA, 0), false, -1), 0);
        EXPECT_EQ(rows.Move(c.row, c.target), c.moved) << c.row << " to " << c.target;
        EXPECT_EQ(Delays(rows), c.after) << c.row << " to " << c.target;
    }
}

TEST(MacroRowsTest, LoadAndSaveKeepTheRecordsOtherFields)
{
    // Allocated on the heap, the record carrying its full action array.
    auto record = std::make_unique<MacroRecord>();
    record->id = 7;
    record->cycles = 3;
    record->count = 2;
    record->actions[0] = Action(40, kA, 0);
    record->actions[1] = Action(0, kA, 2);
    MacroActionRows rows;
    rows.Load(*record);
    ASSERT_EQ(rows.Count(), 2);
    // Load reads count rows, two here, and turns release 2 into 0.
    EXPECT_EQ(rows.Row(1).release, 0);
    ASSERT_EQ(rows.Insert(Action(5, kB, 1), false, -1), 2);
    // SaveInto writes the three rows and their count while id and cycles stay as they were.
    rows.SaveInto(*record);
    EXPECT_EQ(record->count, 3);
    EXPECT_EQ(record->actions[2].key, kB);
    EXPECT_EQ(record->id, 7);
    EXPECT_EQ(record->cycles, 3);
}

}  // namespace
