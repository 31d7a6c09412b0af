// What the key editor's tabs have chosen for the edited key, and the assignment record that choice makes.
#pragma once

#include "model/KeyAction.h"
#include "model/KeyTypes.h"

#include <array>

// The mouse list of the single-key tab, in the list's order.
inline constexpr std::array<KeyCode, 5> kMouseChoiceCodes = {0x171, 0x172, 0x173, 0x161, 0x162};

struct KeyChoice {
    int tab = kActionDefault;  // the assignment type being built: 0, 2, 4, 7 or 8
    KeyCode capturedKey = kNoKey;
    bool mouseMode = false;
    int mouseIndex = 0;
    int macroCount = 0;  // macros in the editor
    int macroId = 0;     // of the selected macro; 0 when none is selected
    int cycles = 1;
    int mediaIndex = 0;
    int functionIndex = 0;
};

// The types the editor makes: default, single key, macro, multimedia and function. A key opened with
// another type (a launch-program key read from a file) keeps its record while no tab was chosen.
[[nodiscard]] bool MakesAssignment(int tab);

// The record for `slot`: `previous` gives the fields the editor does not choose (the picture's switch
// mark); a choice that leaves the key doing what it does by itself gives the default type.
[[nodiscard]] KeyAction BuildKeyAction(const KeyChoice& choice, int slot, const KeyAction& previous);

// The mouse list's position of a code; -1 for a code that is not in the list.
[[nodiscard]] int MouseChoiceIndex(KeyCode code);
