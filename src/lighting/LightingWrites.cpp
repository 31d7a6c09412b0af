#include "lighting/LightingWrites.h"

#include "lighting/LightingDefaultRecord.h"
#include "lighting/LightingRecord.h"
#include "lighting/LightingSeries.h"
#include "lighting/ModeParameters.h"

#include <array>
#include <optional>

namespace {

constexpr int kDefaultMode = 1;

constexpr LightingResult kRejected{LightingOutcome::Rejected, kCommandOk};
constexpr LightingResult kNothingSent{LightingOutcome::NothingSent, kCommandOk};

bool InRange(int value, int highest)
{
    return value >= 0 && value <= highest;
}

LightingResult WriteByte(const LightingState& state, int offset, int value)
{
    const std::array<uint8_t, 1> byte{static_cast<uint8_t>(value)};
    return WriteLightingFields(state.currentProfile, {{offset, byte}});
}

}  // namespace

LightingResult SelectMode(LightingState& state, const ModeTable& modes, int comboIndex)
{
    const std::optional<int> id = modes.IdAt(comboIndex);
    if (!id || !ValidLightingProfile(state.currentProfile))
        return kRejected;
    state.mode = *id;
    const std::array<uint8_t, 1> mode{static_cast<uint8_t>(*id)};
    const std::array<uint8_t, 1> multicolour{static_cast<uint8_t>(state.multicolour ? 1 : 0)};
    switch (ParametersOfMode(*id).selectWrites) {
    case ModeSelectWrite::Nothing:
        return kNothingSent;
    case ModeSelectWrite::Mode:
        return WriteLightingFields(state.currentProfile, {{kLightingModeOffset, mode}});
    case ModeSelectWrite::ModeAndMulticolour:
        return WriteLightingFields(state.currentProfile,
                                   {{kLightingModeOffset, mode}, {kLightingMulticolourOffset, multicolour}});
    }
    return kNothingSent;
}

LightingResult SetBrightness(LightingState& state, int position)
{
    if (!InRange(position, kSliderMaxPosition) || !ValidLightingProfile(state.currentProfile))
        return kRejected;
    if (position == state.brightness)
        return kNothingSent;
    state.brightness = position;
    return WriteByte(state, kLightingBrightnessOffset, position);
}

LightingResult SetSpeed(LightingState& state, int position)
{
    if (!InRange(position, kSliderMaxPosition) || !ValidLightingProfile(state.currentProfile))
        return kRejected;
    const int value = SpeedValueOfPosition(position);
    if (value == state.speed)
        return kNothingSent;
    state.speed = value;
    return WriteByte(state, kLightingSpeedOffset, value);
}

LightingResult SetDirection(LightingState& state, LightingDirection direction)
{
    if (!ValidLightingProfile(state.currentProfile))
        return kRejected;
    state.direction = static_cast<int>(direction);
    return WriteByte(state, kLightingDirectionOffset, state.direction);
}

LightingResult SetColour(LightingState& state, RgbColour colour)
{
    if (!ValidLightingProfile(state.currentProfile))
        return kRejected;
    state.multicolour = false;
    state.colour = colour;
    const std::array<uint8_t, 1> off{0};
    const std::array<uint8_t, 3> rgb = RgbOfColour(colour);
    return WriteLightingFields(state.currentProfile, {{kLightingMulticolourOffset, off}, {kLightingColourOffset, rgb}});
}

LightingResult ToggleMulticolour(LightingState& state)
{
    if (!ValidLightingProfile(state.currentProfile))
        return kRejected;
    state.multicolour = !state.multicolour;
    return WriteByte(state, kLightingMulticolourOffset, state.multicolour ? 1 : 0);
}

LightingResult SetReportRate(LightingState& state, int index)
{
    if (!InRange(index, kHighestReportRate) || !ValidLightingProfile(state.currentProfile))
        return kRejected;
    state.reportRate = index;
    return WriteByte(state, kLightingReportRateOffset, index);
}

LightingResult SetMode17Colour(LightingState& state, int index)
{
    if (!InRange(index, kHighestMode17Colour) || !ValidLightingProfile(state.currentProfile))
        return kRejected;
    state.mode17Colour = index;
    return WriteByte(state, kLightingMode17ColourOffset, index);
}

LightingResult SetBaseColour(LightingState& state, RgbColour colour)
{
    if (!ValidLightingProfile(state.currentProfile))
        return kRejected;
    state.baseColour = colour;
    const std::array<uint8_t, 3> rgb = RgbOfColour(colour);
    return WriteLightingFields(state.currentProfile, {{kLightingBaseColourOffset, rgb}});
}

LightingResult RestoreLightingDefaults(LightingState& state, const ModeTable& modes)
{
    if (!ValidLightingProfile(state.currentProfile))
        return kRejected;
    LightingResult selected = kNothingSent;
    if (modes.Offers(kDefaultMode))
        selected = SelectMode(state, modes, modes.IndexOf(kDefaultMode));

    // The base colour belongs to the per-key colours, which are restored with their preset. The record
    // holds mode 1 also where the keyboard does not offer it: the mode list then has no item chosen.
    const auto& record = kLightingDefaultRecord;
    state.mode = record[kLightingModeOffset];
    state.brightness = record[kLightingBrightnessOffset];
    state.speed = record[kLightingSpeedOffset];
    state.direction = record[kLightingDirectionOffset];
    state.multicolour = record[kLightingMulticolourOffset] != 0;
    state.colour = ColourOfRgb(record[kLightingColourOffset], record[kLightingColourOffset + 1],
                               record[kLightingColourOffset + 2]);
    state.reportRate = record[kLightingReportRateOffset];
    state.mode17Colour = record[kLightingMode17ColourOffset];

    const LightingResult written = WriteLightingFields(state.currentProfile, {{kLightingModeOffset, record}});
    return selected.Ok() ? written : selected;
}
