// Every layout key the composite key editor reads from its skin file, with the control it places and how.
#pragma once

#include "LayoutKey.h"

#include <array>

// Class template argument deduction sizes the array from its rows, so a row can be added without
// editing a size. There are forty here: two SCREEN rows at id 0, nineteen ImageButton rows and
// nineteen Control rows. Apart from 0, each control id appears in exactly one row. The ids are
// written as plain numbers, not named constants, so nothing ties them to the code that uses the
// same controls. OK and Cancel use 1 and 2, as the focus and main tables do. The string_views
// point at string literals, which last for the whole program.
inline constexpr std::array kCompositeLayoutKeys{
    LayoutKey{0, "SCREEN", "Main", Placement::Screen},
    LayoutKey{0, "SCREEN", "Mask", Placement::Screen},
    LayoutKey{1033, "BUTTONINFO", "CONTROL_MASK", Placement::ImageButton},
    LayoutKey{1131, "BUTTONINFO", "CONTROL_TITLE", Placement::ImageButton},
    LayoutKey{1132, "BUTTONINFO", "CONTROL_OSK", Placement::ImageButton},
    LayoutKey{1032, "BUTTONINFO", "CONTROL_CLEAR", Placement::ImageButton},
    LayoutKey{1028, "BUTTONINFO", "CONTROL_KEY", Placement::ImageButton},
    LayoutKey{1029, "BUTTONINFO", "CONTROL_MACRO", Placement::ImageButton},
    LayoutKey{1030, "BUTTONINFO", "CONTROL_MEDIA", Placement::ImageButton},
    LayoutKey{1031, "BUTTONINFO", "CONTROL_FUNCTION", Placement::ImageButton},
    LayoutKey{1, "BUTTONINFO", "CONTROL_OK", Placement::ImageButton},
    LayoutKey{2, "BUTTONINFO", "CONTROL_CANCEL", Placement::ImageButton},
    LayoutKey{1017, "BUTTONINFO", "FUNC_MACRO_ADD", Placement::ImageButton},
    LayoutKey{1018, "BUTTONINFO", "FUNC_MACRO_DELETE", Placement::ImageButton},
    LayoutKey{1020, "BUTTONINFO", "FUNC_MACRO_RECORD", Placement::ImageButton},
    LayoutKey{1021, "BUTTONINFO", "FUNC_MACRO_DELETE2", Placement::ImageButton},
    LayoutKey{1022, "BUTTONINFO", "FUNC_MACRO_CLEAR", Placement::ImageButton},
    LayoutKey{1023, "BUTTONINFO", "FUNC_MACRO_UP_TOP", Placement::ImageButton},
    LayoutKey{1024, "BUTTONINFO", "FUNC_MACRO_UP", Placement::ImageButton},
    LayoutKey{1025, "BUTTONINFO", "FUNC_MACRO_DOWN", Placement::ImageButton},
    LayoutKey{1026, "BUTTONINFO", "FUNC_MACRO_DOWN_BOTTOM", Placement::ImageButton},
    LayoutKey{1027, "BUTTONINFO", "FUNC_MACRO_RECORD_DELAY", Placement::Control},
    LayoutKey{1133, "BUTTONINFO", "FUNC_MACRO_RECORD_DELAY2", Placement::Control},
    LayoutKey{1019, "BUTTONINFO", "FUNC_MACRO_LIST2", Placement::Control},
    LayoutKey{1126, "BUTTONINFO", "FUNC_MACRO_LIST", Placement::Control},
    LayoutKey{1125, "BUTTONINFO", "FUNC_MACRO_CYCLES", Placement::Control},
    LayoutKey{1130, "BUTTONINFO", "FUNC_MACRO_CYCLES_PROMPT", Placement::Control},
    LayoutKey{1201, "BUTTONINFO", "TISHI_SINGLE_STATIC", Placement::Control},
    LayoutKey{1200, "BUTTONINFO", "MARCO_NAME_SETTING", Placement::Control},
    LayoutKey{1199, "BUTTONINFO", "KEY_SETTING", Placement::Control},
    LayoutKey{1202, "BUTTONINFO", "MEDIA_SETTING_TISHI", Placement::Control},
    LayoutKey{1203, "BUTTONINFO", "FUNCTION_KEY_SETTING_TISHI", Placement::Control},
    LayoutKey{1127, "BUTTONINFO", "FUNC_KEY_INPUT", Placement::Control},
    LayoutKey{1128, "BUTTONINFO", "FUNC_MEDIA_SELECT", Placement::Control},
    LayoutKey{1129, "BUTTONINFO", "FUNC_FUNCTION_SELECT", Placement::Control},
    LayoutKey{1185, "BUTTONINFO", "FUNC_KEY_RADIO_KB", Placement::Control},
    LayoutKey{1134, "BUTTONINFO", "FUNC_KEY_RADIO_KB_STATIC", Placement::Control},
    LayoutKey{1186, "BUTTONINFO", "FUNC_KEY_RADIO_MOU", Placement::Control},
    LayoutKey{1135, "BUTTONINFO", "FUNC_KEY_RADIO_MOU_STATIC", Placement::Control},
    LayoutKey{1187, "BUTTONINFO", "FUNC_KEY_COMBO_MOU", Placement::Control},
};
