#include "lighting/PreviewGlowModes.h"

namespace preview {

namespace {

constexpr int kSparklesPerStep = 3;
constexpr int kBounceColumn = 9;
constexpr int kTopRowOnly = 1;
constexpr int kBelowGridOnly = 1 << PreviewRipples::kBelowGrid;
constexpr int kRainStartColumn = 9;
constexpr int kDropsPerStep = 3;
constexpr int kDropGap = 3;
constexpr int kRainAdvance = 10;
constexpr int kFirstCornerColumn = 1;
constexpr int kLastCornerColumn = kGridColumns - 1;

}  // namespace

bool PreviewGlowModes::Draws(int mode)
{
    return mode == 10 || (mode >= 13 && mode <= 16);
}

void PreviewGlowModes::Reset()
{
    m_demonstration.Reset();
    m_lastRainColumn = 0;
    m_sparklesAndRain.Clear();
    m_corners.Clear();
    m_rainFronts.Clear();
    m_rainFronts.Seed(kRainStartColumn, PreviewRipples::kBelowGrid);
    m_cornerFronts.Clear();
    m_cornerFronts.Seed(kFirstCornerColumn, 0);
}

void PreviewGlowModes::Step(const LightingState& state, KeyColours& colours)
{
    PreviewGlow* glow = nullptr;
    switch (state.mode) {
    case 10:
        Sparkle();
        glow = &m_sparklesAndRain;
        break;
    case 13:
        Bounce(state.multicolour);
        glow = &m_bounce;
        break;
    case 14:
        m_demonstration.Step(state, m_random, colours);
        return;
    case 15:
        Rain(state.multicolour);
        glow = &m_sparklesAndRain;
        break;
    case 16:
        Corners(state.multicolour);
        glow = &m_corners;
        break;
    default:
        return;
    }
    glow->Decay(kUsualDecay);
    glow->Paint(colours, state.multicolour, state.colour);
}

// The position moves on before each key, so the first key ever lit is the order's second.
void PreviewGlowModes::Sparkle()
{
    for (int i = 0; i < kSparklesPerStep; ++i) {
        m_sparkleIndex = (m_sparkleIndex + 1) % kKeyCount;
        m_sparklesAndRain.Light(kSparklePositions[m_sparkleIndex], m_random.Hue());
    }
}

// A front that reaches the top row is sent back down from there, and one that leaves the bottom row is
// sent back up, so the column holds one light going up and down.
void PreviewGlowModes::Bounce(bool multicolour)
{
    if (!m_bounceSeeded) {
        m_bounceFronts.Seed(kBounceColumn, PreviewRipples::kBelowGrid);
        m_bounceSeeded = true;
    }
    const uint8_t column = m_bounceFronts.ColumnBits(kBounceColumn);
    if (column == kTopRowOnly)
        m_bounceFronts.Seed(kBounceColumn, 0);
    else if (column == kBelowGridOnly)
        m_bounceFronts.Seed(kBounceColumn, PreviewRipples::kBelowGrid);
    m_bounce.LightUnder(m_bounceFronts, m_random, multicolour);
    m_bounceFronts.SpreadDiamond();
}

// The first drop of a step falls ten columns on from the previous step's last, the others three apart,
// so the drops wander across the keyboard.
void PreviewGlowModes::Rain(bool multicolour)
{
    for (int i = 0; i < kDropsPerStep; ++i) {
        const int column = (m_lastRainColumn + (i == 0 ? kRainAdvance : kDropGap)) % kGridColumns;
        m_rainFronts.Seed(column, 0);
        m_lastRainColumn = column;
    }
    m_sparklesAndRain.LightUnder(m_rainFronts, m_random, multicolour);
    m_rainFronts.SpreadVertically();
}

// A ripple from the top-left corner that reaches the bottom-right one starts one back, and the other way.
void PreviewGlowModes::Corners(bool multicolour)
{
    if (m_cornerFronts.ColumnBits(kFirstCornerColumn) == kTopRowOnly)
        m_cornerFronts.Seed(kFirstCornerColumn, 0);
    if (m_cornerFronts.ColumnBits(kLastCornerColumn) == kBelowGridOnly)
        m_cornerFronts.Seed(kLastCornerColumn, PreviewRipples::kBelowGrid);
    m_corners.LightUnder(m_cornerFronts, m_random, multicolour);
    m_cornerFronts.SpreadDiamond();
}

}  // namespace preview
