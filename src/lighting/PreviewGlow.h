#pragma once

#include "lighting/PreviewKeyTables.h"
#include "lighting/PreviewRandom.h"
#include "lighting/PreviewRipples.h"

#include <array>
#include <cstdint>

namespace preview {

// How fast a lit key fades: bright keys lose more per step than dim ones. Mode 14 fades its bright keys
// faster than the other effects.
struct DecayRates {
    uint8_t fromBright;  // intensity 128 and above
    uint8_t fromMiddle;  // 64-127
};

inline constexpr DecayRates kUsualDecay = {20, 16};
inline constexpr DecayRates kDemonstrationDecay = {30, 20};

// Per key an intensity 0-255 and a hue (a byte; the wheel repeats past 191), for the effects where keys
// light up and fade.
class PreviewGlow {
public:
    void Clear();
    void Light(Position position);
    void Light(Position position, uint8_t hue);
    // Every key under a front at full intensity; with multicolour on each takes a random hue.
    void LightUnder(const PreviewRipples& fronts, PreviewRandom& random, bool multicolour);
    [[nodiscard]] uint8_t Intensity(Position position) const { return m_intensity[position]; }
    void Decay(DecayRates rates);
    // Each key's hue (multicolour) or the effect colour, scaled by its intensity.
    void Paint(KeyColours& colours, bool multicolour, RgbColour effectColour) const;

private:
    std::array<uint8_t, kKeyCount> m_intensity{};
    std::array<uint8_t, kKeyCount> m_hue{};
};

}  // namespace preview
