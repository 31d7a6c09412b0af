#pragma once

#include <array>
#include <cstdint>

// Colours are held as 0x00BBGGRR (red in the low byte) and travel as three bytes red, green, blue.
using RgbColour = uint32_t;

constexpr RgbColour ColourOfRgb(uint8_t red, uint8_t green, uint8_t blue)
{
    return static_cast<RgbColour>(red) | (static_cast<RgbColour>(green) << 8) | (static_cast<RgbColour>(blue) << 16);
}

constexpr std::array<uint8_t, 3> RgbOfColour(RgbColour colour)
{
    return {static_cast<uint8_t>(colour & 0xFF), static_cast<uint8_t>((colour >> 8) & 0xFF),
            static_cast<uint8_t>((colour >> 16) & 0xFF)};
}
