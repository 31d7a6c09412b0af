/*
 * Helpers over the fixed-layout macro records: bounded name reading and writing, a bounded action
 * count, and the mapping between ids and list positions, which each helper does by a linear search
 * over the list.
 */
#include "model/MacroRecord.h"

#include <algorithm>

namespace {

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

}  // namespace

int MacroNameLength(const MacroRecord& record)
{
    // The search never passes unit 248, so a 250-unit field with no terminator reads as 249 units.
    const auto* end = record.name.begin() + kMaxMacroNameLength;
    return static_cast<int>(std::find(record.name.begin(), end, u'\0') - record.name.begin());
}

std::u16string_view MacroName(const MacroRecord& record)
{
    return {record.name.data(), static_cast<std::size_t>(MacroNameLength(record))};
}

void SetMacroName(MacroRecord& record, std::u16string_view name)
{
    std::size_t length = std::min(name.size(), static_cast<std::size_t>(kMaxMacroNameLength));
    // Example: a 260-unit name whose unit 248 is a high surrogate is stored as 248 units, dropping
    // the pair whose low half would be cut off.
    if (length < name.size() && length > 0 && IsHighSurrogate(name[length - 1]))
        --length;
    // Clearing the field first removes any tail left by a longer earlier name.
    record.name.fill(u'\0');
    std::copy_n(name.begin(), length, record.name.begin());
}

int ValidActionCount(const MacroRecord& record)
{
    return std::min<int>(record.count, kMaxMacroActions);
}

int NewMacroId(const MacroList& list)
{
    // Example: ids {1, 2, 4} give 3.
    for (int id = 1; id <= kMaxMacros; ++id) {
        const bool used = std::any_of(list.records.begin(), list.records.end(),
                                      [id](const MacroRecord& record) { return record.id == id; });
        if (!used)
            return id;
    }
    return 0;
}

int MacroPositionOfId(const MacroList& list, int id)
{
    const auto found = std::find_if(list.records.begin(), list.records.end(),
                                    [id](const MacroRecord& record) { return record.id == id; });
    return found == list.records.end() ? 0 : static_cast<int>(found - list.records.begin());
}

int MacroIdAtPosition(const MacroList& list, int position)
{
    if (position < 0 || position >= list.Count())
        return 0;
    return list.records[static_cast<std::size_t>(position)].id;
}
