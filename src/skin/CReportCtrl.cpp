/*
 * A table widget run as a report list with an index-based interface. Rows and columns are added,
 * moved and removed by index, and every cell always holds an item. Column 0 of each row carries
 * its check state and a 64-bit data value, and row states are read and changed through bit flags.
 * In-place editing uses one lazily made line edit laid over the cell; m_editRow and m_editColumn
 * are -1 when no edit is open. Most changes first call EndEdit, so an open edit is stored or
 * dropped before rows shift, and owner callbacks can take over an edit's start and end, vet typed
 * text and hear of check changes.
 */
#include "CReportCtrl.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QScrollBar>

#include <algorithm>

CReportCtrl::CReportCtrl(QWidget* parent) : QTableWidget(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Qt's own editors stay off; editing goes through StartEdit and its line edit.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setWordWrap(false);
    setShowGrid(false);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Lets the filter end an open edit when the scroll bar is pressed or wheeled.
    verticalScrollBar()->installEventFilter(this);
}

// Every cell has an item, so texts and colours can be set on any of them.
void CReportCtrl::EnsureItems(int row)
{
    for (int column = 0; column < columnCount(); ++column) {
        if (item(row, column) != nullptr)
            continue;
        auto* cell = new QTableWidgetItem;
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // A box appears only in column 0, and only while some check-box mode is on.
        if (column == 0 && m_checkMode != kNoCheckBoxes)
            cell->setData(Qt::CheckStateRole, Qt::Unchecked);
        setItem(row, column, cell);
    }
}

int CReportCtrl::InsertColumn(int index, const QString& title, int format, int width)
{
    EndEdit(true);
    if (index < 0)
        return -1;
    // An index past the end appends: index 10 with 3 columns inserts at 3. The return value is the
    // index actually used.
    index = std::min(index, columnCount());
    insertColumn(index);
    auto* header = new QTableWidgetItem(title);
    // Any format other than right or centre aligns left.
    const Qt::Alignment align = format == kFormatRight    ? Qt::AlignRight
                                : format == kFormatCentre ? Qt::AlignHCenter
                                                          : Qt::AlignLeft;
    header->setTextAlignment(align | Qt::AlignVCenter);
    setHorizontalHeaderItem(index, header);
    setColumnWidth(index, width);
    // Fills the new column's cells in every existing row.
    for (int row = 0; row < rowCount(); ++row)
        EnsureItems(row);
    return index;
}

int CReportCtrl::InsertItem(int index, const QString& text)
{
    EndEdit(true);
    if (index < 0)
        return -1;
    index = std::min(index, rowCount());
    insertRow(index);
    EnsureItems(index);
    // With no columns yet, the row has no items and the text is dropped.
    if (columnCount() > 0)
        item(index, 0)->setText(text);
    return index;
}

bool CReportCtrl::SetItemText(int row, int column, const QString& text)
{
    EndEdit(true);
    if (!ValidRow(row) || column < 0 || column >= columnCount())
        return false;
    item(row, column)->setText(text);
    return true;
}

QString CReportCtrl::GetItemText(int row, int column) const
{
    // An out-of-range column also ends in an empty string, because item returns null for it.
    const QTableWidgetItem* cell = ValidRow(row) ? item(row, column) : nullptr;
    return cell != nullptr ? cell->text() : QString();
}

qint64 CReportCtrl::GetItemData(int row) const
{
    const QTableWidgetItem* cell = ValidRow(row) ? item(row, 0) : nullptr;
    // A missing row and a stored 0 both read as 0.
    return cell != nullptr ? cell->data(Qt::UserRole).toLongLong() : 0;
}

bool CReportCtrl::SetItemData(int row, qint64 value)
{
    QTableWidgetItem* cell = ValidRow(row) ? item(row, 0) : nullptr;
    if (cell == nullptr)
        return false;
    cell->setData(Qt::UserRole, value);
    return true;
}

