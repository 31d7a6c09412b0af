/*
 * Binds the macro tab's widgets to a MacroTab in both directions. Signals from the combo, the
 * edit, the list and the buttons call MacroTab operations, and MacroTab's signals redraw the combo
 * and the action list. m_refilling is set whenever the view itself changes the combo's entries or
 * index, so those changes are not taken for a user's choice of macro. In-place editing of the
 * action list runs through the list's begin and end callbacks. The delay column uses the list's
 * own digits-only edit box, whose accepted text goes to EditDelay; the key and action columns get
 * a drop-down laid over the cell, made in BeginCellEdit and read and released in EndCellEdit.
 */
#include "editors/MacroTabView.h"

#include "editors/CompositeControls.h"
#include "editors/CompositeIds.h"
#include "editors/MacroTab.h"
#include "model/KeyLookup.h"
#include "model/KeyName.h"
#include "skin/CComboBox4ListCtrl.h"
#include "skin/CPngButton.h"
#include "skin/CReportCtrl.h"
#include "storage/Localisation.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>

#include <functional>

using namespace CompositeId;

namespace {

constexpr int kKeyColumn = 0;
constexpr int kActionColumn = 1;
constexpr int kDelayColumn = 2;
constexpr int kKeyNumberCount = 111;  // the keys a macro row may hold, by key number
constexpr int kKeyChoiceRows = 20;
constexpr int kActionChoiceRows = 6;
// The desktop's usual grey for text that is shown but not typed.
constexpr ColourRef kGreyText = MakeColourRef(109, 109, 109);

const QString kPressText = QStringLiteral("↓");
// The release arrow starts with two spaces, which sets it apart from the press arrow in the
// column.
const QString kReleaseText = QStringLiteral("  ↑");

QString ActionText(const MacroAction& action)
{
    // Any release value other than 1 shows as a press.
    return action.release == 1 ? kReleaseText : kPressText;
}

}  // namespace

MacroTabView::MacroTabView(CompositeControls& controls, MacroTab& tab, QObject* parent)
    : QObject(parent), m_controls(controls), m_tab(tab)
{
    CReportCtrl& list = m_controls.ActionList();
    // The headers stay empty here until ApplyLanguage sets their texts.
    list.InsertColumn(kKeyColumn, QString(), CReportCtrl::kFormatLeft, 60);
    list.InsertColumn(kActionColumn, QString(), CReportCtrl::kFormatLeft, 60);
    list.InsertColumn(kDelayColumn, QString(), CReportCtrl::kFormatLeft, 68);
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.SetGridLines(true);
    list.SetEditable(true);
    // The begin callback answers 1 to let the list open its own edit box, and 0 when the view
    // handles the cell itself or refuses it.
    list.SetEditCallbacks(
        [this](CReportCtrl& edited, unsigned& extraStyle) {
            return BeginCellEdit(edited.GetEditRow(), edited.GetEditColumn(), extraStyle);
        },
        [this](CReportCtrl&, bool commit, int& result) {
            result = 0;
            return EndCellEdit(commit);
        });
    list.SetAcceptCallback([this](QLineEdit& edit, CReportCtrl& edited) {
        // The tab decides what the typed delay becomes; the cell shows that.
        m_tab.EditDelay(edited.GetEditRow(), edit.text());
        return 0;
    });
    // Three characters are enough for the largest cycle count, 255.
    m_controls.Edit(kCycles).setMaxLength(3);
    m_controls.Combo(kMacroList).lineEdit()->setMaxLength(kMaxMacroNameLength);
    Connect();
}

