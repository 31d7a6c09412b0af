// The preview's colours and intensity curves. Only the ramps are data; the wheel and the pulses are built
// from them at compile time the way the keyboard's effects use them.
#pragma once

#include "lighting/RgbColour.h"

#include <array>
#include <cstdint>

namespace preview {

inline constexpr int kHueCount = 192;  // distinct hues; the wheel holds 256 so any byte indexes it
inline constexpr int kHueSegment = 32;

inline constexpr std::array<uint8_t, kHueSegment> kRisingRamp = {
    1,  3,  5,  7,   10,  14,  18,  22,  26,  32,  38,  44,  50,  57,  65,  73,
    81, 89, 99, 109, 119, 129, 140, 152, 164, 176, 188, 200, 213, 227, 241, 255,
};
inline constexpr std::array<uint8_t, kHueSegment> kFallingRamp = {
    248, 234, 220, 206, 194, 182, 170, 158, 146, 134, 124, 114, 104, 94, 85, 77,
    69,  61,  53,  47,  41,  35,  29,  24,  20,  16,  12,  8,   6,   4,  2,  0,
};

// One 64-step ramp from dark to full, the base of every pulse.
inline constexpr std::array<uint8_t, 64> kEnvelopeRamp = {
    3,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  16,  18,  20,  22,  24,  27,  30,  33,  36,
    39,  42,  45,  49,  53,  57,  61,  65,  69,  73,  77,  81,  85,  89,  94,  99,  104, 109, 114, 119, 124, 129,
    134, 140, 146, 152, 158, 164, 170, 176, 182, 188, 194, 200, 206, 213, 220, 227, 234, 241, 248, 255,
};
inline constexpr std::array<uint8_t, 17> kAttackRise = {0,  4,   8,   14,  22,  33,  45,  61, 77,
                                                        94, 114, 134, 158, 182, 206, 234, 255};
inline constexpr std::array<uint8_t, 16> kAttackTail = {20, 18, 16, 14, 12, 10, 9, 8, 7, 6, 5, 4, 3, 2, 2, 1};
inline constexpr int kPulse96Start = 16;  // the 96-step pulse skips the ramp's dimmest part

consteval std::array<RgbColour, 256> BuildHueWheel()
{
    std::array<RgbColour, 256> wheel{};
    for (int i = 0; i < kHueSegment; ++i) {
        const uint8_t up = kRisingRamp[i];
        const uint8_t down = kFallingRamp[i];
        wheel[i] = ColourOfRgb(255, up, 0);                      // red to yellow
        wheel[kHueSegment + i] = ColourOfRgb(down, 255, 0);      // yellow to green
        wheel[2 * kHueSegment + i] = ColourOfRgb(0, 255, up);    // green to cyan
        wheel[3 * kHueSegment + i] = ColourOfRgb(0, down, 255);  // cyan to blue
        wheel[4 * kHueSegment + i] = ColourOfRgb(up, 0, 255);    // blue to magenta
        wheel[5 * kHueSegment + i] = ColourOfRgb(255, 0, down);  // magenta to red
    }
    for (int i = kHueCount; i < 256; ++i)
        wheel[i] = wheel[i - kHueCount];
    return wheel;
}

consteval std::array<uint8_t, 128> BuildSymmetricPulse128()
{
    std::array<uint8_t, 128> pulse{};
    for (int i = 0; i < 64; ++i) {
        pulse[i] = kEnvelopeRamp[i];
        pulse[127 - i] = kEnvelopeRamp[i];
    }
    return pulse;
}

consteval std::array<uint8_t, 96> BuildSymmetricPulse96()
{
    std::array<uint8_t, 96> pulse{};
    for (int i = 0; i < 48; ++i) {
        pulse[i] = kEnvelopeRamp[kPulse96Start + i];
        pulse[95 - i] = kEnvelopeRamp[kPulse96Start + i];
    }
    return pulse;
}

consteval std::array<uint8_t, 128> BuildAttackDecayPulse()
{
    std::array<uint8_t, 128> pulse{};
    int step = 0;
    for (uint8_t value : kAttackRise)
        pulse[step++] = value;
    for (int i = 62; i >= kPulse96Start; --i)
        pulse[step++] = kEnvelopeRamp[i];
    for (uint8_t value : kAttackTail)
        pulse[step++] = value;
    return pulse;  // the rest stays dark
}

inline constexpr std::array<RgbColour, 256> kHueWheel = BuildHueWheel();
inline constexpr std::array<uint8_t, 128> kSymmetricPulse128 = BuildSymmetricPulse128();
inline constexpr std::array<uint8_t, 96> kSymmetricPulse96 = BuildSymmetricPulse96();
inline constexpr std::array<uint8_t, 128> kAttackDecayPulse = BuildAttackDecayPulse();

constexpr RgbColour HueColour(int hue)
{
    return kHueWheel[static_cast<uint8_t>(hue)];
}

constexpr RgbColour ScaleColour(RgbColour colour, int intensity)
{
    const auto [red, green, blue] = RgbOfColour(colour);
    const auto scale = [intensity](uint8_t channel) { return static_cast<uint8_t>(channel * intensity / 255); };
    return ColourOfRgb(scale(red), scale(green), scale(blue));
}

}  // namespace preview
