// The macro tab of the key editor without its widgets: the macros the editor holds, the actions of the
// one being edited and every operation on them, with the questions and messages they need. The tab's
// widgets only show it (MacroTabView); the recorder appends its rows through InsertActionRow.
#pragma once

#include "editors/MacroActionRows.h"
#include "editors/MacroItems.h"

#include <QObject>
#include <QString>

struct Models;
class Prompts;

class MacroTab final : public QObject {
    Q_OBJECT
public:
    enum class Move { Top, Up, Down, Bottom };

    MacroTab(Models& models, Prompts& prompts);

    // At the editor's opening: copies of the edit model's macros, none selected, no rows.
    void Open();
    // At its closing: the copies go.
    void Close();

    const MacroItems& Items() const { return m_items; }
    const std::vector<MacroRecord>& Records() const { return m_items.Records(); }
    const MacroActionRows& Rows() const { return m_rows; }
    int Cycles() const { return m_cycles; }
    bool HasCurrent() const { return m_items.Current() >= 0; }

    // The current macro's cycles and actions into the tab, and back into its record.
    void LoadCurrentMacro();
    void SaveCurrentMacro();

    // The macro list: a picked macro, a typed name, Add, Delete.
    void SelectMacro(int index);
    void TypeName(const QString& text);
    void AddMacro();
    void DeleteMacro();
    // The cycles text as typed; the text the edit shows afterwards (1-255).
    QString EditCycles(const QString& text);

    // The action list.
    void SelectRow(int row);
    void DeleteRow();
    void ClearRows();
    void MoveRow(Move move);
    void EditDelay(int row, const QString& text);
    void SetRowKey(int row, KeyCode key);
    void SetRowRelease(int row, bool release);

    // A row for the current macro: appended; while recording, right after the selected row with the
    // delays shifted by one row, then selected. Nothing happens at 2000 rows or without a current macro.
    // True when a row was added.
    [[nodiscard]] bool InsertActionRow(MacroAction action, bool recording);

    // A recording must end now: the tab changes, a delay is edited, the editor applies or closes.
    void StopRecording() { emit RecordingMustStop(); }

    // Items marked new became part of the edit model at the editor's apply.
    void MarkApplied();

signals:
    // The macro list changed as a whole (add, delete, a macro made by typing): show it again.
    void MacrosReset();
    void MacroRenamed(int index);
    // The current macro changed or was reloaded: cycles, rows and buttons.
    void CurrentLoaded();
    void RowsReset();
    void RowInserted(int row, bool recorded);
    void RowRemoved(int row);
    void RowMoved(int from, int to);
    void RowChanged(int row);
    // Something the editor's apply would store was edited.
    void Edited();
    void RecordingMustStop();

private:
    friend class MacroTabTestPeer;

    Models& m_models;
    Prompts& m_prompts;
    MacroItems m_items;
    MacroActionRows m_rows;
    int m_selectedRow = -1;
    int m_cycles = 1;
};
