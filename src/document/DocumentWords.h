#pragma once

#include "lighting/RgbColour.h"
#include "model/KeyAction.h"
#include "model/KeyTypes.h"

#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

// What the writer and the reader of the keyboard document agree on: the format's mark and version, the
// words of its fields, and the record a key's entry stands for.

inline constexpr std::string_view kDocumentFormat = "tx90-keyboard";
inline constexpr int kDocumentVersion = 1;

struct ActionWord {
    uint16_t type;
    std::string_view word;
};
inline constexpr std::array<ActionWord, 9> kActionWords = {{
    {kActionDefault, "default"},
    {kActionDisabled, "disabled"},
    {kActionSingleKey, "key"},
    {kActionLaunch, "launch"},
    {kActionMacro, "macro"},
    {kActionType5, "type5"},
    {kActionTextBlock, "text"},
    {kActionMultimedia, "media"},
    {kActionFunction, "function"},
}};
// A type the program has no word for.
inline constexpr std::string_view kOtherAction = "other";

inline constexpr std::array<std::string_view, 4> kMode17Words = {"red", "yellow", "green", "blue"};

// The lighting record bytes the named fields leave out, in the order "other_bytes" lists them.
inline constexpr std::array<int, 29> kUnnamedLightingOffsets = {
    8, 12, 13, 14, 16, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41};

// The record a bank slot holds when nothing was assigned: banks 0-2 carry the G-key parameters, the
// spare bank 3 nothing.
KeyAction UnassignedRecord(int bank, int slot);

// The colour keys by the word the document uses for them: the key's name, or its KeyIndex in digits for
// a colour key without a name.
QString ColourKeyWord(KeyIndex index);
std::map<QString, KeyIndex> ColourKeysByWord();

// "rrggbb", and a following "base" for a key that follows the base colour.
QString PresetKeyText(RgbColour colour, bool base);