bool CReportCtrl::IsChecked(int row) const
{
    // There is no row check here: an out-of-range row has no item and reads as unchecked.
    const QTableWidgetItem* cell = item(row, 0);
    return cell != nullptr && cell->data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

void CReportCtrl::SetCheckRaw(int row, bool checked)
{
    if (QTableWidgetItem* cell = item(row, 0))
        cell->setData(Qt::CheckStateRole, checked ? Qt::Checked : Qt::Unchecked);
}

bool CReportCtrl::ItemMatches(int row, unsigned flags) const
{
    if (!ValidRow(row))
        return false;
    const bool selected = selectionModel()->isRowSelected(row, QModelIndex());
    const bool focused = currentIndex().isValid() && currentIndex().row() == row;
    const bool checked = IsChecked(row);
    // All requested bits must hold. kAny adds none of these tests, so kAny matches every valid
    // row, while kSelected | kUnselected matches none.
    return (!(flags & kSelected) || selected) && (!(flags & kUnselected) || !selected) &&
           (!(flags & kChecked) || checked) && (!(flags & kUnchecked) || !checked) &&
           (!(flags & kFocused) || focused) && (!(flags & kUnfocused) || !focused);
}

int CReportCtrl::GetItemCount(unsigned flags) const
{
    int count = 0;
    for (int row = 0; row < rowCount(); ++row)
        count += ItemMatches(row, flags) ? 1 : 0;
    return count;
}

int CReportCtrl::GetNextItem(unsigned flags, int after) const
{
    // An after of -1, or anything lower, starts the search at row 0.
    for (int row = std::max(after + 1, 0); row < rowCount(); ++row)
        if (ItemMatches(row, flags))
            return row;
    return -1;
}

bool CReportCtrl::SetItemState(int row, unsigned actions)
{
    if (!ValidRow(row))
        return false;
    const QModelIndex index = model()->index(row, 0);
    // Selection acts on the whole row; focusing uses NoUpdate, so the selection is left as it is.
    if (actions & kSelected)
        selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (actions & kUnselected)
        selectionModel()->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    if (actions & kFocused)
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    if ((actions & kUnfocused) && currentIndex().row() == row)
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    // The selection and focus actions above are already applied when check actions are refused
    // here.
    if ((actions & (kChecked | kUnchecked)) && m_checkMode == kNoCheckBoxes)
        return false;
    if (actions & kChecked) {
        // Other rows are cleared without a callback; only the row checked here reports. Read-only
        // mode does not stop checking from code.
        if (m_checkMode == kSingleChoice)
            for (int other = 0; other < rowCount(); ++other)
                if (other != row)
                    SetCheckRaw(other, false);
        SetCheckRaw(row, true);
        if (m_checkChanged)
            m_checkChanged(row, *this);
    }
    if (actions & kUnchecked) {
        SetCheckRaw(row, false);
        if (m_checkChanged)
            m_checkChanged(row, *this);
    }
    return true;
}

bool CReportCtrl::DeleteItem(int row, bool selectNeighbour)
{
    if (!ValidRow(row))
        return false;
    // An edit in the row that goes away is dropped; one elsewhere is stored first.
    EndEdit(m_editRow != row);
    // The neighbour is added to the selection. With 5 rows, deleting row 4 selects row 3, and
    // deleting row 2 selects row 3, which becomes row 2 after removal. A lone row leaves nothing
    // to select.
    if (selectNeighbour && rowCount() > 1)
        SetItemState(row == rowCount() - 1 ? row - 1 : row + 1, kSelected);
    removeRow(row);
    return true;
}

void CReportCtrl::DeleteAllItems()
{
    EndEdit(false);
    // Columns and headers stay; only the rows go.
    setRowCount(0);
}

int CReportCtrl::MoveItem(int row, int target)
{
    EndEdit(true);
    if (!ValidRow(row))
        return -1;
    // The target clamps to the last row, so 99 in a 5-row list moves to 4. Moving row 1 to 3 puts
    // it at index 3, after the rows between it and the target slide up.
    target = std::clamp(target, 0, rowCount() - 1);
    if (target == row)
        return row;
    const bool selected = ItemMatches(row, kSelected);
    const bool focused = ItemMatches(row, kFocused);
    QList<QTableWidgetItem*> cells;
    // takeItem detaches each cell so that removeRow does not delete it. The items, with their
    // texts, data, colours and check state, are put back in the new row.
    for (int column = 0; column < columnCount(); ++column)
        cells.append(takeItem(row, column));
    removeRow(row);
    insertRow(target);
    for (int column = 0; column < columnCount(); ++column)
        setItem(target, column, cells[column]);
    // Selection and focus are applied again, since the inserted row starts with neither.
    if (selected)
        SetItemState(target, kSelected);
    if (focused)
        SetItemState(target, kFocused);
    return target;
}

void CReportCtrl::SetItemTextColour(int row, int column, ColourRef colour, bool redraw)
{
    // -1 for row or column means all of them: row -1 with column 2 colours the whole of column 2.
    // kDefaultColour removes the colour so the palette applies. Because every cell has an item,
    // item is not null for a valid row and column.
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if ((row == -1 || row == r) && (column == -1 || column == c))
                item(r, c)->setData(Qt::ForegroundRole,
                                    colour == kDefaultColour ? QVariant() : QVariant(QBrush(ToQColor(colour))));
    if (redraw)
        viewport()->repaint();
}

void CReportCtrl::SetItemBkColour(int row, int column, ColourRef colour, bool redraw)
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if ((row == -1 || row == r) && (column == -1 || column == c))
                item(r, c)->setData(Qt::BackgroundRole,
                                    colour == kDefaultColour ? QVariant() : QVariant(QBrush(ToQColor(colour))));
    if (redraw)
        viewport()->repaint();
}

