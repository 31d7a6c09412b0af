/*
 * Keeps the state behind the key editor's macro tab. Open copies the edit model's macros into
 * m_items under the model's edit lock. m_rows holds the actions of whichever macro is current,
 * with m_selectedRow and m_cycles beside them. Every switch of the current macro first saves the
 * rows and cycles back into the record being left, then loads the next one, so edits survive a
 * change of macro. Each operation emits the signals the view redraws from, and Edited whenever the
 * editor's apply would store something.
 */
#include "editors/MacroTab.h"

#include "model/KeyTables.h"
#include "model/Models.h"
#include "platform/Prompts.h"
#include "storage/Localisation.h"

#include <mutex>

namespace {

constexpr int kMinCycles = 1;
constexpr int kMaxCycles = 255;

}  // namespace

MacroTab::MacroTab(Models& models, Prompts& prompts) : m_models(models), m_prompts(prompts)
{
}

void MacroTab::Open()
{
    {
        // The lock is held only while copying; everything after it works on the tab's own copies.
        const std::lock_guard lock(m_models.editLock);
        m_items.Load(m_models.edit.macros);
    }
    m_rows.Clear();
    m_selectedRow = -1;
    m_cycles = 1;
    // The list is announced before CurrentLoaded, so the view compares its current index against
    // the new entries.
    emit MacrosReset();
    emit CurrentLoaded();
    emit RowsReset();
}

void MacroTab::Close()
{
    m_items.Clear();
    m_rows.Clear();
    m_selectedRow = -1;
}

void MacroTab::LoadCurrentMacro()
{
    m_rows.Clear();
    m_selectedRow = -1;
    if (const MacroRecord* record = m_items.CurrentRecord()) {
        // A record from a file may carry 0 cycles; the edit shows what the key would play.
        m_cycles = record->cycles == 0 ? kMinCycles : record->cycles;
        m_rows.Load(*record);
    }
    emit CurrentLoaded();
    emit RowsReset();
}

void MacroTab::SaveCurrentMacro()
{
    MacroRecord* record = m_items.CurrentRecord();
    if (record == nullptr)
        return;
    // EditCycles keeps typed cycles within 1-255, a range the narrowing cast keeps unchanged.
    record->cycles = static_cast<uint8_t>(m_cycles);
    m_rows.SaveInto(*record);
}

void MacroTab::SelectMacro(int index)
{
    // Picking the macro that is already current would save and reload it and drop the row
    // selection, so it is left alone.
    if (index == m_items.Current())
        return;
    // Saved first, so the rows go into the record being left and not into the one about to become
    // current.
    SaveCurrentMacro();
    m_items.SetCurrent(index);
    LoadCurrentMacro();
}

void MacroTab::TypeName(const QString& text)
{
    // With macros present, the typed text renames the current one; with none, a non-empty text
    // creates the first macro under that name.
    if (m_items.Count() > 0) {
        if (!HasCurrent())
            return;
        m_items.RenameCurrent(text);
        emit MacroRenamed(m_items.Current());
        emit Edited();
        return;
    }
    // An empty name or a refused creation changes nothing and emits nothing.
    if (text.isEmpty() || !m_items.CreateNamed(text))
        return;
    emit MacrosReset();
    LoadCurrentMacro();
    emit Edited();
}

void MacroTab::AddMacro()
{
    if (m_items.Full()) {
        m_prompts.Message(FormatText(LoadText(u"MACRO_ERR_MAX"), kMaxMacros));
        return;
    }
    // The current rows are stored before Add, because LoadCurrentMacro below replaces them with
    // whichever record is current afterwards.
    SaveCurrentMacro();
    if (!m_items.Add(LoadText(u"MACRO_NEW_PREFIX")))
        return;
    emit MacrosReset();
    LoadCurrentMacro();
    emit Edited();
}

void MacroTab::DeleteMacro()
{
    const MacroRecord* record = m_items.CurrentRecord();
    // Deletion goes ahead only when MacroInUse, given the prompts to ask with, answers true.
    if (record == nullptr || !MacroInUse(m_models, *record, m_prompts))
        return;
    m_items.RemoveCurrent();
    emit MacrosReset();
    LoadCurrentMacro();
    emit Edited();
}

