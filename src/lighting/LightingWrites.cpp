/*
 * Implements each lighting panel operation as a check followed by one WriteLightingFields series
 * on the current profile's record. Each field carries a lambda that copies the new value into the
 * caller's LightingState, and it runs only once the keyboard took that field. Out-of-range values
 * and profiles send nothing, and brightness and speed also skip the write when the held value
 * already matches. WriteByte covers the one-byte fields, colours write three bytes, and
 * RestoreLightingDefaults runs SelectMode before writing the whole default record.
 */
#include "lighting/LightingWrites.h"

#include "lighting/LightingDefaultRecord.h"
#include "lighting/LightingRecord.h"
#include "lighting/LightingSeries.h"
#include "lighting/ModeParameters.h"

#include <array>
#include <functional>
#include <optional>
#include <utility>

namespace {

constexpr int kDefaultMode = 1;

// These rejections carry kCommandOk, while WriteLightingFields's own profile rejection carries
// kCommandBadProfile.
constexpr LightingResult kRejected{LightingOutcome::Rejected, kCommandOk};
constexpr LightingResult kNothingSent{LightingOutcome::NothingSent, kCommandOk};

bool InRange(int value, int highest)
{
    return value >= 0 && value <= highest;
}

LightingResult WriteByte(const LightingState& state, int offset, int value, std::function<void()> taken)
{
    // The span in the field points at this local array, which lives until WriteLightingFields has
    // run the whole series.
    const std::array<uint8_t, 1> byte{static_cast<uint8_t>(value)};
    return WriteLightingFields(state.currentProfile, {{offset, byte, std::move(taken)}});
}

}  // namespace

LightingResult SelectMode(LightingState& state, const ModeTable& modes, int comboIndex)
{
    const std::optional<int> id = modes.IdAt(comboIndex);
    // The profile is checked here because the Nothing case below never reaches WriteLightingFields
    // and would otherwise take the mode for a bad profile.
    if (!id || !ValidLightingProfile(state.currentProfile))
        return kRejected;
    const std::array<uint8_t, 1> mode{static_cast<uint8_t>(*id)};
    // The held flag is sent rather than a new one, so selecting a mode keeps the multicolour
    // setting.
    const std::array<uint8_t, 1> multicolour{static_cast<uint8_t>(state.multicolour ? 1 : 0)};
    const auto modeTaken = [&state, id = *id] { state.mode = id; };
    switch (ParametersOfMode(*id).selectWrites) {
    case ModeSelectWrite::Nothing:
        modeTaken();
        return kNothingSent;
    case ModeSelectWrite::Mode:
        return WriteLightingFields(state.currentProfile, {{kLightingModeOffset, mode, modeTaken}});
    case ModeSelectWrite::ModeAndMulticolour:
        // The multicolour field has no taken step because the state already holds the flag it
        // sends.
        return WriteLightingFields(state.currentProfile,
                                   {{kLightingModeOffset, mode, modeTaken}, {kLightingMulticolourOffset, multicolour}});
    }
    return kNothingSent;
}

LightingResult SetBrightness(LightingState& state, int position)
{
    if (!InRange(position, kSliderMaxPosition) || !ValidLightingProfile(state.currentProfile))
        return kRejected;
    if (position == state.brightness)
        return kNothingSent;
    return WriteByte(state, kLightingBrightnessOffset, position, [&state, position] { state.brightness = position; });
}

LightingResult SetSpeed(LightingState& state, int position)
{
    if (!InRange(position, kSliderMaxPosition) || !ValidLightingProfile(state.currentProfile))
        return kRejected;
    // Position 4 gives value 1; if speed already holds 1, nothing is sent.
    const int value = SpeedValueOfPosition(position);
    if (value == state.speed)
        return kNothingSent;
    return WriteByte(state, kLightingSpeedOffset, value, [&state, value] { state.speed = value; });
}