void MacroTabView::Connect()
{
    QComboBox& macros = m_controls.Combo(kMacroList);
    // Entries the view sets itself would otherwise call SelectMacro, which saves and reloads the
    // macro.
    connect(&macros, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_refilling)
            m_tab.SelectMacro(index);
    });
    connect(macros.lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { m_tab.TypeName(text); });
    // setText does not emit textEdited, so rewriting the edit does not call EditCycles again.
    connect(&m_controls.Edit(kCycles), &QLineEdit::textEdited, this, [this](const QString& text) {
        QLineEdit& cycles = m_controls.Edit(kCycles);
        const QString shown = m_tab.EditCycles(text);
        if (shown != text)
            cycles.setText(shown);
    });
    CReportCtrl& list = m_controls.ActionList();
    // The first selected row goes to the tab; SelectRow turns any value that names no row into -1.
    connect(&list, &QTableWidget::itemSelectionChanged, this,
            [this, &list] { m_tab.SelectRow(list.GetNextItem(CReportCtrl::kSelected, -1)); });

    // A click ends a cell edit in progress before the tab acts on the rows.
    const auto onClick = [this](int id, std::function<void()> action) {
        connect(m_controls.Button(id), &CPngButton::clicked, this, [this, action = std::move(action)] {
            // Committing first means a delay still being typed is stored before the rows are
            // moved, deleted or cleared.
            EndEdit();
            action();
        });
    };
    onClick(kMacroAdd, [this] { m_tab.AddMacro(); });
    onClick(kMacroDelete, [this] { m_tab.DeleteMacro(); });
    onClick(kRowDelete, [this] { m_tab.DeleteRow(); });
    onClick(kRowClear, [this] { m_tab.ClearRows(); });
    onClick(kRowTop, [this] { m_tab.MoveRow(MacroTab::Move::Top); });
    onClick(kRowUp, [this] { m_tab.MoveRow(MacroTab::Move::Up); });
    onClick(kRowDown, [this] { m_tab.MoveRow(MacroTab::Move::Down); });
    onClick(kRowBottom, [this] { m_tab.MoveRow(MacroTab::Move::Bottom); });

    connect(&m_tab, &MacroTab::MacrosReset, this, &MacroTabView::ShowMacros);
    connect(&m_tab, &MacroTab::MacroRenamed, this, [this](int index) {
        QComboBox& combo = m_controls.Combo(kMacroList);
        // The edit keeps the typed text and its cursor; only the entry follows it.
        const QString typed = combo.lineEdit()->text();
        const int cursor = combo.lineEdit()->cursorPosition();
        // The flag keeps any index signal caused by this rename away from SelectMacro.
        m_refilling = true;
        combo.setItemText(index, m_tab.Items().Name(index));
        combo.lineEdit()->setText(typed);
        combo.lineEdit()->setCursorPosition(cursor);
        m_refilling = false;
    });
    connect(&m_tab, &MacroTab::CurrentLoaded, this, &MacroTabView::ShowCurrent);
    connect(&m_tab, &MacroTab::RowsReset, this, &MacroTabView::ShowRows);
    connect(&m_tab, &MacroTab::RowInserted, this, &MacroTabView::InsertRow);
    connect(&m_tab, &MacroTab::RowRemoved, this, &MacroTabView::RemoveRow);
    connect(&m_tab, &MacroTab::RowMoved, this, &MacroTabView::MoveRow);
    connect(&m_tab, &MacroTab::RowChanged, this, &MacroTabView::ShowRow);
}

void MacroTabView::ApplyLanguage(int languageIndex)
{
    CReportCtrl& list = m_controls.ActionList();
    const QStringView headers[] = {u"MACRO_KEYS_TISHI", u"MACRO_ACTION_TISHI", u"MACRO_DELAY_MS"};
    // The three headers follow the column order: key, action, delay.
    for (int column = 0; column < 3; ++column)
        list.horizontalHeaderItem(column)->setText(LoadText(headers[column], languageIndex));
}

void MacroTabView::ShowMacros()
{
    QComboBox& combo = m_controls.Combo(kMacroList);
    m_refilling = true;
    // clear and addItem move the current index; the flag keeps those moves from calling
    // SelectMacro.
    combo.clear();
    for (int i = 0; i < m_tab.Items().Count(); ++i)
        combo.addItem(m_tab.Items().Name(i));
    combo.setCurrentIndex(m_tab.Items().Current());
    // With no macro current, the edit text is emptied so no old name stays shown.
    if (m_tab.Items().Current() < 0)
        combo.setEditText(QString());
    m_refilling = false;
}

void MacroTabView::ShowCurrent()
{
    QComboBox& combo = m_controls.Combo(kMacroList);
    // The combo is set only when it differs, and still under the flag, so the change is not taken
    // as the user's choice.
    if (combo.currentIndex() != m_tab.Items().Current()) {
        m_refilling = true;
        combo.setCurrentIndex(m_tab.Items().Current());
        m_refilling = false;
    }
    const bool current = m_tab.HasCurrent();
    // Without a current macro, the cycles edit keeps whatever it shows.
    if (current)
        m_controls.Edit(kCycles).setText(QString::number(m_tab.Cycles()));
    // Without a current macro, recording and every row button are disabled, since rows would have
    // nowhere to go.
    for (int id : {kRecord, kRowDelete, kRowClear, kRowTop, kRowUp, kRowDown, kRowBottom})
        m_controls.Button(id)->setEnabled(current);
}

void MacroTabView::ShowRows()
{
    CReportCtrl& list = m_controls.ActionList();
    // The list is rebuilt from the tab's rows; passing false keeps it from selecting each row as
    // it goes.
    list.DeleteAllItems();
    for (int row = 0; row < m_tab.Rows().Count(); ++row)
        InsertRow(row, false);
}

void MacroTabView::InsertRow(int row, bool recorded)
{
    CReportCtrl& list = m_controls.ActionList();
    list.InsertItem(row, QString());
    ShowRow(row);
    // The key and action are chosen from drop-downs rather than typed, so only the delay column
    // keeps the list's normal text colour.
    list.SetItemTextColour(row, kKeyColumn, kGreyText, false);
    list.SetItemTextColour(row, kActionColumn, kGreyText, false);
    // A recorded row is selected and scrolled to, so the list follows the recording as it grows.
    if (recorded) {
        SelectOnly(row);
        list.scrollToItem(list.item(row, 0));
    }
}

