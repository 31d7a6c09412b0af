#pragma once

#include "lighting/KeyColourModel.h"
#include "lighting/LightingRecord.h"
#include "lighting/LightingResult.h"
#include "lighting/LightingState.h"
#include "lighting/ModeTable.h"

#include <functional>

// Everything a read of the keyboard's lighting gives. The table holds all three profiles' records as last
// read; setters change the state and the keyboard, not the table.
struct LightingModel {
    LightingState state;
    ModeTable modes;
    LightingTable table{};
    KeyColourModel keyColours;
};

// Fills the state's keyboard values from a record; the current profile is left alone. A report rate
// above 3 reads as 3 and a mode-17 colour outside 0-3 as 0 (red), as the panel shows them.
void DecodeLightingRecord(const LightingRecord& record, LightingState& state);

// Reads the offered modes and the three records (one series, under the keyboard series lock) and decodes
// the current profile's record into the state.
// A failed configuration read leaves no modes. A failed record read fails the whole read: table and state
// keep their last good values, so a record is never decoded from bytes the keyboard did not send.
// `withinSeries` runs right after the records' series began, once the offered modes are known.
[[nodiscard]] LightingResult ReadLighting(LightingModel& model,
                                          const std::function<void(LightingModel&)>& withinSeries = {});