LightingResult SetDirection(LightingState& state, LightingDirection direction)
{
    if (!ValidLightingProfile(state.currentProfile))
        return kRejected;
    const int value = static_cast<int>(direction);
    // Unlike brightness and speed, a direction equal to the held one is still sent.
    return WriteByte(state, kLightingDirectionOffset, value, [&state, value] { state.direction = value; });
}

LightingResult SetColour(LightingState& state, RgbColour colour)
{
    if (!ValidLightingProfile(state.currentProfile))
        return kRejected;
    const std::array<uint8_t, 1> off{0};
    const std::array<uint8_t, 3> rgb = RgbOfColour(colour);
    // Multicolour off goes first. If that write fails, the colour is not sent. If only the colour
    // fails, the state holds multicolour off with the old colour.
    return WriteLightingFields(state.currentProfile,
                               {{kLightingMulticolourOffset, off, [&state] { state.multicolour = false; }},
                                {kLightingColourOffset, rgb, [&state, colour] { state.colour = colour; }}});
}

LightingResult ToggleMulticolour(LightingState& state)
{
    if (!ValidLightingProfile(state.currentProfile))
        return kRejected;
    const bool multicolour = !state.multicolour;
    return WriteByte(state, kLightingMulticolourOffset, multicolour ? 1 : 0,
                     [&state, multicolour] { state.multicolour = multicolour; });
}

LightingResult SetReportRate(LightingState& state, int index)
{
    if (!InRange(index, kHighestReportRate) || !ValidLightingProfile(state.currentProfile))
        return kRejected;
    return WriteByte(state, kLightingReportRateOffset, index, [&state, index] { state.reportRate = index; });
}

LightingResult SetMode17Colour(LightingState& state, int index)
{
    if (!InRange(index, kHighestMode17Colour) || !ValidLightingProfile(state.currentProfile))
        return kRejected;
    return WriteByte(state, kLightingMode17ColourOffset, index, [&state, index] { state.mode17Colour = index; });
}

LightingResult SetBaseColour(LightingState& state, RgbColour colour)
{
    if (!ValidLightingProfile(state.currentProfile))
        return kRejected;
    const std::array<uint8_t, 3> rgb = RgbOfColour(colour);
    return WriteLightingFields(state.currentProfile,
                               {{kLightingBaseColourOffset, rgb, [&state, colour] { state.baseColour = colour; }}});
}

LightingResult RestoreLightingDefaults(LightingState& state, const ModeTable& modes)
{
    if (!ValidLightingProfile(state.currentProfile))
        return kRejected;
    // Without mode 1 in the list, the restore goes straight to the record write.
    if (modes.Offers(kDefaultMode)) {
        const LightingResult selected = SelectMode(state, modes, modes.IndexOf(kDefaultMode));
        // A busy, failed or rejected selection ends the restore before the record is sent.
        if (!selected.Ok())
            return selected;
    }

    // The base colour belongs to the per-key colours, which are restored with their preset. The record
    // holds mode 1 also where the keyboard does not offer it: the mode list then has no item chosen.
    const auto takeRecord = [&state] {
        // Each field reads its own byte of the record just written, so the state matches the
        // keyboard.
        state.mode = kLightingDefaultRecord[kLightingModeOffset];
        state.brightness = kLightingDefaultRecord[kLightingBrightnessOffset];
        state.speed = kLightingDefaultRecord[kLightingSpeedOffset];
        state.direction = kLightingDefaultRecord[kLightingDirectionOffset];
        state.multicolour = kLightingDefaultRecord[kLightingMulticolourOffset] != 0;
        state.colour = ColourOfRgb(kLightingDefaultRecord[kLightingColourOffset],
                                   kLightingDefaultRecord[kLightingColourOffset + 1],
                                   kLightingDefaultRecord[kLightingColourOffset + 2]);
        state.reportRate = kLightingDefaultRecord[kLightingReportRateOffset];
        state.mode17Colour = kLightingDefaultRecord[kLightingMode17ColourOffset];
    };
    // The whole record is one field from the mode offset, sent as a single report, so the mode
    // byte is written again.
    return WriteLightingFields(state.currentProfile, {{kLightingModeOffset, kLightingDefaultRecord, takeRecord}});
}
