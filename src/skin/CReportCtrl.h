// A report-style list: per-cell colours, check boxes with selectable rules, row moves and in-place
// editing whose every step an owner can take over through callbacks.
#pragma once

#include "ColourRef.h"

#include <QTableWidget>

#include <functional>

class QLineEdit;

class CReportCtrl : public QTableWidget {
    Q_OBJECT
public:
    // Row state flags. As a filter a combination matches a row when all its bits hold; as actions they
    // select, deselect, check, uncheck, focus and unfocus.
    static constexpr unsigned kAny = 1;
    static constexpr unsigned kSelected = 2;
    static constexpr unsigned kUnselected = 4;
    static constexpr unsigned kChecked = 8;
    static constexpr unsigned kUnchecked = 16;
    static constexpr unsigned kFocused = 32;
    static constexpr unsigned kUnfocused = 64;

    // Check-box modes.
    static constexpr int kNoCheckBoxes = 0;
    static constexpr int kFreeCheckBoxes = 1;
    static constexpr int kSingleChoice = 2;
    static constexpr int kReadOnlyCheckBoxes = 3;

    // Column formats and the extra edit-box style a begin-edit callback may ask for.
    static constexpr int kFormatLeft = 0;
    static constexpr int kFormatRight = 1;
    static constexpr int kFormatCentre = 2;
    static constexpr unsigned kEditDigitsOnly = 0x2000;

    static constexpr ColourRef kDefaultColour = 0xFFFFFFFF;
    static constexpr int kMaxEditChars = 100;

    // Returns 0 when the callback edits the cell itself; otherwise the list shows its edit box.
    using BeginEditFn = std::function<int(CReportCtrl& list, unsigned& extraStyle)>;
    // Returns 0 when the callback finished the edit itself (its result is then EndEdit's result).
    using EndEditFn = std::function<int(CReportCtrl& list, bool commit, int& result)>;
    // Returns 0 to reject the typed text; it may change the text before accepting it.
    using AcceptTextFn = std::function<int(QLineEdit& edit, CReportCtrl& list)>;
    using CheckChangedFn = std::function<void(int row, CReportCtrl& list)>;

    explicit CReportCtrl(QWidget* parent = nullptr);

    int InsertColumn(int index, const QString& title, int format, int width);
    int InsertItem(int index, const QString& text);
    bool SetItemText(int row, int column, const QString& text);
    QString GetItemText(int row, int column) const;
    qint64 GetItemData(int row) const;
    bool SetItemData(int row, qint64 value);

    int GetNextItem(unsigned flags, int after) const;
    bool ItemMatches(int row, unsigned flags) const;
    bool SetItemState(int row, unsigned actions);

    bool DeleteItem(int row, bool selectNeighbour);
    void DeleteAllItems();
    int MoveItem(int row, int target);

    void SetItemTextColour(int row, int column, ColourRef colour, bool redraw);

    void SetGridLines(bool on) { setShowGrid(on); }
    void SetEditable(bool on);
    bool IsEditable() const { return m_editable; }
    void SetCheckboxMode(int mode);
    int CheckboxMode() const { return m_checkMode; }
    void SetHeaderClickable(bool on);

    bool StartEdit(int row, int column);
    int EndEdit(bool commit);
    int GetEditRow() const { return m_editRow; }
    int GetEditColumn() const { return m_editColumn; }

    void SetEditCallbacks(BeginEditFn begin, EndEditFn end);
    void SetAcceptCallback(AcceptTextFn accept) { m_accept = std::move(accept); }
    void SetCheckCallback(CheckChangedFn changed) { m_checkChanged = std::move(changed); }

    // Where the check box of a row is drawn, in viewport coordinates.
    QRect CheckBoxRect(int row) const;

signals:
    // A click changed a row's check box (modes 1 and 2).
    void CheckClicked(int row, Qt::MouseButton button);
    // An edited text was stored in a cell.
    void TextStored(int row, int column);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class CReportCtrlTestPeer;

    int GetItemCount(unsigned flags = kAny) const;
    void SetItemBkColour(int row, int column, ColourRef colour, bool redraw);
    QColor ItemTextColour(int row, int column) const;
    QColor ItemBkColour(int row, int column) const;

    bool ValidRow(int row) const { return row >= 0 && row < rowCount(); }
    bool IsChecked(int row) const;
    void SetCheckRaw(int row, bool checked);
    void Click(QMouseEvent* event);
    void SelectOnly(int row);
    void CloseEditBox();
    void EnsureItems(int row);

    QLineEdit* m_edit = nullptr;
    bool m_editable = false;
    int m_editRow = -1;
    int m_editColumn = -1;
    int m_checkMode = kNoCheckBoxes;
    BeginEditFn m_beginEdit;
    EndEditFn m_endEdit;
    AcceptTextFn m_accept;
    CheckChangedFn m_checkChanged;
};
