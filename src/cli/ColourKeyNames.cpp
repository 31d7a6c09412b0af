/*
 * Checks a word against the keys of ColourKeyIndexes, by number when the word is all ASCII digits
 * and by name otherwise, and returns the first key that matches.
 */
#include "cli/ColourKeyNames.h"

#include "lighting/KeyColourNames.h"
#include "storage/AsciiNumber.h"

#include <algorithm>

std::optional<KeyIndex> ColourKeyOfWord(const QString& word)
{
    const bool digits = !word.isEmpty() && std::all_of(word.begin(), word.end(), IsAsciiDigit);
    // Digits outside 0 to kKeyIndexCount - 1 give no number and match nothing.
    const std::optional<int> number = AsciiNumber(word, 0, kKeyIndexCount - 1);
    for (const KeyIndex index : ColourKeyIndexes()) {
        const bool matches =
            digits ? number == index : word.compare(ColourKeyName(index), Qt::CaseInsensitive) == 0 && !word.isEmpty();
        if (matches)
            return index;
    }
    return std::nullopt;
}
