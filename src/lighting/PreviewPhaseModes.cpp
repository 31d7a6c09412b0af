#include "lighting/PreviewPhaseModes.h"

#include "lighting/PreviewColourTables.h"
#include "lighting/PreviewWaves.h"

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

template <typename ColourOfRow>
void PaintRows(KeyColours& colours, ColourOfRow colourOf)
{
    for (int row = 0; row < kGridRows; ++row) {
        const RgbColour colour = colourOf(row);
        for (Position position : kGridPositions[row]) {
            if (position != kNoPosition)
                colours[position] = colour;
        }
    }
}

template <typename ColourOfPosition>
void PaintKeyOrder(KeyColours& colours, ColourOfPosition colourOf)
{
    for (int position = 0; position < kKeyCount; ++position)
        colours[position] = colourOf(position);
}

void StepWave(const Wave& wave, const LightingState& state, int& phase, KeyColours& colours)
{
    const bool hue = wave.shade == WaveShade::Hue;
    const int period = hue ? kHueCount : static_cast<int>(kSymmetricPulse96.size());
    phase = Advance(phase, wave.step, period, !wave.followsDirection || Upward(state));
    const auto colourOf = [&](int lane) {
        const int index = (phase + wave.spacing * lane) % period;
        return hue ? HueColour(index) : ScaleColour(state.colour, kSymmetricPulse96[index]);
    };
    switch (wave.lanes) {
    case WaveLanes::Columns:
        PaintColumns(colours, colourOf);
        break;
    case WaveLanes::Rows:
        PaintRows(colours, colourOf);
        break;
    case WaveLanes::KeyOrder:
        PaintKeyOrder(colours, colourOf);
        break;
    }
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
    if (const Wave* wave = WaveOf(state.mode, state.multicolour)) {
        StepWave(*wave, state, *phase, colours);
        return;
    }
    const RgbColour effect = state.colour;
    switch (state.mode) {
    case 2: {
        // The pulse itself always runs forward; the direction decides which way it sweeps the row.
        *phase = Advance(*phase, 4, 128, true);
        const int p = *phase;
        const int perColumn = state.direction == 255 ? 5 : -5;
        PaintColumns(colours, [p, perColumn, effect](int c) {
            return ScaleColour(effect, kAttackDecayPulse[Advance(p, perColumn * c, 128, true)]);
        });
        break;
    }
    case 5: {
        *phase = Advance(*phase, 2, 128, true);
        const int intensity = kSymmetricPulse128[*phase];
        const bool multicolour = state.multicolour;
        PaintColumns(colours, [=](int c) { return ScaleColour(multicolour ? Hue(7 * c) : effect, intensity); });
        break;
    }
    case 6:
        if (state.multicolour) {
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
