/*
 * Exercises CReportCtrl, a list of rows and columns with check boxes, in-place editing, per-cell
 * colours and row moves. The ReportList fixture fills and shows a list, clicks cells or check
 * boxes through the viewport, and reads back check states and first-column texts.
 * CReportCtrlTestPeer exposes the edit box, state counts and cell colours. Tests cover the
 * single-choice and read-only check modes, and how clicks, keys, the wheel and deletions open,
 * store or drop an edit. They also cover how the accept, begin and end callbacks steer an edit,
 * and that moves keep every property of a row.
 */
#include "CReportCtrlTestPeer.h"

#include "skin/CReportCtrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// A shown list of `rows` rows and two columns, texts "r<row>c<column>".
class ReportList : public testing::Test {
protected:
    // Item data 100 + row lets the move tests check that data travels with its row; showing the
    // list gives visualRect and the clicks below laid-out cells.
    void Fill(int rows)
    {
        list.resize(400, 300);
        list.InsertColumn(0, "Name", CReportCtrl::kFormatLeft, 120);
        list.InsertColumn(1, "Value", CReportCtrl::kFormatRight, 120);
        for (int row = 0; row < rows; ++row) {
            list.InsertItem(row, QString("r%1c0").arg(row));
            list.SetItemText(row, 1, QString("r%1c1").arg(row));
            list.SetItemData(row, 100 + row);
        }
        list.show();
    }
    // Returns the centre of the cell's visual rectangle, in the viewport coordinates where the
    // clicks are sent.
    QPoint CellCentre(int row, int column) const { return list.visualRect(list.model()->index(row, column)).center(); }
    void ClickCell(int row, int column)
    {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellCentre(row, column));
    }
    // Clicks the centre of the row's check box rather than of the cell, so the click lands on the
    // box.
    void ClickBox(int row) { QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.CheckBoxRect(row).center()); }
    // One entry per row, true where the row has the checked state.
    std::vector<bool> Checks() const
    {
        std::vector<bool> checks;
        for (int row = 0; row < list.rowCount(); ++row)
            checks.push_back(list.ItemMatches(row, CReportCtrl::kChecked));
        return checks;
    }
    QStringList Column0() const
    {
        QStringList texts;
        for (int row = 0; row < list.rowCount(); ++row)
            texts << list.GetItemText(row, 0);
        return texts;
    }

    CReportCtrl list;
};

