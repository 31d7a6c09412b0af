#pragma once

#include "lighting/LightingState.h"
#include "lighting/PreviewGlow.h"
#include "lighting/PreviewKeyTables.h"
#include "lighting/PreviewRandom.h"
#include "lighting/PreviewRipples.h"

#include <cstdint>

namespace preview {

// Mode 14, a scripted show in five stages: a sweep across the keyboard, pairs of keys flashing around the
// O key, a pause until they have faded, a ripple from the P key until it reaches the left Ctrl key, and
// a pause until that has faded; then it starts over.
class PreviewDemonstration {
public:
    // The stage and counters start over with a mode change; the intensities and fronts go on.
    void Reset();
    void Step(const LightingState& state, PreviewRandom& random, KeyColours& colours);

private:
    enum class Stage { Sweep, Pairs, Seed, Ripple, Fade };

    // With multicolour on the hue counter rises before each key, and the key takes it.
    void LightKey(Position position, bool multicolour, int hueRise);

    Stage m_stage = Stage::Sweep;
    int m_step = 0;  // the sweep row, or how many pairs have flashed
    uint8_t m_hue = 0;
    PreviewGlow m_glow;
    PreviewRipples m_fronts;
};

}  // namespace preview
