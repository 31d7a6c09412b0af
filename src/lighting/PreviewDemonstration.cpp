/*
 * Drives mode 14's preview one step per call. Step advances a stage machine that lights keys in a
 * PreviewGlow, then decays every intensity and paints the key colours. The ends of Pairs, Ripple
 * and Fade wait on a key's intensity reaching or leaving zero, so their length follows the decay
 * rates.
 */
#include "lighting/PreviewDemonstration.h"

namespace preview {

namespace {

// The pair table is walked with a modulo, so these flashes may go round it more than once.
constexpr int kPairFlashes = 31;

}  // namespace

void PreviewDemonstration::Reset()
{
    m_stage = Stage::Sweep;
    m_step = 0;
    m_hue = 0;
}

void PreviewDemonstration::LightKey(Position position, bool multicolour, int hueRise)
{
    if (!multicolour) {
        m_glow.Light(position);
        return;
    }
    m_hue = static_cast<uint8_t>(m_hue + hueRise);
    m_glow.Light(position, m_hue);
}

void PreviewDemonstration::Step(const LightingState& state, PreviewRandom& random, KeyColours& colours)
{
    const bool multicolour = state.multicolour;
    // The hue counter rises every step as well as before each lit key.
    ++m_hue;
    switch (m_stage) {
    case Stage::Sweep:
        for (Position position : kSweepRowPositions[m_step]) {
            if (position == kNoPosition)
                break;
            LightKey(position, multicolour, 11);
        }
        if (++m_step == kSweepRowCount) {
            m_step = 0;
            m_stage = Stage::Pairs;
        }
        break;
    case Stage::Pairs:
        if (m_step < kPairFlashes) {
            for (Position position : kSweepPairPositions[m_step % kSweepPairCount])
                LightKey(position, multicolour, 1);
            ++m_step;
        } else if (m_glow.Intensity(kPositionL) == 0) {
            m_step = 0;
            m_stage = Stage::Seed;
        }
        break;
    case Stage::Seed:
        m_fronts.Seed(kCellP.column, kCellP.row);
        m_stage = Stage::Ripple;
        break;
    case Stage::Ripple:
        m_glow.LightUnder(m_fronts, random, multicolour);
        m_fronts.SpreadDiamond();
        // Ripple ends once the left Ctrl key is lit, and Fade then waits for it to go dark.
        if (m_glow.Intensity(kPositionLeftCtrl) != 0)
            m_stage = Stage::Fade;
        break;
    case Stage::Fade:
        if (m_glow.Intensity(kPositionLeftCtrl) == 0) {
            m_step = 0;
            m_stage = Stage::Sweep;
        }
        break;
    }
    m_glow.Decay(kDemonstrationDecay);
    m_glow.Paint(colours, multicolour, state.colour);
}

}  // namespace preview
