/*
 * Maps list positions to mode ids with a bounds check, and finds a mode's earliest position by
 * linear search.
 */
#include "lighting/ModeTable.h"

#include <algorithm>

std::optional<int> ModeTable::IdAt(int comboIndex) const
{
    if (comboIndex < 0 || comboIndex >= Count())
        return std::nullopt;
    return m_ids[static_cast<std::size_t>(comboIndex)];
}

int ModeTable::IndexOf(int modeId) const
{
    const auto found = std::find(m_ids.begin(), m_ids.end(), modeId);
    return found == m_ids.end() ? -1 : static_cast<int>(found - m_ids.begin());
}
