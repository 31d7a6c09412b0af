#pragma once

#include "lighting/LightingState.h"
#include "lighting/PreviewDemonstration.h"
#include "lighting/PreviewGlow.h"
#include "lighting/PreviewKeyTables.h"
#include "lighting/PreviewRandom.h"
#include "lighting/PreviewRipples.h"

#include <utility>

namespace preview {

// The effects where keys light up and fade: sparkles (10), a ripple bouncing in one column (13), the
// scripted show (14), rain (15) and ripples running between two corners (16).
class PreviewGlowModes {
public:
    explicit PreviewGlowModes(PreviewRandom random) : m_random(std::move(random)) {}

    static bool Draws(int mode);

    // What a mode change starts over: the show's stage and counters, the rain and the corner ripples. The
    // sparkle position and the bouncing ripple go on where they stopped.
    void Reset();
    // Lights, fades and paints every key; nothing for a mode Draws() refuses.
    void Step(const LightingState& state, KeyColours& colours);

private:
    void Sparkle();
    void Bounce(bool multicolour);
    void Rain(bool multicolour);
    void Corners(bool multicolour);

    PreviewRandom m_random;
    PreviewGlow m_sparklesAndRain;  // the keyboard's two effects share one set
    PreviewGlow m_bounce;
    PreviewGlow m_corners;
    PreviewRipples m_bounceFronts;
    PreviewRipples m_rainFronts;
    PreviewRipples m_cornerFronts;
    PreviewDemonstration m_demonstration;
    int m_sparkleIndex = 0;
    bool m_bounceSeeded = false;
    int m_lastRainColumn = 0;
};

}  // namespace preview
