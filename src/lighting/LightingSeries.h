#pragma once

#include "lighting/LightingResult.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>

// One field write of a lighting series: bytes at an offset of the current profile's record, and what the
// caller's copy of the record takes once the keyboard took them (a copy changed before would claim a value
// the keyboard may not hold, and the next change to that value would then send nothing).
struct LightingField {
    int offset;
    std::span<const uint8_t> bytes;
    std::function<void()> taken = {};
};

// Runs one series of `reports` reports, `report` sending each by its number, as SendSeries does (it stops
// at the first report not taken and is closed all the same), while holding the keyboard series lock so no
// other process's series falls in between. A failure's result names its code.
[[nodiscard]] LightingResult RunLightingSeries(int reports, const SeriesStep& report);

// Writes the fields of one profile's record as one series, one write per field in the given order; each
// field's `taken` runs as soon as the keyboard answered its write with success.
[[nodiscard]] LightingResult WriteLightingFields(int profile, std::initializer_list<LightingField> fields);
