// Every layout key the firmware update dialog reads from its skin file, with the control it places and how.
#pragma once

#include "LayoutKey.h"

#include <array>

inline constexpr std::array kUpdateLayoutKeys{
    LayoutKey{0, "SCREEN", "Main", Placement::Screen},
    LayoutKey{0, "SCREEN", "Mask", Placement::Screen},
    LayoutKey{1181, "BUTTONINFO", "CONTROL_OPENButton", Placement::ImageButton},
    LayoutKey{1147, "BUTTONINFO", "CONTROL_UPButton", Placement::ImageButton},
    LayoutKey{1180, "BUTTONINFO", "CONTROL_CUPButton", Placement::ImageButton},
    LayoutKey{1182, "BUTTONINFO", "CONTROL_BACKUPButton", Placement::ImageButton},
    LayoutKey{1179, "BUTTONINFO", "CONTROL_UPStatic", Placement::Control},
    LayoutKey{1178, "BUTTONINFO", "CONTROL_UPCombox", Placement::Control},
};
