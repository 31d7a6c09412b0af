/*
 * Lists and names the key indexes that carry a colour. The list is taken from kColourKeys, and
 * each name comes from Fn, then the G-key table, then the default key layout's key code.
 */
#include "lighting/KeyColourNames.h"

#include "lighting/KeyColourKeys.h"
#include "model/DefaultKeyLayout.h"
#include "model/KeyName.h"

#include <algorithm>

std::vector<KeyIndex> ColourKeyIndexes()
{
    std::vector<KeyIndex> indexes;
    for (const ColourKey& key : kColourKeys)
        indexes.push_back(key.index);
    std::sort(indexes.begin(), indexes.end());
    // Several colour keys share an index, so sorting and then unique leave each index once.
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    return indexes;
}

QString ColourKeyName(KeyIndex index)
{
    if (index == kFnKeyIndex)
        return QStringLiteral("Fn");
    for (std::size_t g = 0; g < kGKeyIndexes.size(); ++g) {
        // The empty index is never given a G name, even where a G key holds it.
        if (kGKeyIndexes[g] == index && index != kEmptyKeyIndex)
            return QStringLiteral("G%1").arg(g + 1);
    }
    const auto found = std::find_if(kDefaultKeyLayout.begin(), kDefaultKeyLayout.end(),
                                    [index](const KeyAtIndex& key) { return key.index == index; });
    // Empty when the default layout has no key at the index.
    return found == kDefaultKeyLayout.end() ? QString() : KeyName(found->code);
}
