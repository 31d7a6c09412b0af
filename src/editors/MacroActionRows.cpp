/*
 * Keeps the edited macro's actions as a vector that is copied from a MacroRecord and written back
 * to it, capped at kMaxMacroActions. Every edit works on row indices and ignores invalid ones. A
 * recorded insert shifts the delays, so each row's delay is the pause that follows its event.
 */
#include "editors/MacroActionRows.h"

#include <QString>

#include <algorithm>

void MacroActionRows::Load(const MacroRecord& record)
{
    const int count = ValidActionCount(record);
    m_rows.assign(record.actions.begin(), record.actions.begin() + count);
    for (MacroAction& action : m_rows)
        action.release = action.release == 1 ? 1 : 0;
}

void MacroActionRows::SaveInto(MacroRecord& record) const
{
    // Only the first count slots are written; any actions past them in the record keep their old
    // contents.
    record.count = static_cast<uint16_t>(m_rows.size());
    std::copy(m_rows.begin(), m_rows.end(), record.actions.begin());
}

int MacroActionRows::Insert(MacroAction action, bool recording, int afterRow)
{
    if (Count() >= kMaxMacroActions)
        return -1;
    if (action.release > 1)
        action.release = 0;
    // An ordinary insert always appends; only recording uses afterRow.
    const int row = recording && ValidRow(afterRow) ? afterRow + 1 : Count();
    if (recording) {
        // The measured delay is the pause before this event: it belongs to the row before.
        if (row == 0) {
            action.delay = 0;
        } else {
            MacroAction& before = m_rows[static_cast<std::size_t>(row - 1)];
            // Example: a recorded action measured at 120 is inserted after row 2, which holds 50.
            // Row 2 gets 120, and the new row 3 keeps 50.
            std::swap(before.delay, action.delay);
        }
    }
    m_rows.insert(m_rows.begin() + row, action);
    return row;
}

bool MacroActionRows::Remove(int row)
{
    if (!ValidRow(row))
        return false;
    m_rows.erase(m_rows.begin() + row);
    return true;
}

int MacroActionRows::Move(int row, int target)
{
    if (!ValidRow(row))
        return -1;
    // A target beyond the end lands on the last row, so target 99 in a 5-row list moves the row to
    // 4.
    target = std::clamp(target, 0, Count() - 1);
    if (target == row)
        return -1;
    const MacroAction moving = m_rows[static_cast<std::size_t>(row)];
    m_rows.erase(m_rows.begin() + row);
    m_rows.insert(m_rows.begin() + target, moving);
    return target;
}

void MacroActionRows::SetKey(int row, KeyCode key)
{
    if (ValidRow(row))
        m_rows[static_cast<std::size_t>(row)].key = key;
}

void MacroActionRows::SetRelease(int row, bool release)
{
    if (ValidRow(row))
        m_rows[static_cast<std::size_t>(row)].release = release ? 1 : 0;
}

MacroActionRows::DelayEdit MacroActionRows::EditDelay(int row, QStringView text)
{
    const QString trimmed = text.trimmed().toString();
    if (!ValidRow(row) || trimmed.isEmpty())
        return {};
    bool ok = false;
    const qulonglong typed = trimmed.toULongLong(&ok);
    // Anything that is not a small decimal number (a sign, or more digits than fit) counts as too long.
    const bool tooLong = !ok || typed > kMaxDelay;
    const uint32_t delay = tooLong ? kMaxDelay : static_cast<uint32_t>(typed);
    // The value is cut down, not rounded, so 1234 stores 1230. Text such as "50000" or "-5" stores
    // 40000 with tooLong set.
    m_rows[static_cast<std::size_t>(row)].delay = delay - delay % kDelayUnit;
    return {true, tooLong};
}
