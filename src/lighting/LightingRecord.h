#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

// One profile's lighting parameters as the keyboard keeps them. The three profiles' records lie back to
// back in the keyboard's lighting address space (commands 5 and 6), so a field at offset k of profile p
// lives at p x 42 + k. Every field is a single byte, so the layout needs no byte-order care.
inline constexpr std::size_t kLightingRecordSize = 42;
inline constexpr int kLightingProfileCount = 3;

inline constexpr int kLightingModeOffset = 0;
inline constexpr int kLightingBrightnessOffset = 1;
inline constexpr int kLightingSpeedOffset = 2;
inline constexpr int kLightingDirectionOffset = 3;
inline constexpr int kLightingMulticolourOffset = 4;
inline constexpr int kLightingColourOffset = 5;      // red, green, blue
inline constexpr int kLightingBaseColourOffset = 9;  // red, green, blue of the per-key mode
inline constexpr int kLightingReportRateOffset = 15;
inline constexpr int kLightingMode17ColourOffset = 17;

inline constexpr int kHighestReportRate = 3;
inline constexpr int kHighestMode17Colour = 3;

struct LightingRecord {
    uint8_t mode;
    uint8_t brightness;   // 0-5
    uint8_t speed;        // 0-5, the device value (slider position 5 - value)
    uint8_t direction;    // 255 first direction, 0 second
    uint8_t multicolour;  // 0 off, anything else on
    std::array<uint8_t, 3> colour;
    uint8_t unused8;
    std::array<uint8_t, 3> baseColour;
    std::array<uint8_t, 3> unused12;
    uint8_t reportRate;  // 0-3; the keyboard may hold more
    uint8_t unused16;
    uint8_t mode17Colour;  // 0 red, 1 yellow, 2 green, 3 blue
    std::array<uint8_t, 24> unused18;
};
static_assert(sizeof(LightingRecord) == kLightingRecordSize);
static_assert(offsetof(LightingRecord, mode) == kLightingModeOffset);
static_assert(offsetof(LightingRecord, brightness) == kLightingBrightnessOffset);
static_assert(offsetof(LightingRecord, speed) == kLightingSpeedOffset);
static_assert(offsetof(LightingRecord, direction) == kLightingDirectionOffset);
static_assert(offsetof(LightingRecord, multicolour) == kLightingMulticolourOffset);
static_assert(offsetof(LightingRecord, colour) == kLightingColourOffset);
static_assert(offsetof(LightingRecord, unused8) == 8);
static_assert(offsetof(LightingRecord, baseColour) == kLightingBaseColourOffset);
static_assert(offsetof(LightingRecord, unused12) == 12);
static_assert(offsetof(LightingRecord, reportRate) == kLightingReportRateOffset);
static_assert(offsetof(LightingRecord, unused16) == 16);
static_assert(offsetof(LightingRecord, mode17Colour) == kLightingMode17ColourOffset);
static_assert(offsetof(LightingRecord, unused18) == 18);

// All three profiles' records, as the keyboard holds them.
using LightingTable = std::array<LightingRecord, kLightingProfileCount>;
static_assert(sizeof(LightingTable) == kLightingProfileCount * kLightingRecordSize);

inline LightingRecord LightingRecordFromBytes(std::span<const uint8_t, kLightingRecordSize> bytes)
{
    std::array<uint8_t, kLightingRecordSize> copy{};
    std::copy(bytes.begin(), bytes.end(), copy.begin());
    return std::bit_cast<LightingRecord>(copy);
}

constexpr bool ValidLightingProfile(int profile)
{
    return profile >= 0 && profile < kLightingProfileCount;
}

// The keyboard address of a field; only meaningful for a valid profile.
constexpr int LightingAddress(int profile, int offset)
{
    return profile * static_cast<int>(kLightingRecordSize) + offset;
}
