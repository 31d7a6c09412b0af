#pragma once

#include "lighting/LightingResult.h"
#include "lighting/LightingState.h"
#include "lighting/ModeTable.h"

// What each lighting control of the panel sends: each operation updates the state and writes the changed
// field of the current profile's record at once, as its own series. The state takes a field's new value
// only once the keyboard took its write, so it always says what the keyboard holds, and a change the
// keyboard did not take is sent again when it is asked for again; the result says whether it was taken. Nothing here touches a window, so the
// window can run these on its keyboard worker with a copy of its state. Each series takes the keyboard
// series lock itself, as the apply does (a worker job that already holds it goes on holding it).

// The mode of a mode-list item: byte 0, and for the modes that use the multicolour flag also byte 4 = the
// held flag. A mode the program knows nothing of is taken into the state but writes nothing.
[[nodiscard]] LightingResult SelectMode(LightingState& state, const ModeTable& modes, int comboIndex);

// Slider positions 0-5. A position that gives the value already held sends nothing, so the repeat a
// slider reports on release costs no write.
[[nodiscard]] LightingResult SetBrightness(LightingState& state, int position);
[[nodiscard]] LightingResult SetSpeed(LightingState& state, int position);

[[nodiscard]] LightingResult SetDirection(LightingState& state, LightingDirection direction);
// A chosen effect colour turns multicolour off: byte 4 = 0, then bytes 5-7.
[[nodiscard]] LightingResult SetColour(LightingState& state, RgbColour colour);
[[nodiscard]] LightingResult ToggleMulticolour(LightingState& state);
[[nodiscard]] LightingResult SetReportRate(LightingState& state, int index);    // 0-3
[[nodiscard]] LightingResult SetMode17Colour(LightingState& state, int index);  // 0 red .. 3 blue
[[nodiscard]] LightingResult SetBaseColour(LightingState& state, RgbColour colour);

// Mode 1 (through SelectMode, when the keyboard offers it), then, once the keyboard took it, the default
// record over bytes 0-34 in a second series. The state takes the values written once the keyboard took them, mode 1 included, so the
// mode list, sliders and buttons show what the keyboard now holds.
[[nodiscard]] LightingResult RestoreLightingDefaults(LightingState& state, const ModeTable& modes);
