// The actions of the macro being edited, one row each, as the macro tab's action list shows them: the
// rows are a private copy that goes back into the macro's record when the macro is saved.
#pragma once

#include "model/MacroRecord.h"

#include <QStringView>

#include <cstdint>
#include <vector>

class MacroActionRows {
public:
    static constexpr uint32_t kMaxDelay = 40000;
    static constexpr uint32_t kDelayUnit = 10;

    // What ending an in-place delay edit did.
    struct DelayEdit {
        bool stored = false;   // the row's delay was written (false: empty text, the delay stays)
        bool tooLong = false;  // above kMaxDelay: the user is told, and kMaxDelay is stored
    };

    const std::vector<MacroAction>& Rows() const { return m_rows; }
    int Count() const { return static_cast<int>(m_rows.size()); }
    const MacroAction& Row(int row) const { return m_rows[static_cast<std::size_t>(row)]; }
    bool ValidRow(int row) const { return row >= 0 && row < Count(); }

    // The record's valid actions; a release other than 1 counts as a press.
    void Load(const MacroRecord& record);
    // Count and actions of the record become the rows'.
    void SaveInto(MacroRecord& record) const;

    // Appends, or with `afterRow` valid puts the row right after it. A recorded row shifts the delays by
    // one row, so every row holds the pause up to the event after it. The new row's position, or -1 when
    // the list is full.
    [[nodiscard]] int Insert(MacroAction action, bool recording, int afterRow);
    [[nodiscard]] bool Remove(int row);
    void Clear() { m_rows.clear(); }
    // The row goes to `target` clamped to the list; its new position, or -1 when nothing moved.
    int Move(int row, int target);
    void SetKey(int row, KeyCode key);
    void SetRelease(int row, bool release);
    // The typed delay: decimal, capped at kMaxDelay and cut to a multiple of kDelayUnit.
    DelayEdit EditDelay(int row, QStringView text);

private:
    std::vector<MacroAction> m_rows;
};
