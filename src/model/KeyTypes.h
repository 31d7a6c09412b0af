#pragma once

#include <cstdint>

// A key's position in the keyboard's own tables: 21 x row + column over a grid of 6 x 21.
using KeyIndex = int;
inline constexpr KeyIndex kKeyIndexCount = 126;
// Also the position of every key the keyboard does not have.
inline constexpr KeyIndex kEmptyKeyIndex = 125;

// Names a key, mouse button, wheel step, media key or function in assignments and macros: the set-1
// scan code (+0x100 when extended) for keyboard keys, a code of the catalog's own otherwise.
using KeyCode = uint16_t;
inline constexpr KeyCode kNoKey = 0;

// What the keyboard does for a code: cls 0 nothing, 1 system control, 2 mouse, 7 keyboard or consumer
// key; value is the device usage byte.
struct KeyFunction {
    int cls;
    int value;

    friend bool operator==(const KeyFunction&, const KeyFunction&) = default;
};
