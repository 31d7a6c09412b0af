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
inline constexpr int kReportRate1 = 1147;
inline constexpr int kReportRate2 = 1168;
inline constexpr int kReportRate3 = 1169;
inline constexpr int kReportRate4 = 1170;

// The lighting panel's plain controls and their captions.
inline constexpr int kLightingSwitch = 1167;
inline constexpr int kLightingSwitchCaption = 1171;
inline constexpr int kModeList = 1146;
inline constexpr int kBrightnessCaption = 1172;
inline constexpr int kBrightnessSlider = 1178;
inline constexpr int kSpeedCaption = 1166;
inline constexpr int kSpeedSlider = 1179;
inline constexpr int kDirectionCaption = 1148;
inline constexpr int kFirstDirection = 1149;
inline constexpr int kSecondDirection = 1150;
inline constexpr int kColourCaption = 1154;
inline constexpr int kColour = 1155;
inline constexpr int kMulticolourCaption = 1173;
inline constexpr int kMulticolour = 1156;
inline constexpr int kSecondColourCaption = 1151;
inline constexpr int kSecondColour = 1152;
inline constexpr int kSecondMulticolourCaption = 1176;
inline constexpr int kSecondMulticolour = 1175;
inline constexpr int kMode17Red = 1194;
inline constexpr int kMode17Yellow = 1195;
inline constexpr int kMode17Green = 1196;
inline constexpr int kMode17Blue = 1197;
inline constexpr int kPaintColourCaption = 1159;
inline constexpr int kPaintColour = 1160;
inline constexpr int kBaseColourCaption = 1161;
inline constexpr int kBaseColour = 1162;
inline constexpr int kToolCaption = 1163;
inline constexpr int kPaintToolPicture = 1164;
inline constexpr int kBaseToolPicture = 1165;
inline constexpr int kPresetList = 1198;
inline constexpr int kReportRateCaption = 1204;
inline constexpr int kColourNumbersCaption = 1207;
inline constexpr int kColourRed = 1208;
inline constexpr int kColourGreen = 1209;
inline constexpr int kColourBlue = 1210;
// Controls the skin places for lighting modes this keyboard lacks, named by their layout keys: made from
// the skin like the rest, never shown.
inline constexpr int kSkinJtColourCaption = 1157;
inline constexpr int kSkinJtColour = 1158;
inline constexpr int kSkinFyTriggerCaption = 1182;
inline constexpr int kSkinFyOneTriggerCaption = 1181;
inline constexpr int kSkinFyAllTriggerCaption = 1184;
inline constexpr int kSkinTsColourCaption = 1186;
inline constexpr int kSkinTsColour = 1187;
inline constexpr int kSkinTsMulticolourCaption = 1189;
inline constexpr int kSkinCdColourCaption = 1190;
inline constexpr int kSkinCdColour = 1191;
inline constexpr int kSkinCdMulticolourCaption = 1193;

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

// The About box's controls.
inline constexpr int kAboutOk = 1;
inline constexpr int kAboutLink = 1124;
inline constexpr int kAboutRights = 1205;
inline constexpr int kAboutDescription = 1206;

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
