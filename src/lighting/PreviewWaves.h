// The waves among the preview's effects: a phase that moves each step, and neighbouring columns, rows or
// keys of the key order a fixed distance apart in it.
#pragma once

#include <array>

namespace preview {

enum class WaveLanes { Columns, Rows, KeyOrder };
enum class WaveShade {
    Hue,          // a hue of the wheel
    EffectPulse,  // the effect colour through the 96-step pulse
};
enum class WaveColourChoice { Multicolour, Single, Either };

struct Wave {
    int mode;
    WaveColourChoice when;
    int step;  // how far the phase moves per step
    bool followsDirection;
    WaveLanes lanes;
    int spacing;  // how far apart neighbouring lanes are in the phase
    WaveShade shade;
};

inline constexpr std::array<Wave, 8> kWaves = {{
    {1, WaveColourChoice::Multicolour, 9, true, WaveLanes::Columns, 9, WaveShade::Hue},
    {1, WaveColourChoice::Single, 7, true, WaveLanes::Columns, 7, WaveShade::EffectPulse},
    {2, WaveColourChoice::Multicolour, 4, true, WaveLanes::Columns, 5, WaveShade::Hue},
    {3, WaveColourChoice::Multicolour, 4, true, WaveLanes::KeyOrder, 5, WaveShade::Hue},
    {3, WaveColourChoice::Single, 4, true, WaveLanes::KeyOrder, 5, WaveShade::EffectPulse},
    {4, WaveColourChoice::Either, 2, true, WaveLanes::KeyOrder, 0, WaveShade::Hue},
    {11, WaveColourChoice::Either, 3, false, WaveLanes::KeyOrder, 33, WaveShade::Hue},
    {12, WaveColourChoice::Either, 3, true, WaveLanes::Rows, 32, WaveShade::Hue},
}};

constexpr const Wave* WaveOf(int mode, bool multicolour)
{
    const WaveColourChoice choice = multicolour ? WaveColourChoice::Multicolour : WaveColourChoice::Single;
    for (const Wave& wave : kWaves) {
        if (wave.mode == mode && (wave.when == choice || wave.when == WaveColourChoice::Either))
            return &wave;
    }
    return nullptr;
}

}  // namespace preview