QColor CReportCtrl::ItemTextColour(int row, int column) const
{
    const QTableWidgetItem* cell = ValidRow(row) ? item(row, column) : nullptr;
    const QVariant brush = cell != nullptr ? cell->data(Qt::ForegroundRole) : QVariant();
    // Cells without an explicit colour report the palette's text colour, just as the background
    // getter below reports the base colour.
    return brush.isValid() ? brush.value<QBrush>().color() : palette().color(QPalette::Text);
}

QColor CReportCtrl::ItemBkColour(int row, int column) const
{
    const QTableWidgetItem* cell = ValidRow(row) ? item(row, column) : nullptr;
    const QVariant brush = cell != nullptr ? cell->data(Qt::BackgroundRole) : QVariant();
    return brush.isValid() ? brush.value<QBrush>().color() : palette().color(QPalette::Base);
}

void CReportCtrl::SetEditable(bool on)
{
    if (!on)
        EndEdit(true);
    m_editable = on;
}

void CReportCtrl::SetCheckboxMode(int mode)
{
    // Out-of-range modes clamp: 7 becomes read-only and -2 becomes none.
    m_checkMode = std::clamp(mode, kNoCheckBoxes, kReadOnlyCheckBoxes);
    EndEdit(true);
    for (int row = 0; row < rowCount(); ++row) {
        QTableWidgetItem* cell = item(row, 0);
        if (cell == nullptr)
            continue;
        // None removes the box and single choice clears every check. The other two modes keep
        // existing checks and give unchecked boxes where there were none.
        if (m_checkMode == kNoCheckBoxes)
            cell->setData(Qt::CheckStateRole, QVariant());
        else if (m_checkMode == kSingleChoice || !cell->data(Qt::CheckStateRole).isValid())
            cell->setData(Qt::CheckStateRole, Qt::Unchecked);
    }
}

void CReportCtrl::SetHeaderClickable(bool on)
{
    horizontalHeader()->setSectionsClickable(on);
}

void CReportCtrl::SetEditCallbacks(BeginEditFn begin, EndEditFn end)
{
    m_beginEdit = std::move(begin);
    m_endEdit = std::move(end);
}

QRect CReportCtrl::CheckBoxRect(int row) const
{
    if (!ValidRow(row) || m_checkMode == kNoCheckBoxes || columnCount() == 0)
        return {};
    const QModelIndex index = model()->index(row, 0);
    // Mirrors the option the item view draws with, so the style places the indicator where it is
    // painted.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option.index = index;
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = GetItemText(row, 0);
    option.checkState = IsChecked(row) ? Qt::Checked : Qt::Unchecked;
    return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
}

void CReportCtrl::SelectOnly(int row)
{
    clearSelection();
    SetItemState(row, kSelected | kFocused);
}

void CReportCtrl::Click(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    const int row = index.isValid() ? index.row() : -1;
    const int column = index.isValid() ? index.column() : -1;
    const bool left = event->button() == Qt::LeftButton;
    const bool wasEditing = m_editRow >= 0;
    // Both are taken before EndEdit and the base press change the edit and the selection, so a
    // click on an already selected, focused row can still be recognised.
    const bool wasSelectedFocused = left && row >= 0 && ItemMatches(row, kSelected | kFocused);
    EndEdit(true);

    // The hit test also runs before the base handler.
    const bool onBox = left && row >= 0 && column == 0 && CheckBoxRect(row).contains(at);
    QTableWidget::mousePressEvent(event);
    if (onBox) {
        const bool nowChecked = !IsChecked(row);
        // A read-only box leaves the click to the base handler alone: no toggle, no reselect and
        // no signal.
        if (m_checkMode == kReadOnlyCheckBoxes)
            return;
        SetCheckRaw(row, nowChecked);
        if (m_checkMode == kSingleChoice && nowChecked) {
            // Every checked row, the clicked one included, is unchecked through SetItemState with
            // one callback each. The clicked row is then checked again, with one more callback.
            for (int other = 0; other < rowCount(); ++other)
                if (IsChecked(other))
                    SetItemState(other, kUnchecked);
            SetItemState(row, kChecked);
        } else if (m_checkChanged) {
            m_checkChanged(row, *this);
        }
        SelectOnly(row);
        emit CheckClicked(row, event->button());
        return;
    }
    // The first click on a row selects it; a further click on one of its cells edits that cell.
    if (left && m_editable && !wasEditing && wasSelectedFocused)
        StartEdit(row, column);
}

