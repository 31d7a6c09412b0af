/*
 * Builds the records and words that the document's writer and reader share; a colour key with no
 * name is known by its KeyIndex in digits, so it still has a word.
 */
#include "document/DocumentWords.h"

#include "lighting/KeyColourNames.h"
#include "lighting/RgbColourText.h"

KeyAction UnassignedRecord(int bank, int slot)
{
    return {kActionDefault, bank < kProfileCount ? GKeyParameter(slot) : uint16_t{0}, 0, 0, 0};
}

QString ColourKeyWord(KeyIndex index)
{
    const QString name = ColourKeyName(index);
    return name.isEmpty() ? QString::number(index) : name;
}

std::map<QString, KeyIndex> ColourKeysByWord()
{
    std::map<QString, KeyIndex> keys;
    for (const KeyIndex index : ColourKeyIndexes())
        keys.emplace(ColourKeyWord(index), index);
    return keys;
}

QString PresetKeyText(RgbColour colour, bool base)
{
    return base ? RgbHex(colour) + QStringLiteral(" base") : RgbHex(colour);
}
