// Every layout key the application profiles dialog reads from its skin file, with the control it places.
#pragma once

#include "LayoutKey.h"

#include <array>

namespace FocusId {
// OK and Cancel keep ids 1 and 2, the same values the composite and main tables give CONTROL_OK
// and CONTROL_CANCEL.
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
// The dialog's own controls run from 1301 to 1311 with no gaps and no id reused.
inline constexpr int kList = 1301;
inline constexpr int kMatch = 1302;
inline constexpr int kTitle = 1303;
inline constexpr int kProfile = 1304;
inline constexpr int kAdd = 1305;
inline constexpr int kRemove = 1306;
inline constexpr int kUp = 1307;
inline constexpr int kDown = 1308;
inline constexpr int kNoMatchText = 1309;
inline constexpr int kNoMatch = 1310;
inline constexpr int kProblem = 1311;
}  // namespace FocusId

// The table is built from the FocusId names, so the dialog and its table take each id from one
// place. Every id appears in one row only, apart from the two SCREEN rows at 0. Rows are not in id
// order: OK and Cancel come last. There are six ImageButton rows and seven Control rows.
inline constexpr std::array kFocusLayoutKeys{
    LayoutKey{0, "SCREEN", "Main", Placement::Screen},
    LayoutKey{0, "SCREEN", "Mask", Placement::Screen},
    LayoutKey{FocusId::kList, "BUTTONINFO", "RULE_LIST", Placement::Control},
    LayoutKey{FocusId::kMatch, "BUTTONINFO", "RULE_MATCH", Placement::Control},
    LayoutKey{FocusId::kTitle, "BUTTONINFO", "RULE_TITLE", Placement::Control},
    LayoutKey{FocusId::kProfile, "BUTTONINFO", "RULE_PROFILE", Placement::Control},
    LayoutKey{FocusId::kAdd, "BUTTONINFO", "FUNC_ADD", Placement::ImageButton},
    LayoutKey{FocusId::kRemove, "BUTTONINFO", "FUNC_DELETE", Placement::ImageButton},
    LayoutKey{FocusId::kUp, "BUTTONINFO", "FUNC_UP", Placement::ImageButton},
    LayoutKey{FocusId::kDown, "BUTTONINFO", "FUNC_DOWN", Placement::ImageButton},
    LayoutKey{FocusId::kNoMatchText, "BUTTONINFO", "NO_MATCH_TEXT", Placement::Control},
    LayoutKey{FocusId::kNoMatch, "BUTTONINFO", "NO_MATCH", Placement::Control},
    LayoutKey{FocusId::kProblem, "BUTTONINFO", "PROBLEM_TEXT", Placement::Control},
    LayoutKey{FocusId::kOk, "BUTTONINFO", "CONTROL_OK", Placement::ImageButton},
    LayoutKey{FocusId::kCancel, "BUTTONINFO", "CONTROL_CANCEL", Placement::ImageButton},
};
