// Every layout key the profile manager reads from its skin file, with the control it places and how.
#pragma once

#include "LayoutKey.h"

#include <array>

inline constexpr std::array kProfileLayoutKeys{
    LayoutKey{0, "SCREEN", "Main", Placement::Screen},
    LayoutKey{0, "SCREEN", "Mask", Placement::Screen},
    LayoutKey{1010, "BUTTONINFO", "FUNC_ADD", Placement::ImageButton},
    LayoutKey{1008, "BUTTONINFO", "FUNC_LOAD", Placement::ImageButton},
    LayoutKey{1011, "BUTTONINFO", "FUNC_DELETE", Placement::ImageButton},
    LayoutKey{1, "BUTTONINFO", "CONTROL_OK", Placement::ImageButton},
    LayoutKey{2, "BUTTONINFO", "CONTROL_CANCEL", Placement::ImageButton},
    LayoutKey{1012, "BUTTONINFO", "CONTROL2_APPLY", Placement::ImageButton},
    LayoutKey{1007, "BUTTONINFO", "PROGRAM_LIST", Placement::Control},
};
