/*
 * Steps whichever preview effect draws the held mode and maps its per-position colours to key
 * control ids, starting the effects over on a new mode.
 */
#include "lighting/LightingPreview.h"

namespace {

constexpr int kPerKeyMode = 20;

}  // namespace

LightingPreview::LightingPreview() : LightingPreview(preview::PreviewRandom())
{
}

LightingPreview::LightingPreview(preview::PreviewRandom random) : m_glowModes(std::move(random))
{
}

void LightingPreview::ResetPreview()
{
    m_phaseModes.ResetRings();
    m_glowModes.Reset();
}

PreviewPaint LightingPreview::Step(const LightingState& state)
{
    // The reset comes before the mode-20 check, so entering or leaving the per-key mode also
    // starts the effect over.
    if (!m_started || state.mode != m_startedMode) {
        ResetPreview();
        m_started = true;
        m_startedMode = state.mode;
    }
    if (state.mode == kPerKeyMode)
        return PreviewPaint::Keep;
    if (preview::PreviewPhaseModes::Draws(state.mode))
        m_phaseModes.Step(state, m_byPosition);
    else if (preview::PreviewGlowModes::Draws(state.mode))
        m_glowModes.Step(state, m_byPosition);
    else
        return PreviewPaint::Clear;
    // kKeyOrder gives each drawing position its key's control id.
    for (int position = 0; position < preview::kKeyCount; ++position)
        m_colours.insert_or_assign(preview::kKeyOrder[position], m_byPosition[position]);
    return PreviewPaint::Colours;
}
