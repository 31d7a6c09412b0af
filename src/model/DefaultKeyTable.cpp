/*
 * Builds the built-in key table once: each layout key's descriptor goes into its three bytes, then
 * the G-keys and Fn, all over a zeroed table, so every position nothing places stays 0.
 */
#include "model/DefaultKeyTable.h"

#include "model/DefaultKeyLayout.h"
#include "model/KeyControlTable.h"
#include "model/KeyDescriptor.h"

#include <algorithm>

namespace {

void Put(KeyTable& table, KeyIndex index, const KeyDescriptor& descriptor)
{
    // KeyIndex 22, for example, fills bytes 66-68.
    std::copy(descriptor.begin(), descriptor.end(), table.begin() + 3 * index);
}

KeyTable BuildDefaultKeyTable()
{
    KeyTable table{};
    for (const KeyAtIndex& key : kDefaultKeyLayout)
        Put(table, key.index, KeyDescriptorOfCode(key.code));
    for (int g = 0; g < kGKeyCount; ++g) {
        const KeyIndex index = kGKeyIndexes[static_cast<std::size_t>(g)];
        if (index != kEmptyKeyIndex)
            Put(table, index, {kDescriptorGKey, kGKeyMark, static_cast<uint8_t>(g + 1)});
    }
    // Written last, so it replaces anything the layout or the G-keys put at the Fn index.
    Put(table, kFnKeyIndex, {kDescriptorProgram, kProgramFunction, kFnKeyFunction});
    return table;
}

}  // namespace

const KeyTable& BuiltInDefaultKeyTable()
{
    static const KeyTable table = BuildDefaultKeyTable();
    return table;
}
