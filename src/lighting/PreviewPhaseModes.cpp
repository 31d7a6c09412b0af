#include "lighting/PreviewPhaseModes.h"

#include "lighting/PreviewColourTables.h"

namespace preview {

namespace {

using ColumnColours = std::array<RgbColour, kGridColumns>;

bool Upward(const LightingState& state)
{
    return state.direction != 0;
}

// A mode's multicolour and single-colour forms share its phase but not their periods, so the wrap brings
// any phase back into range rather than assuming it was in range before.
int Advance(int phase, int step, int period, bool upward)
{
    const int moved = upward ? phase + step : phase - step;
    return ((moved % period) + period) % period;
}

RgbColour Hue(int wheelIndex)
{
    return HueColour(wheelIndex % kHueCount);
}

void PaintColumns(KeyColours& colours, const ColumnColours& columns)
{
    for (const auto& row : kGridPositions) {
        for (int column = 0; column < kGridColumns; ++column) {
            if (row[column] != kNoPosition)
                colours[row[column]] = columns[column];
        }
    }
}

template <typename ColourOfColumn>
void PaintColumns(KeyColours& colours, ColourOfColumn colourOf)
{
    ColumnColours columns{};
    for (int column = 0; column < kGridColumns; ++column)
        columns[column] = colourOf(column);
    PaintColumns(colours, columns);
}

template <typename ColourOfPosition>
void PaintKeyOrder(KeyColours& colours, ColourOfPosition colourOf)
{
    for (int position = 0; position < kKeyCount; ++position)
        colours[position] = colourOf(position);
}

}  // namespace

bool PreviewPhaseModes::Draws(int mode)
{
    return (mode >= 1 && mode <= 6) || mode == 11 || mode == 12 || mode == 18;
}

int* PreviewPhaseModes::PhaseOf(int mode)
{
    if (mode >= 1 && mode <= 6)
        return &m_phases[mode - 1];
    if (mode == 11 || mode == 12)
        return &m_phases[mode - 5];
    return nullptr;
}

void PreviewPhaseModes::Step(const LightingState& state, KeyColours& colours)
{
    if (state.mode == 18) {
        StepRings(state, colours);
        return;
    }
    int* phase = PhaseOf(state.mode);
    if (phase == nullptr)
        return;
    int& p = *phase;
    const bool up = Upward(state);
    const bool multi = state.multicolour;
    const RgbColour effect = state.colour;
    switch (state.mode) {
    case 1:
        if (multi) {
            p = Advance(p, 9, kHueCount, up);
            PaintColumns(colours, [p](int c) { return Hue(p + 9 * c); });
        } else {
            p = Advance(p, 7, 96, up);
            PaintColumns(colours, [p, effect](int c) { return ScaleColour(effect, kSymmetricPulse96[(p + 7 * c) % 96]); });
        }
        break;
    case 2:
        if (multi) {
            p = Advance(p, 4, kHueCount, up);
            PaintColumns(colours, [p](int c) { return Hue(p + 5 * c); });
        } else {
            // The pulse itself always runs forward; the direction decides which way it sweeps the row.
            p = Advance(p, 4, 128, true);
            const int perColumn = state.direction == 255 ? 5 : -5;
            PaintColumns(colours, [p, perColumn, effect](int c) {
                return ScaleColour(effect, kAttackDecayPulse[Advance(p, perColumn * c, 128, true)]);
            });
        }
        break;
    case 3:
        if (multi) {
            p = Advance(p, 4, kHueCount, up);
            PaintKeyOrder(colours, [p](int i) { return Hue(p + 5 * i); });
        } else {
            p = Advance(p, 4, 96, up);
            PaintKeyOrder(colours, [p, effect](int i) { return ScaleColour(effect, kSymmetricPulse96[(p + 5 * i) % 96]); });
        }
        break;
    case 4:
        p = Advance(p, 2, kHueCount, up);
        PaintKeyOrder(colours, [p](int) { return Hue(p); });
        break;
    case 5: {
        p = Advance(p, 2, 128, true);
        const int intensity = kSymmetricPulse128[p];
        PaintColumns(colours, [=](int c) { return ScaleColour(multi ? Hue(7 * c) : effect, intensity); });
        break;
    }
    case 6:
        if (multi) {
            // The colours start over at red when they would pass the end of the wheel, as on the keyboard.
            ColumnColours columns{};
            int hue = 0;
            for (RgbColour& colour : columns) {
                colour = Hue(hue);
                hue += 9;
                if (hue >= kHueCount)
                    hue = 0;
            }
            PaintColumns(colours, columns);
        } else {
            PaintKeyOrder(colours, [effect](int) { return effect; });
        }
        break;
    case 11:
        p = Advance(p, 3, kHueCount, true);
        PaintKeyOrder(colours, [p](int i) { return Hue(p + 33 * i); });
        break;
    case 12:
        p = Advance(p, 3, kHueCount, up);
        for (int row = 0; row < kGridRows; ++row) {
            const RgbColour band = Hue(p + 32 * row);
            for (Position position : kGridPositions[row]) {
                if (position != kNoPosition)
                    colours[position] = band;
            }
        }
        break;
    default:
        break;
    }
}

// The ring phase keeps the keyboard's own wrap: going down it passes 192 as well as 0, which show the same
// colours, so the effect holds one picture for two steps there.
void PreviewPhaseModes::StepRings(const LightingState& state, KeyColours& colours)
{
    if (Upward(state)) {
        m_ringPhase += 2;
        if (m_ringPhase >= kHueCount)
            m_ringPhase = 0;
    } else {
        m_ringPhase -= 2;
        if (m_ringPhase < 0)
            m_ringPhase = kHueCount;
    }
    const int phase = m_ringPhase;
    PaintKeyOrder(colours, [phase](int i) { return Hue(phase + 21 * (kRingOfPosition[i] + 1)); });
}

}  // namespace preview