// In single-choice mode a box click checks its row, unchecks the rest, and selects and focuses
// that row alone; a click on the checked box clears it. Each of the three clicks raises
// CheckClicked, and the callback last reports row 2.
TEST_F(ReportList, SingleChoiceBoxesKeepAtMostOneRowChecked)
{
    Fill(3);
    std::vector<int> callbacks;
    list.SetCheckCallback([&](int row, CReportCtrl&) { callbacks.push_back(row); });
    list.SetCheckboxMode(CReportCtrl::kSingleChoice);
    QSignalSpy clicked(&list, &CReportCtrl::CheckClicked);
    // The box must have a size and lie inside the row's first cell, or ClickBox would miss it.
    ASSERT_FALSE(list.CheckBoxRect(0).isEmpty());
    ASSERT_TRUE(list.visualRect(list.model()->index(0, 0)).contains(list.CheckBoxRect(0)));

    ClickBox(0);
    EXPECT_EQ(Checks(), (std::vector<bool>{true, false, false}));
    ClickBox(2);
    EXPECT_EQ(Checks(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(list.ItemMatches(2, CReportCtrl::kSelected | CReportCtrl::kFocused));
    EXPECT_EQ(CReportCtrlTestPeer::GetItemCount(list, CReportCtrl::kSelected), 1);
    ClickBox(2);
    EXPECT_EQ(Checks(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(clicked.count(), 3);
    EXPECT_FALSE(callbacks.empty());
    EXPECT_EQ(callbacks.back(), 2);

    // With row 1 selected and focused, Space leaves every box unchecked in this mode.
    list.SetItemState(1, CReportCtrl::kSelected | CReportCtrl::kFocused);
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_EQ(Checks(), (std::vector<bool>{false, false, false}));
}

// Read-only boxes revert a click without calling the callback or raising the signal.
TEST_F(ReportList, ReadOnlyBoxesUndoTheClick)
{
    Fill(2);
    int callbacks = 0;
    list.SetCheckCallback([&](int, CReportCtrl&) { ++callbacks; });
    list.SetCheckboxMode(CReportCtrl::kReadOnlyCheckBoxes);
    list.SetItemState(1, CReportCtrl::kChecked);
    // The counter is reset after SetItemState, so only the clicks below are counted.
    callbacks = 0;
    QSignalSpy clicked(&list, &CReportCtrl::CheckClicked);
    ClickBox(0);
    ClickBox(1);
    EXPECT_EQ(Checks(), (std::vector<bool>{false, true}));
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(clicked.count(), 0);
}

// Setting kChecked through SetItemState obeys single choice too; in free mode rows 1 and 2 both
// stay checked. GetNextItem searches after its start row: from 1 it finds 2, and from -5 it finds
// the first checked row, 1. From 0 it finds no unchecked row among rows 1 and 2, so it returns -1.
TEST_F(ReportList, SetItemStateInSingleChoiceUnchecksTheOthers)
{
    Fill(3);
    list.SetCheckboxMode(CReportCtrl::kSingleChoice);
    list.SetItemState(0, CReportCtrl::kChecked);
    list.SetItemState(1, CReportCtrl::kChecked);
    EXPECT_EQ(Checks(), (std::vector<bool>{false, true, false}));
    list.SetCheckboxMode(CReportCtrl::kFreeCheckBoxes);
    list.SetItemState(2, CReportCtrl::kChecked);
    EXPECT_EQ(CReportCtrlTestPeer::GetItemCount(list, CReportCtrl::kChecked), 2);
    EXPECT_EQ(list.GetNextItem(CReportCtrl::kChecked, 1), 2);
    EXPECT_EQ(list.GetNextItem(CReportCtrl::kChecked, -5), 1);
    EXPECT_EQ(list.GetNextItem(CReportCtrl::kUnchecked, 0), -1);
}

// The first click only selects and focuses row 1. A second click on any cell of the selected row
// opens an edit there, here in column 0, filled with the cell text, with all of it selected and a
// limit of 100 characters.
TEST_F(ReportList, FirstClickSelectsASecondClickEditsThatCell)
{
    Fill(3);
    list.SetEditable(true);
    ClickCell(1, 1);
    EXPECT_EQ(list.GetEditRow(), -1);
    EXPECT_TRUE(list.ItemMatches(1, CReportCtrl::kSelected | CReportCtrl::kFocused));
    ClickCell(1, 0);
    EXPECT_EQ(list.GetEditRow(), 1);
    EXPECT_EQ(list.GetEditColumn(), 0);
    ASSERT_NE(CReportCtrlTestPeer::EditBox(list), nullptr);
    EXPECT_TRUE(CReportCtrlTestPeer::EditBox(list)->isVisible());
    EXPECT_EQ(CReportCtrlTestPeer::EditBox(list)->text(), "r1c0");
    EXPECT_EQ(CReportCtrlTestPeer::EditBox(list)->selectedText(), "r1c0");
    EXPECT_EQ(CReportCtrlTestPeer::EditBox(list)->maxLength(), 100);
}

// A click elsewhere while editing stores the typed text and closes the box, and the click itself
// starts no new edit; TextStored carries row 0 and column 1.
TEST_F(ReportList, AClickWhileEditingStoresTheEditAndOpensNothing)
{
    Fill(3);
    list.SetEditable(true);
    QSignalSpy stored(&list, &CReportCtrl::TextStored);
    ASSERT_TRUE(list.StartEdit(0, 1));
    CReportCtrlTestPeer::EditBox(list)->setText("typed");
    ClickCell(0, 0);
    EXPECT_EQ(list.GetItemText(0, 1), "typed");
    EXPECT_EQ(list.GetEditRow(), -1);
    EXPECT_FALSE(CReportCtrlTestPeer::EditBox(list)->isVisible());
    ASSERT_EQ(stored.count(), 1);
    EXPECT_EQ(stored.at(0).at(0).toInt(), 0);
    EXPECT_EQ(stored.at(0).at(1).toInt(), 1);
}

// Without SetEditable(true), neither repeated clicks nor StartEdit open an edit.
TEST_F(ReportList, NotEditableListsNeverOpenAnEdit)
{
    Fill(2);
    ClickCell(0, 0);
    ClickCell(0, 0);
    EXPECT_EQ(list.GetEditRow(), -1);
    EXPECT_FALSE(list.StartEdit(0, 0));
}

// One key that ends an edit, whether the accept callback allows the text, and the cell text
// expected afterwards.
struct EditKeyCase {
    const char* name;
    Qt::Key key;
    bool acceptText;
    QString expected;
};

void PrintTo(const EditKeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReportListEditKeys : public ReportList, public testing::WithParamInterface<EditKeyCase> {};

// Escape closes the edit without asking the accept callback and keeps the old text. Return asks
// the callback once, storing "new" when it returns 1 and keeping the old text when it returns 0.
TEST_P(ReportListEditKeys, EndTheEdit)
{
    const EditKeyCase& c = GetParam();
    Fill(2);
    list.SetEditable(true);
    int asked = 0;
    list.SetAcceptCallback([&](QLineEdit&, CReportCtrl&) {
        ++asked;
        return c.acceptText ? 1 : 0;
    });
    ASSERT_TRUE(list.StartEdit(1, 0));
    CReportCtrlTestPeer::EditBox(list)->setText("new");
    QTest::keyClick(CReportCtrlTestPeer::EditBox(list), c.key);
    EXPECT_EQ(list.GetItemText(1, 0), c.expected);
    EXPECT_EQ(list.GetEditRow(), -1);
    EXPECT_FALSE(CReportCtrlTestPeer::EditBox(list)->isVisible());
    EXPECT_EQ(asked, c.key == Qt::Key_Escape ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, ReportListEditKeys,
                         testing::Values(EditKeyCase{"EscapeKeepsTheOldText", Qt::Key_Escape, true, "r1c0"},
                                         EditKeyCase{"EnterStoresTheText", Qt::Key_Return, true, "new"},
                                         EditKeyCase{"EnterRejectedByTheCallback", Qt::Key_Return, false, "r1c0"}),
                         [](const testing::TestParamInfo<EditKeyCase>& info) { return std::string(info.param.name); });

// Tab sent to the edit box leaves the edit open on the same row.
TEST_F(ReportList, TabInAnEditIsSwallowed)
{
    Fill(2);
    list.SetEditable(true);
    ASSERT_TRUE(list.StartEdit(0, 0));
    QTest::keyClick(CReportCtrlTestPeer::EditBox(list), Qt::Key_Tab);
    EXPECT_EQ(list.GetEditRow(), 0);
    EXPECT_TRUE(CReportCtrlTestPeer::EditBox(list)->isVisible());
}

// The callback may rewrite the edit's text before it is stored. EndEdit(true) returns 1 when "abc"
// is stored as "ABC", and 0 when a fresh edit is ended with the stored text untouched.
TEST_F(ReportList, AcceptCallbackMayChangeTheText)
{
    Fill(1);
    list.SetEditable(true);
    list.SetAcceptCallback([](QLineEdit& edit, CReportCtrl&) {
        edit.setText(edit.text().toUpper());
        return 1;
    });
    ASSERT_TRUE(list.StartEdit(0, 1));
    CReportCtrlTestPeer::EditBox(list)->setText("abc");
    EXPECT_EQ(list.EndEdit(true), 1);
    EXPECT_EQ(list.GetItemText(0, 1), "ABC");
    ASSERT_TRUE(list.StartEdit(0, 1));
    EXPECT_EQ(list.EndEdit(true), 0) << "an unchanged text is no change";
}

// A begin callback returning 0 leaves the edit open at row 1 with no visible box. EndEdit(true)
// then calls the end callback, whose return of 0 with result set to 7 makes EndEdit return 7 and
// close the edit.
TEST_F(ReportList, BeginCallbackCanTakeTheEditOver)
{
    Fill(2);
    list.SetEditable(true);
    int ended = 0;
    list.SetEditCallbacks([](CReportCtrl&, unsigned&) { return 0; },
                          [&](CReportCtrl& l, bool, int& result) {
                              if (l.GetEditRow() < 0)
                                  return 1;
                              ++ended;
                              result = 7;
                              return 0;
                          });
    ASSERT_TRUE(list.StartEdit(1, 1));
    EXPECT_EQ(list.GetEditRow(), 1);
    EXPECT_TRUE(CReportCtrlTestPeer::EditBox(list) == nullptr || !CReportCtrlTestPeer::EditBox(list)->isVisible());
    EXPECT_EQ(list.EndEdit(true), 7);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(list.GetEditRow(), -1);
}

// The begin callback adds kEditDigitsOnly to the extra flags and returns 1 to keep the normal box,
// which then drops the typed letter from "4a2".
TEST_F(ReportList, DigitsOnlyEditRefusesLetters)
{
    Fill(1);
    list.SetEditable(true);
    list.SetEditCallbacks(
        [](CReportCtrl&, unsigned& extra) {
            extra |= CReportCtrl::kEditDigitsOnly;
            return 1;
        },
        nullptr);
    ASSERT_TRUE(list.StartEdit(0, 1));
    CReportCtrlTestPeer::EditBox(list)->clear();
    QTest::keyClicks(CReportCtrlTestPeer::EditBox(list), "4a2");
    EXPECT_EQ(CReportCtrlTestPeer::EditBox(list)->text(), "42");
}

// Deleting the row under edit drops the typed text without raising TextStored. The row that
// followed it, old row 2 now at index 1, becomes selected.
TEST_F(ReportList, DeletingTheRowBeingEditedDiscardsTheEdit)
{
    Fill(3);
    list.SetEditable(true);
    QSignalSpy stored(&list, &CReportCtrl::TextStored);
    ASSERT_TRUE(list.StartEdit(1, 0));
    CReportCtrlTestPeer::EditBox(list)->setText("lost");
    EXPECT_TRUE(list.DeleteItem(1, true));
    EXPECT_EQ(stored.count(), 0);
    EXPECT_EQ(Column0(), (QStringList{"r0c0", "r2c0"}));
    EXPECT_TRUE(list.ItemMatches(1, CReportCtrl::kSelected)) << "the row after the deleted one is selected";
}

// Deleting another row first stores the pending "kept" into row 0.
TEST_F(ReportList, DeletingAnotherRowStoresTheEditFirst)
{
    Fill(3);
    list.SetEditable(true);
    ASSERT_TRUE(list.StartEdit(0, 0));
    CReportCtrlTestPeer::EditBox(list)->setText("kept");
    EXPECT_TRUE(list.DeleteItem(2, false));
    EXPECT_EQ(Column0(), (QStringList{"kept", "r1c0"}));
}

// Moves row to target; result is the row's new index or -1, and order lists the expected
// first-column texts afterwards.
struct MoveCase {
    const char* name;
    int row;
    int target;
    int result;
    QStringList order;
};

void PrintTo(const MoveCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReportListMoves : public ReportList, public testing::WithParamInterface<MoveCase> {};

// Column 1 of each row gets its own red level, row times 10, and the moved row is checked,
// selected and focused. Afterwards its text, data, colour and state can be traced to the new
// index, where exactly one row may be checked.
TEST_P(ReportListMoves, KeepTextsDataColoursAndState)
{
    const MoveCase& c = GetParam();
    Fill(4);
    list.SetCheckboxMode(CReportCtrl::kFreeCheckBoxes);
    for (int row = 0; row < 4; ++row)
        CReportCtrlTestPeer::SetItemBkColour(list, row, 1, MakeColourRef(row * 10, 0, 0), false);
    // The InvalidRow case has no row to mark.
    if (c.row >= 0 && c.row < 4)
        list.SetItemState(c.row, CReportCtrl::kChecked | CReportCtrl::kSelected | CReportCtrl::kFocused);
    EXPECT_EQ(list.MoveItem(c.row, c.target), c.result);
    EXPECT_EQ(Column0(), c.order);
    if (c.result < 0)
        return;
    const int original = c.row;
    EXPECT_EQ(list.GetItemText(c.result, 1), QString("r%1c1").arg(original));
    EXPECT_EQ(list.GetItemData(c.result), 100 + original);
    EXPECT_EQ(CReportCtrlTestPeer::ItemBkColour(list, c.result, 1), QColor(original * 10, 0, 0));
    EXPECT_TRUE(list.ItemMatches(c.result, CReportCtrl::kChecked | CReportCtrl::kSelected | CReportCtrl::kFocused));
    EXPECT_EQ(CReportCtrlTestPeer::GetItemCount(list, CReportCtrl::kChecked), 1);
}

// A target of -1 or 0x7FFFFFFF acts as the top or the bottom: row 3 sent to -1 lands at 0, and row
// 0 sent to 0x7FFFFFFF lands at 3. A row already at that end stays put, and row 1 sent to 2 lands
// at 2. Row 4 of four rows returns -1 and changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Moves, ReportListMoves,
    testing::Values(MoveCase{"FirstRowUpStays", 0, -1, 0, {"r0c0", "r1c0", "r2c0", "r3c0"}},
                    MoveCase{"LastRowDownStays", 3, 0x7FFFFFFF, 3, {"r0c0", "r1c0", "r2c0", "r3c0"}},
                    MoveCase{"LastRowToTop", 3, -1, 0, {"r3c0", "r0c0", "r1c0", "r2c0"}},
                    MoveCase{"FirstRowToBottom", 0, 0x7FFFFFFF, 3, {"r1c0", "r2c0", "r3c0", "r0c0"}},
                    MoveCase{"DownByOne", 1, 2, 2, {"r0c0", "r2c0", "r1c0", "r3c0"}},
                    MoveCase{"InvalidRow", 4, 0, -1, {"r0c0", "r1c0", "r2c0", "r3c0"}}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// Row -1 colours a whole column and column -1 a whole row, while other cells keep the palette's
// Base and Text colours. kDefaultColour with -1, -1 resets every background, and a column inserted
// later starts with the default background and empty texts.
TEST_F(ReportList, ColoursForWholeRowsColumnsAndBackToDefault)
{
    Fill(2);
    CReportCtrlTestPeer::SetItemBkColour(list, -1, 1, MakeColourRef(0, 0, 255), false);
    list.SetItemTextColour(1, -1, MakeColourRef(0, 255, 0), false);
    EXPECT_EQ(CReportCtrlTestPeer::ItemBkColour(list, 0, 1), QColor(Qt::blue));
    EXPECT_EQ(CReportCtrlTestPeer::ItemBkColour(list, 1, 1), QColor(Qt::blue));
    EXPECT_EQ(CReportCtrlTestPeer::ItemBkColour(list, 0, 0), list.palette().color(QPalette::Base));
    EXPECT_EQ(CReportCtrlTestPeer::ItemTextColour(list, 1, 0), QColor(Qt::green));
    EXPECT_EQ(CReportCtrlTestPeer::ItemTextColour(list, 0, 0), list.palette().color(QPalette::Text));
    CReportCtrlTestPeer::SetItemBkColour(list, -1, -1, CReportCtrl::kDefaultColour, true);
    EXPECT_EQ(CReportCtrlTestPeer::ItemBkColour(list, 0, 1), list.palette().color(QPalette::Base));
    list.InsertColumn(2, "New", CReportCtrl::kFormatCentre, 50);
    EXPECT_EQ(CReportCtrlTestPeer::ItemBkColour(list, 1, 2), list.palette().color(QPalette::Base));
    EXPECT_EQ(list.GetItemText(1, 2), "");
}

// Forty rows let the list scroll. One downward wheel notch, an angle delta of -120, sent while
// editing closes the edit without storing "dropped" and leaves the scroll bar where it was.
TEST_F(ReportList, WheelWhileEditingEndsTheEditUnsaved)
{
    Fill(40);
    list.SetEditable(true);
    ASSERT_TRUE(list.StartEdit(0, 0));
    CReportCtrlTestPeer::EditBox(list)->setText("dropped");
    const int scroll = list.verticalScrollBar()->value();
    QWheelEvent wheel(QPointF(10, 10), list.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list.viewport(), &wheel);
    EXPECT_EQ(list.GetEditRow(), -1);
    EXPECT_EQ(list.GetItemText(0, 0), "r0c0");
    EXPECT_EQ(list.verticalScrollBar()->value(), scroll);
}

}  // namespace
