/*
 * Holds the per-mode rows that ParametersOfMode searches, the fallback row for unlisted ids, and
 * the layout key and picture name tables. The last two are indexed by the DirectionLayout and
 * DirectionPictures enumerator values, so their row order must follow the enum order. The control
 * group sets build on one another, so each row names its groups in one expression.
 */
#pragma once

#include "lighting/ModeParameters.h"

#include <array>

namespace mode_parameter_table {

// Every listed mode shows the mode list and brightness. kSpeed, kSpeedColour and kSweep each add
// one more group to the set before.
inline constexpr LightingControlGroups kAlways = kModeListControls | kBrightnessControls;
inline constexpr LightingControlGroups kSpeed = kAlways | kSpeedControls;
inline constexpr LightingControlGroups kSpeedColour = kSpeed | kColourControls;
inline constexpr LightingControlGroups kSweep = kSpeedColour | kDirectionControls;

using enum ModeSelectWrite;
using enum DirectionLayout;
// These aliases name the picture sets by the enum values that index kPictureNames.
inline constexpr auto kArrows = DirectionPictures::LeftRight;
inline constexpr auto kUpDownArrows = DirectionPictures::UpDown;
inline constexpr auto kSpreadGather = DirectionPictures::SpreadGather;

// Rows are found by modeId, so ids need not be contiguous: there is no row for 19, and the last
// row is 20. Mode 12 alone uses the up-down layout and pictures, and modes 1-3 alone the
// left-right layout.
inline constexpr std::array<ModeParameters, 19> kModes = {{
    {1, kSweep, ModeAndMulticolour, LeftRight, kArrows},
    {2, kSweep, ModeAndMulticolour, LeftRight, kArrows},
    {3, kSweep, ModeAndMulticolour, LeftRight, kArrows},
    {4, kSpeed, Mode, Default, kArrows},
    {5, kSpeedColour, ModeAndMulticolour, Default, kArrows},
    {6, kAlways | kSecondColourControls, Mode, Default, kArrows},
    {7, kSpeedColour, ModeAndMulticolour, Default, kArrows},
    {8, kSpeedColour, ModeAndMulticolour, Default, kArrows},
    {9, kSpeedColour, ModeAndMulticolour, Default, kArrows},
    {10, kSpeedColour, Mode, Default, kArrows},
    {11, kSpeed, Mode, Default, kArrows},
    {12, kSpeed | kDirectionControls, Mode, UpDown, kUpDownArrows},
    {13, kSpeedColour, ModeAndMulticolour, Default, kArrows},
    {14, kSpeedColour, ModeAndMulticolour, Default, kArrows},
    {15, kSpeedColour, ModeAndMulticolour, Default, kArrows},
    {16, kAlways | kSecondColourControls, Mode, Default, kArrows},
    {17, kAlways | kMode17ColourControls, Mode, Default, kArrows},
    {18, kAlways | kDirectionControls, Mode, Default, kSpreadGather},
    {20, kAlways | kPerKeyControls, Mode, Default, kArrows},
}};

// Its id 0 is never searched for. Its Nothing write makes SelectMode take the mode without
// sending, and only the mode list stays shown.
inline constexpr ModeParameters kUnknownMode = {0, kModeListControls, Nothing, Default, kArrows};

// Indexed by DirectionLayout.
inline constexpr std::array<DirectionLayoutKeys, 3> kLayoutKeys = {{
    {"CONTROL_BLFXStatic", "CONTROL_BLFXLStaPic", "CONTROL_BLFXRStaPic"},
    {"CONTROL_BLFXStatic2", "CONTROL_BLFXLStaPic2", "CONTROL_BLFXRStaPic2"},
    {"CONTROL_BLFXStatic3", "CONTROL_BLFXLStaPic3", "CONTROL_BLFXRStaPic3"},
}};

// Indexed by DirectionPictures.
inline constexpr std::array<DirectionPictureNames, 3> kPictureNames = {{
    {"leftdown.bmp", "leftup.bmp", "rightdown.bmp", "rightup.bmp"},
    {"updown.bmp", "upup.bmp", "downdown.bmp", "downup.bmp"},
    {"kuosandown.bmp", "kuosan.bmp", "julongdown.bmp", "julong.bmp"},
}};

}  // namespace mode_parameter_table
