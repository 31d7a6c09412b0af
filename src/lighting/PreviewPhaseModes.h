#pragma once

#include "lighting/LightingState.h"
#include "lighting/PreviewKeyTables.h"

#include <array>

namespace preview {

// The effects whose colours follow from one phase per mode: waves along the columns, rows or the key
// order (modes 1-4, 11, 12), breathing (5), the static colours (6) and the rings (18).
class PreviewPhaseModes {
public:
    static bool Draws(int mode);

    // Only the rings start over with a mode change; the other phases go on where they stopped.
    void ResetRings() { m_ringPhase = 0; }
    // Advances the mode's phase and paints every key; nothing for a mode Draws() refuses.
    void Step(const LightingState& state, KeyColours& colours);

private:
    int* PhaseOf(int mode);
    void StepRings(const LightingState& state, KeyColours& colours);

    std::array<int, 8> m_phases{};  // modes 1-6, 11, 12
    int m_ringPhase = 0;            // 0-192; 192 shows as 0
};

}  // namespace preview
