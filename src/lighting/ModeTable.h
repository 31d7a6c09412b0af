#pragma once

#include "model/ConfigBlock.h"

#include <optional>
#include <vector>

// The lighting modes a keyboard offers, as the mode list shows them: the n-th non-zero id of the
// configuration block's mode list is item n. The list is the keyboard's, so ids may repeat or be ids
// the program knows nothing of.
class ModeTable {
public:
    ModeTable() = default;  // no modes
    explicit ModeTable(const ConfigBlock& block) : m_ids(block.ModeIds()) {}

    int Count() const { return static_cast<int>(m_ids.size()); }
    // The mode id of a list item; nullopt for an index that is no item.
    std::optional<int> IdAt(int comboIndex) const;
    // The first item showing the mode; -1 when the keyboard does not offer it.
    int IndexOf(int modeId) const;
    bool Offers(int modeId) const { return IndexOf(modeId) >= 0; }
    const std::vector<int>& Ids() const { return m_ids; }  // in list order

private:
    std::vector<int> m_ids;
};
