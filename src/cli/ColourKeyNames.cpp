#include "cli/ColourKeyNames.h"

#include "cli/AsciiNumber.h"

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
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    return indexes;
}

QString ColourKeyName(KeyIndex index)
{
    if (index == kFnKeyIndex)
        return QStringLiteral("Fn");
    for (std::size_t g = 0; g < kGKeyIndexes.size(); ++g) {
        if (kGKeyIndexes[g] == index && index != kEmptyKeyIndex)
            return QStringLiteral("G%1").arg(g + 1);
    }
    const auto found = std::find_if(kDefaultKeyLayout.begin(), kDefaultKeyLayout.end(),
                                    [index](const KeyAtIndex& key) { return key.index == index; });
    return found == kDefaultKeyLayout.end() ? QString() : KeyName(found->code);
}

std::optional<KeyIndex> ColourKeyOfWord(const QString& word)
{
    const bool digits = !word.isEmpty() && std::all_of(word.begin(), word.end(), IsAsciiDigit);
    const std::optional<int> number = AsciiNumber(word, 0, kKeyIndexCount - 1);
    for (const KeyIndex index : ColourKeyIndexes()) {
        const bool matches = digits ? number == index
                                    : word.compare(ColourKeyName(index), Qt::CaseInsensitive) == 0 && !word.isEmpty();
        if (matches)
            return index;
    }
    return std::nullopt;
}
