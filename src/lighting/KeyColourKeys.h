#pragma once

#include "model/KeyControlTable.h"
#include "model/KeyTypes.h"

#include <array>
#include <optional>

// The keys of the keyboard picture that carry a colour: the main keys, the G keys, then Fn, in the order
// the preset files are read. A key's place in this list is where its base flag is kept; several buttons
// (G6-G9, the missing numeric pad) share the empty KeyIndex and so one colour entry.
struct ColourKey {
    int controlId;
    KeyIndex index;
};

inline constexpr int kColourKeyCount = kKeyControlCount + kGKeyCount + 1;

inline constexpr std::array<ColourKey, kColourKeyCount> kColourKeys = [] {
    std::array<ColourKey, kColourKeyCount> keys{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < kKeyControlIds.size(); ++i)
        keys[at++] = {kKeyControlIds[i], kKeyControlIndexes[i]};
    for (std::size_t i = 0; i < kGKeyControlIds.size(); ++i)
        keys[at++] = {kGKeyControlIds[i], kGKeyIndexes[i]};
    keys[at] = {kFnKeyControlId, kFnKeyIndex};
    return keys;
}();

// The place of a control in kColourKeys; nullopt for a control that is no colour key.
constexpr std::optional<int> ColourKeyPosition(int controlId)
{
    for (std::size_t i = 0; i < kColourKeys.size(); ++i) {
        if (kColourKeys[i].controlId == controlId)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

// The place in kColourKeys of the first key with this KeyIndex; nullopt when no key of the picture has it.
constexpr std::optional<int> FirstColourKeyWithIndex(KeyIndex index)
{
    for (std::size_t i = 0; i < kColourKeys.size(); ++i) {
        if (kColourKeys[i].index == index)
            return static_cast<int>(i);
    }
    return std::nullopt;
}
