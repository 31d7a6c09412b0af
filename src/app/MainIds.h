// Control and command ids of the main window, as the layout tables and the tray and button menus use them.
#pragma once

namespace MainId {

// Buttons of the window.
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kProfiles = 1005;
inline constexpr int kApply = 1006;
inline constexpr int kMacro = 1007;
inline constexpr int kLink = 1121;
inline constexpr int kHelp = 1122;
inline constexpr int kMinimise = 1123;
inline constexpr int kClose = 1124;
inline constexpr int kVersion = 1134;
inline constexpr int kProfile1 = 1135;
inline constexpr int kProfile2 = 1136;
inline constexpr int kProfile3 = 1137;
inline constexpr int kDefault = 1138;
inline constexpr int kMenu = 1139;
inline constexpr int kSwitch = 1144;
inline constexpr int kNetwork = 1219;
inline constexpr int kFacebook = 1220;
inline constexpr int kTwitter = 1221;
inline constexpr int kBusy = 1177;
inline constexpr int kModeList = 1146;
inline constexpr int kReportRate1 = 1147;

// The keyboard picture's own controls besides the key buttons.
inline constexpr int kFirstSecondRow = 1016;  // D1..D6 are 1016-1021
inline constexpr int kSecondRowCount = 6;
inline constexpr int kSpare = 1057;
inline constexpr int kLockCaps = 1125;
inline constexpr int kLockNum = 1126;
inline constexpr int kLockScroll = 1127;
inline constexpr int kBank = 1128;
inline constexpr int kFlipBackground = 1129;
inline constexpr int kFlipLeft = 1130;
inline constexpr int kFlipRight = 1131;
inline constexpr int kArrowLeft = 1132;
inline constexpr int kArrowRight = 1133;
inline constexpr int kF1 = 1010;  // F1..F4 are 1010-1013
inline constexpr int kF5 = 1014;
inline constexpr int kBracketRight = 1055;

// Menu commands, and the two commands the window takes from any sender.
inline constexpr int kCmdOpen = 32771;
inline constexpr int kCmdAbout = 32773;
inline constexpr int kCmdExit = 32774;
inline constexpr int kCmdRestore = 32776;
inline constexpr int kCmdBackUp = 32777;
inline constexpr int kCmdExitRequest = 32779;
inline constexpr int kCmdUpdate = 32780;
inline constexpr int kCmdStartAtLogin = 32781;
// Not a command: the tray menu's line that names the active profile.
inline constexpr int kTrayProfileLine = 32782;
inline constexpr int kCmdFocusRules = 32783;
inline constexpr int kCmdFocusSwitching = 32784;

}  // namespace MainId
