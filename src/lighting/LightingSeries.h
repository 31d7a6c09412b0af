#pragma once

#include "lighting/LightingResult.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>

// One field write of a lighting series: bytes at an offset of the current profile's record.
struct LightingField {
    int offset;
    std::span<const uint8_t> bytes;
};

// Takes the result of each report a series sends.
using NoteReport = std::function<void(int result)>;

// Runs one series: begin, the reports `send` makes (handing each result to the note it is given), end, all
// while holding the keyboard series lock so no other process's series falls in between. A failed report
// does not stop the series, so the bracket is always closed; the result names the first failure.
[[nodiscard]] LightingResult RunLightingSeries(const std::function<void(const NoteReport& note)>& send);

// Writes the fields of one profile's record as one series, one write per field in the given order.
[[nodiscard]] LightingResult WriteLightingFields(int profile, std::initializer_list<LightingField> fields);