void CReportCtrl::mousePressEvent(QMouseEvent* event)
{
    Click(event);
}

void CReportCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click goes the same way, so it can toggle a box again or open an edit on a row that
    // its first press selected.
    Click(event);
}

void CReportCtrl::keyPressEvent(QKeyEvent* event)
{
    // A check box never toggles from the keyboard.
    if (event->key() == Qt::Key_Space && m_editRow < 0)
        return event->accept();
    QTableWidget::keyPressEvent(event);
}

void CReportCtrl::wheelEvent(QWheelEvent* event)
{
    // Scrolling would leave the edit box over the wrong cell: the edit ends unsaved and the scroll is dropped.
    if (m_editRow >= 0) {
        EndEdit(false);
        return event->accept();
    }
    QTableWidget::wheelEvent(event);
}

bool CReportCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Tab and Backtab are swallowed so that focus stays in the edit box.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            return true;
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EndEdit(true);
            return true;
        }
        if (key == Qt::Key_Escape) {
            EndEdit(false);
            return true;
        }
    }
    // A press or wheel on the scroll bar during an edit drops the edit and is consumed.
    if (watched == verticalScrollBar() && m_editRow >= 0 &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel)) {
        EndEdit(false);
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}

bool CReportCtrl::StartEdit(int row, int column)
{
    if (!m_editable || !ValidRow(row) || column < 0 || column >= columnCount())
        return false;
    // Asking again for the cell already being edited keeps that edit as it is.
    if (row == m_editRow && column == m_editColumn)
        return true;
    EndEdit(true);
    m_editRow = row;
    m_editColumn = column;
    SelectOnly(row);
    unsigned extraStyle = 0;
    // extraStyle starts at 0 and the callback may add kEditDigitsOnly. A callback returning 0 owns
    // the edit: m_editRow and m_editColumn still mark the cell, but no box is shown.
    if (m_beginEdit && m_beginEdit(*this, extraStyle) == 0)
        return true;

    if (m_edit == nullptr) {
        // The box is a child of the viewport, so the cell's visualRect, given in viewport
        // coordinates, places it over the cell.
        m_edit = new QLineEdit(viewport());
        m_edit->installEventFilter(this);
    }
    const QTableWidgetItem* header = horizontalHeaderItem(column);
    const Qt::Alignment align = header != nullptr ? Qt::Alignment(header->textAlignment()) : Qt::AlignLeft;
    m_edit->setAlignment((align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    // The validator is reset each time, so a digits-only rule does not carry over to the next
    // edit.
    m_edit->setValidator(nullptr);
    if (extraStyle & kEditDigitsOnly)
        m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), m_edit));
    m_edit->setFont(font());
    m_edit->setMaxLength(kMaxEditChars);
    m_edit->setText(GetItemText(row, column));
    m_edit->setGeometry(visualRect(model()->index(row, column)));
    m_edit->selectAll();
    m_edit->show();
    m_edit->setFocus(Qt::OtherFocusReason);
    return true;
}

void CReportCtrl::CloseEditBox()
{
    m_editRow = -1;
    m_editColumn = -1;
    if (m_edit != nullptr && m_edit->isVisible()) {
        const bool hadFocus = m_edit->hasFocus();
        m_edit->hide();
        // Focus goes back to the list only if the box had it.
        if (hadFocus)
            setFocus(Qt::OtherFocusReason);
    }
}

int CReportCtrl::EndEdit(bool commit)
{
    // The end callback runs first, even with no edit open. If it returns 0, it decides the result
    // and the edit position is cleared.
    if (m_endEdit) {
        int result = 0;
        if (m_endEdit(*this, commit, result) == 0) {
            m_editRow = -1;
            m_editColumn = -1;
            return result;
        }
    }
    if (m_editRow < 0)
        return 0;
    // A begin-edit callback that took the edit over showed no edit box: there is no typed text to store.
    if (m_edit == nullptr || !m_edit->isVisible()) {
        CloseEditBox();
        return 0;
    }
    const int row = m_editRow;
    const int column = m_editColumn;
    // Unchanged text is neither vetted nor stored, and no signal goes out.
    const bool differs = m_edit->text() != GetItemText(row, column);
    if (commit && differs && (!m_accept || m_accept(*m_edit, *this) != 0)) {
        item(row, column)->setText(m_edit->text());
        emit TextStored(row, column);
    }
    CloseEditBox();
    // Returns 1 for any commit of changed text, even when the accept callback rejected it;
    // otherwise returns 0.
    return commit && differs ? 1 : 0;
}
