#pragma once

#include "lighting/RgbColour.h"

#include <cstdint>

// The current profile's lighting values as the keyboard holds them: the setters change a value only once
// the keyboard took its write.
struct LightingState {
    // The profile the panel shows and every address refers to. It is held apart from the keyboard's
    // active profile: the two differ while a switch on the keyboard is refused.
    int currentProfile = 0;
    int mode = 0;
    int brightness = 0;  // 0-5, the slider position
    int speed = 0;       // the device value; the slider shows it at 5 - speed
    int direction = 0;   // 255 first direction, 0 second
    bool multicolour = false;
    RgbColour colour = 0;  // the effect colour, shown by both colour buttons
    RgbColour baseColour = 0;
    int reportRate = 0;    // 0-3
    int mode17Colour = 0;  // 0 red, 1 yellow, 2 green, 3 blue
};

enum class LightingDirection : uint8_t {
    First = 255,  // left; up in mode 12; spreading in mode 18
    Second = 0,   // right; down; gathering
};

inline constexpr int kSliderMaxPosition = 5;

// The speed slider runs from slow to fast while the keyboard counts the other way.
constexpr int SpeedValueOfPosition(int position)
{
    return kSliderMaxPosition - position;
}

constexpr int SpeedPositionOfValue(int value)
{
    return kSliderMaxPosition - value;
}
