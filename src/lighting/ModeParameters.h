#pragma once

#include <cstdint>

// What each lighting mode uses: the panel controls it shows, what selecting it writes, and where and with
// which pictures its direction buttons appear.

// Groups of the lighting panel's mode-dependent controls.
enum LightingControlGroup : uint16_t {
    kModeListControls = 1 << 0,      // mode list 1146
    kBrightnessControls = 1 << 1,    // caption 1172, slider 1178
    kSpeedControls = 1 << 2,         // caption 1166, slider 1179
    kDirectionControls = 1 << 3,     // caption 1148, buttons 1149 and 1150
    kColourControls = 1 << 4,        // colour 1154/1155, multicolour 1173/1156
    kSecondColourControls = 1 << 5,  // colour 1151/1152, multicolour 1176/1175
    kMode17ColourControls = 1 << 6,  // pictures 1194-1197
    kPerKeyControls = 1 << 7,        // 1159-1165 and the preset list 1198
};
using LightingControlGroups = uint16_t;

enum class ModeSelectWrite : uint8_t {
    Nothing,             // a mode the program has no behaviour for
    Mode,                // byte 0
    ModeAndMulticolour,  // byte 0, then byte 4 = the held multicolour flag as 0 or 1
};

// Which layout keys place the direction caption and buttons.
enum class DirectionLayout : uint8_t { Default, LeftRight, UpDown };
// Which pictures the two direction buttons show.
enum class DirectionPictures : uint8_t { LeftRight, UpDown, SpreadGather };

struct ModeParameters {
    int modeId;
    LightingControlGroups shown;
    ModeSelectWrite selectWrites;
    DirectionLayout directionLayout;
    DirectionPictures directionPictures;
};

struct DirectionLayoutKeys {
    const char* caption;
    const char* firstButton;
    const char* secondButton;
};

// Pressed and released pictures of the first (value 255) and second (value 0) direction button.
struct DirectionPictureNames {
    const char* firstPressed;
    const char* firstReleased;
    const char* secondPressed;
    const char* secondReleased;
};

// The row of a mode; a mode the program does not know shows the mode list alone (so another mode can
// still be chosen) and writes nothing.
const ModeParameters& ParametersOfMode(int modeId);

// The control groups the panel shows for a mode: none while the lighting switch is off.
LightingControlGroups PanelVisibility(int modeId, bool lightingSwitch);

DirectionLayoutKeys LayoutKeysOf(DirectionLayout layout);
DirectionPictureNames PictureNamesOf(DirectionPictures pictures);