QString MacroTab::EditCycles(const QString& text)
{
    bool ok = false;
    // Example: "300" stores 255 and returns "255"; "0" or "abc" stores 1 and returns "1"; " 12"
    // stores 12 and returns " 12" as typed, so the view leaves the edit alone.
    const long long typed = text.trimmed().toLongLong(&ok);
    if (!ok || typed < kMinCycles)
        m_cycles = kMinCycles;
    else
        m_cycles = typed > kMaxCycles ? kMaxCycles : static_cast<int>(typed);
    emit Edited();
    return ok && typed == m_cycles ? text : QString::number(m_cycles);
}

void MacroTab::SelectRow(int row)
{
    // A row that names no row stores -1, which makes DeleteRow and MoveRow do nothing.
    m_selectedRow = m_rows.ValidRow(row) ? row : -1;
}

void MacroTab::DeleteRow()
{
    if (!m_rows.Remove(m_selectedRow))
        return;
    const int removed = m_selectedRow;
    m_selectedRow = -1;
    emit RowRemoved(removed);
    emit Edited();
}

void MacroTab::ClearRows()
{
    if (m_rows.Count() == 0 || !m_prompts.AskYesNo(LoadText(u"MACRO_ACTION_CLEAR_CONFIRM")))
        return;
    m_rows.Clear();
    m_selectedRow = -1;
    emit RowsReset();
    emit Edited();
}

void MacroTab::MoveRow(Move move)
{
    if (!m_rows.ValidRow(m_selectedRow))
        return;
    // The target may lie outside the rows: Up from row 0 gives -1. m_rows.Move decides, and a
    // negative result means nothing moved and nothing is emitted.
    const int target = move == Move::Top    ? 0
                       : move == Move::Up   ? m_selectedRow - 1
                       : move == Move::Down ? m_selectedRow + 1
                                            : m_rows.Count() - 1;
    const int from = m_selectedRow;
    const int to = m_rows.Move(from, target);
    if (to < 0)
        return;
    m_selectedRow = to;
    emit RowMoved(from, to);
    emit Edited();
}

void MacroTab::EditDelay(int row, const QString& text)
{
    const MacroActionRows::DelayEdit edit = m_rows.EditDelay(row, text);
    // The message names the largest delay allowed.
    if (edit.tooLong)
        m_prompts.Message(FormatText(LoadText(u"MACRO_ACTION_ERR_DELAY_MAX"), MacroActionRows::kMaxDelay));
    // An empty edit leaves the delay; the cell shows it again either way.
    emit RowChanged(row);
    // Only a delay that was actually stored marks the editor changed.
    if (edit.stored)
        emit Edited();
}

void MacroTab::SetRowKey(int row, KeyCode key)
{
    // Choosing the key the row already holds emits nothing, so the editor is not marked changed.
    if (!m_rows.ValidRow(row) || m_rows.Row(row).key == key)
        return;
    m_rows.SetKey(row, key);
    emit RowChanged(row);
    emit Edited();
}

void MacroTab::SetRowRelease(int row, bool release)
{
    // A row's release field counts as a release only when it equals 1.
    if (!m_rows.ValidRow(row) || (m_rows.Row(row).release == 1) == release)
        return;
    m_rows.SetRelease(row, release);
    emit RowChanged(row);
    emit Edited();
}

bool MacroTab::InsertActionRow(MacroAction action, bool recording)
{
    // Rows without a macro would have nowhere to go.
    const int row = HasCurrent() ? m_rows.Insert(action, recording, m_selectedRow) : -1;
    if (row < 0)
        return false;
    emit RowInserted(row, recording);
    // Only recorded rows move the selection and mark the editor changed. The row before a recorded
    // one is redrawn because its delay shifted.
    if (recording) {
        if (row > 0)
            emit RowChanged(row - 1);
        m_selectedRow = row;
        emit Edited();
    }
    return true;
}

void MacroTab::MarkApplied()
{
    m_items.ClearNewFlags();
}