// Cell texts are set on the items themselves: the list's own setter would end an edit in progress.
void MacroTabView::ShowRow(int row)
{
    CReportCtrl& list = m_controls.ActionList();
    // EditDelay emits RowChanged for whatever row it was given, so rows the tab lacks, or the list
    // does not hold yet, are skipped.
    if (!m_tab.Rows().ValidRow(row) || row >= list.rowCount())
        return;
    const MacroAction& action = m_tab.Rows().Row(row);
    list.item(row, kKeyColumn)->setText(KeyName(action.key));
    list.item(row, kActionColumn)->setText(ActionText(action));
    list.item(row, kDelayColumn)->setText(QString::number(action.delay));
}

void MacroTabView::RemoveRow(int row)
{
    m_controls.ActionList().DeleteItem(row, false);
}

void MacroTabView::MoveRow(int from, int to)
{
    CReportCtrl& list = m_controls.ActionList();
    list.MoveItem(from, to);
    // The moved row stays the only selection and gets focus, so repeated Up or Down clicks keep
    // moving the same row.
    SelectOnly(to);
    list.scrollToItem(list.item(to, 0));
    list.setFocus();
}

void MacroTabView::SelectOnly(int row)
{
    CReportCtrl& list = m_controls.ActionList();
    // The selection is cleared first, so only the given row ends up selected.
    list.clearSelection();
    list.SetItemState(row, CReportCtrl::kSelected | CReportCtrl::kFocused);
}

void MacroTabView::EndEdit()
{
    m_controls.ActionList().EndEdit(true);
}

int MacroTabView::BeginCellEdit(int row, int column, unsigned& extraStyle)
{
    if (!m_tab.Rows().ValidRow(row))
        return 0;
    if (column == kDelayColumn) {
        // A recording would keep inserting rows and shifting delays under the edit, so it is
        // stopped first.
        m_tab.StopRecording();
        // Returning 1 lets the list open its own edit box, limited to digits.
        extraStyle |= CReportCtrl::kEditDigitsOnly;
        return 1;
    }
    CReportCtrl& list = m_controls.ActionList();
    const MacroAction& action = m_tab.Rows().Row(row);
    // The drop-down lives on the list's viewport and is laid over the cell by the setGeometry call
    // below.
    m_cellChoice = new CComboBox4ListCtrl(list.viewport());
    m_cellChoice->setFont(list.font());
    if (column == kKeyColumn) {
        for (int number = 0; number < kKeyNumberCount; ++number)
            m_cellChoice->addItem(KeyNameOfNumber(number));
        // A code whose key number is 111 or more selects nothing (-1), so EndCellEdit stores
        // nothing unless the user picks an entry.
        m_cellChoice->setCurrentIndex(KeyNumberOfCode(action.key) < kKeyNumberCount ? KeyNumberOfCode(action.key) : -1);
        m_cellChoice->setMaxVisibleItems(kKeyChoiceRows);
    } else {
        m_cellChoice->addItems({kPressText, kReleaseText});
        m_cellChoice->setCurrentIndex(action.release == 1 ? 1 : 0);
        m_cellChoice->setMaxVisibleItems(kActionChoiceRows);
    }
    // Kept because EndCellEdit is told only whether to commit, not which cell was edited.
    m_choiceRow = row;
    m_choiceColumn = column;
    m_cellChoice->setGeometry(list.visualRect(list.model()->index(row, column)));
    m_cellChoice->SetNotify(0, 0, 0);
    // Picking an entry ends the edit with commit, which reaches EndCellEdit through the list's end
    // callback.
    connect(m_cellChoice, &CComboBox4ListCtrl::Notify, this, [this] { m_controls.ActionList().EndEdit(true); });
    m_cellChoice->show();
    m_cellChoice->setFocus();
    m_cellChoice->showPopup();
    // Returning 0 keeps the list from opening an edit box of its own over the drop-down.
    return 0;
}

int MacroTabView::EndCellEdit(bool commit)
{
    if (m_cellChoice == nullptr)
        return 1;  // the delay's edit box, or no edit: the list ends it
    // The member is cleared before anything else, so a later EndCellEdit returns 1 rather than
    // touching this drop-down again.
    CComboBox4ListCtrl* choice = std::exchange(m_cellChoice, nullptr);
    const int chosen = choice->currentIndex();
    choice->hide();
    // deleteLater is used because this may run from the drop-down's own Notify signal.
    choice->deleteLater();
    // Example: a key drop-down left at -1 stores nothing even on commit; entry 1 of the action
    // drop-down stores a release, entry 0 a press.
    if (commit && chosen >= 0) {
        if (m_choiceColumn == kKeyColumn)
            m_tab.SetRowKey(m_choiceRow, CodeOfKeyNumber(chosen));
        else
            m_tab.SetRowRelease(m_choiceRow, chosen == 1);
    }
    return 0;
}
