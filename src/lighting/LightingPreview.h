// The imitation of the keyboard's lighting effect on the window's key picture. It only computes colours:
// the window calls Step from its preview timer while the lighting switch is on and paints what it gets.
#pragma once

#include "lighting/LightingState.h"
#include "lighting/PreviewGlowModes.h"
#include "lighting/PreviewPhaseModes.h"
#include "lighting/PreviewRandom.h"
#include "lighting/RgbColour.h"

#include <map>

// What the key picture does after a step.
enum class PreviewPaint {
    Colours,  // show Colours() on the keys
    Clear,    // the mode has no preview: clear the keys' colours
    Keep,     // the per-key mode: the keys keep the colours the user painted
};

class LightingPreview {
public:
    // Random hues from a generator seeded once here; the window makes one preview for the whole run.
    LightingPreview();
    explicit LightingPreview(preview::PreviewRandom random);

    // A mode was chosen: the next step starts the effect over. A step for another mode than the last
    // one does the same, so a mode changed by a profile switch or on the keyboard starts cleanly too.
    void Restart() { m_started = false; }
    // One step of the held mode. It follows mode, direction, multicolour and the effect colour, not
    // brightness or speed.
    [[nodiscard]] PreviewPaint Step(const LightingState& state);
    // Key control id -> colour of every key, from the last step that returned Colours.
    const std::map<int, RgbColour>& Colours() const { return m_colours; }

private:
    // Starts over what a new mode starts from; the rest of each effect goes on where it stopped.
    void ResetPreview();

    preview::PreviewPhaseModes m_phaseModes;
    preview::PreviewGlowModes m_glowModes;
    preview::KeyColours m_byPosition{};
    std::map<int, RgbColour> m_colours;
    bool m_started = false;
    int m_startedMode = 0;
};
