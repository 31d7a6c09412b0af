// Every layout key the main window reads from its skin file, with the control it places and how.
#pragma once

#include "LayoutKey.h"

#include <array>

// The ids here are written as numbers, not MainId names, so nothing ties them together:
// MainId::kVersion is 1134, and the TALVEN_VER row repeats that number on its own. Unlike the
// other dialogs' tables, an id may appear in several rows. 1148, 1149 and 1150 each have one
// Control row and two KeepSize rows. 1132 and 1133 each have one ImageButtonFrom row plus four
// Frame rows under BUTTONINFO2. So only section and key together tell rows apart. The three SCREEN
// rows place no control and share id 0.
inline constexpr std::array kMainLayoutKeys{
    LayoutKey{0, "SCREEN", "Main", Placement::Screen},
    LayoutKey{0, "SCREEN", "Mask", Placement::Screen},
    LayoutKey{0, "SCREEN", "Link", Placement::Screen},
    LayoutKey{1000, "BUTTONINFO", "FUNC_G1", Placement::ImageButton},
    LayoutKey{1001, "BUTTONINFO", "FUNC_G2", Placement::ImageButton},
    LayoutKey{1002, "BUTTONINFO", "FUNC_G3", Placement::ImageButton},
    LayoutKey{1003, "BUTTONINFO", "FUNC_G4", Placement::ImageButton},
    LayoutKey{1004, "BUTTONINFO", "FUNC_G5", Placement::ImageButton},
    LayoutKey{1140, "BUTTONINFO", "FUNC_G6", Placement::ImageButton},
    LayoutKey{1141, "BUTTONINFO", "FUNC_G7", Placement::ImageButton},
    LayoutKey{1142, "BUTTONINFO", "FUNC_G8", Placement::ImageButton},
    LayoutKey{1143, "BUTTONINFO", "FUNC_G9", Placement::ImageButton},
    LayoutKey{1121, "BUTTONINFO", "TALVEN_LINK", Placement::ImageButton},
    LayoutKey{1005, "BUTTONINFO", "FUNC_PROFILES", Placement::ImageButton},
    LayoutKey{1007, "BUTTONINFO", "FUNC_MACRO", Placement::ImageButton},
    LayoutKey{1, "BUTTONINFO", "CONTROL_OK", Placement::ImageButton},
    LayoutKey{2, "BUTTONINFO", "CONTROL_CANCEL", Placement::ImageButton},
    LayoutKey{1122, "BUTTONINFO", "CONTROL_HELP", Placement::ImageButton},
    LayoutKey{1124, "BUTTONINFO", "CONTROL_CLOSE", Placement::ImageButton},
    LayoutKey{1123, "BUTTONINFO", "CONTROL_MINIMIZE", Placement::ImageButton},
    LayoutKey{1139, "BUTTONINFO", "CONTROL_MENU", Placement::ImageButton},
    LayoutKey{1006, "BUTTONINFO", "CONTROL2_APPLY", Placement::ImageButton},
    LayoutKey{1125, "BUTTONINFO", "LOCK_CAPS", Placement::ImageButton},
    LayoutKey{1126, "BUTTONINFO", "LOCK_NUM", Placement::ImageButton},
    LayoutKey{1127, "BUTTONINFO", "LOCK_SCROLL", Placement::ImageButton},
    LayoutKey{1128, "BUTTONINFO", "LOCK_AB", Placement::ImageButton},
    LayoutKey{1129, "BUTTONINFO", "FLIP_0", Placement::ImageButton},
    LayoutKey{1130, "BUTTONINFO", "FLIP_1", Placement::ImageButton},
    LayoutKey{1131, "BUTTONINFO", "FLIP_2", Placement::ImageButton},
    LayoutKey{1134, "BUTTONINFO", "TALVEN_VER", Placement::ImageButton},
    LayoutKey{1135, "BUTTONINFO", "FUNC_PROFILE1", Placement::ImageButton},
    LayoutKey{1136, "BUTTONINFO", "FUNC_PROFILE2", Placement::ImageButton},
    LayoutKey{1137, "BUTTONINFO", "FUNC_PROFILE3", Placement::ImageButton},
    LayoutKey{1138, "BUTTONINFO", "FUNC_DEFAULT", Placement::ImageButton},
    LayoutKey{1144, "BUTTONINFO", "FUNC_SWITCH", Placement::ImageButton},
    LayoutKey{1147, "BUTTONINFO", "FUNC_REPORT1", Placement::ImageButton},
    LayoutKey{1168, "BUTTONINFO", "FUNC_REPORT2", Placement::ImageButton},
    LayoutKey{1169, "BUTTONINFO", "FUNC_REPORT3", Placement::ImageButton},
    LayoutKey{1170, "BUTTONINFO", "FUNC_REPORT4", Placement::ImageButton},
    LayoutKey{1174, "BUTTONINFO", "KEY_FN", Placement::ImageButton},
    // The key buttons of the keyboard picture, named after the catalog row of their key code.
    LayoutKey{1022, "BUTTONINFO", "KEY_001", Placement::ImageButton},  // Esc
    LayoutKey{1010, "BUTTONINFO", "KEY_03B", Placement::ImageButton},  // F1
    LayoutKey{1011, "BUTTONINFO", "KEY_03C", Placement::ImageButton},  // F2
    LayoutKey{1012, "BUTTONINFO", "KEY_03D", Placement::ImageButton},  // F3
    LayoutKey{1013, "BUTTONINFO", "KEY_03E", Placement::ImageButton},  // F4
    LayoutKey{1014, "BUTTONINFO", "KEY_03F", Placement::ImageButton},  // F5
    LayoutKey{1015, "BUTTONINFO", "KEY_040", Placement::ImageButton},  // F6
    LayoutKey{1023, "BUTTONINFO", "KEY_041", Placement::ImageButton},  // F7
    LayoutKey{1024, "BUTTONINFO", "KEY_042", Placement::ImageButton},  // F8
    LayoutKey{1025, "BUTTONINFO", "KEY_043", Placement::ImageButton},  // F9
    LayoutKey{1026, "BUTTONINFO", "KEY_044", Placement::ImageButton},  // F10
    LayoutKey{1027, "BUTTONINFO", "KEY_057", Placement::ImageButton},  // F11
    LayoutKey{1028, "BUTTONINFO", "KEY_058", Placement::ImageButton},  // F12
    LayoutKey{1091, "BUTTONINFO", "KEY_0B7", Placement::ImageButton},  // Print Screen
    LayoutKey{1092, "BUTTONINFO", "KEY_046", Placement::ImageButton},  // Scroll Lock
    LayoutKey{1093, "BUTTONINFO", "KEY_045", Placement::ImageButton},  // Pause
    LayoutKey{1029, "BUTTONINFO", "KEY_029", Placement::ImageButton},  // ` ~
    LayoutKey{1030, "BUTTONINFO", "KEY_002", Placement::ImageButton},  // 1
    LayoutKey{1031, "BUTTONINFO", "KEY_003", Placement::ImageButton},  // 2
    LayoutKey{1032, "BUTTONINFO", "KEY_004", Placement::ImageButton},  // 3
    LayoutKey{1033, "BUTTONINFO", "KEY_005", Placement::ImageButton},  // 4
    LayoutKey{1034, "BUTTONINFO", "KEY_006", Placement::ImageButton},  // 5
    LayoutKey{1035, "BUTTONINFO", "KEY_007", Placement::ImageButton},  // 6
    LayoutKey{1036, "BUTTONINFO", "KEY_008", Placement::ImageButton},  // 7
    LayoutKey{1037, "BUTTONINFO", "KEY_009", Placement::ImageButton},  // 8
    LayoutKey{1038, "BUTTONINFO", "KEY_00A", Placement::ImageButton},  // 9
    LayoutKey{1039, "BUTTONINFO", "KEY_00B", Placement::ImageButton},  // 0
    LayoutKey{1040, "BUTTONINFO", "KEY_00C", Placement::ImageButton},  // - _
    LayoutKey{1041, "BUTTONINFO", "KEY_00D", Placement::ImageButton},  // = +
    LayoutKey{1043, "BUTTONINFO", "KEY_00E", Placement::ImageButton},  // Backspace
    LayoutKey{1094, "BUTTONINFO", "KEY_0D2", Placement::ImageButton},  // Insert
    LayoutKey{1095, "BUTTONINFO", "KEY_0C7", Placement::ImageButton},  // Home
    LayoutKey{1096, "BUTTONINFO", "KEY_0C9", Placement::ImageButton},  // Page Up
    LayoutKey{1056, "BUTTONINFO", "KEY_00F", Placement::ImageButton},  // Tab
    LayoutKey{1044, "BUTTONINFO", "KEY_010", Placement::ImageButton},  // Q
    LayoutKey{1045, "BUTTONINFO", "KEY_011", Placement::ImageButton},  // W
    LayoutKey{1046, "BUTTONINFO", "KEY_012", Placement::ImageButton},  // E
    LayoutKey{1047, "BUTTONINFO", "KEY_013", Placement::ImageButton},  // R
    LayoutKey{1048, "BUTTONINFO", "KEY_014", Placement::ImageButton},  // T
    LayoutKey{1049, "BUTTONINFO", "KEY_015", Placement::ImageButton},  // Y
    LayoutKey{1050, "BUTTONINFO", "KEY_016", Placement::ImageButton},  // U
    LayoutKey{1051, "BUTTONINFO", "KEY_017", Placement::ImageButton},  // I
    LayoutKey{1052, "BUTTONINFO", "KEY_018", Placement::ImageButton},  // O
    LayoutKey{1053, "BUTTONINFO", "KEY_019", Placement::ImageButton},  // P
    LayoutKey{1054, "BUTTONINFO", "KEY_01A", Placement::ImageButton},  // [ {
    LayoutKey{1055, "BUTTONINFO", "KEY_01B", Placement::ImageButton},  // ] }
    LayoutKey{1042, "BUTTONINFO", "KEY_02B", Placement::ImageButton},  // \\ |
    LayoutKey{1097, "BUTTONINFO", "KEY_0D3", Placement::ImageButton},  // Delete
    LayoutKey{1098, "BUTTONINFO", "KEY_0CF", Placement::ImageButton},  // End
    LayoutKey{1099, "BUTTONINFO", "KEY_0D1", Placement::ImageButton},  // Page Down
    LayoutKey{1069, "BUTTONINFO", "KEY_03A", Placement::ImageButton},  // Caps Lock
    LayoutKey{1058, "BUTTONINFO", "KEY_01E", Placement::ImageButton},  // A
    LayoutKey{1059, "BUTTONINFO", "KEY_01F", Placement::ImageButton},  // S
    LayoutKey{1060, "BUTTONINFO", "KEY_020", Placement::ImageButton},  // D
    LayoutKey{1061, "BUTTONINFO", "KEY_021", Placement::ImageButton},  // F
    LayoutKey{1062, "BUTTONINFO", "KEY_022", Placement::ImageButton},  // G
    LayoutKey{1063, "BUTTONINFO", "KEY_023", Placement::ImageButton},  // H
    LayoutKey{1064, "BUTTONINFO", "KEY_024", Placement::ImageButton},  // J
    LayoutKey{1065, "BUTTONINFO", "KEY_025", Placement::ImageButton},  // K
    LayoutKey{1066, "BUTTONINFO", "KEY_026", Placement::ImageButton},  // L
    LayoutKey{1067, "BUTTONINFO", "KEY_027", Placement::ImageButton},  // ; :
    LayoutKey{1068, "BUTTONINFO", "KEY_028", Placement::ImageButton},  // ' "
    LayoutKey{1070, "BUTTONINFO", "KEY_01C", Placement::ImageButton},  // Enter
    LayoutKey{1082, "BUTTONINFO", "KEY_02A", Placement::ImageButton},  // left Shift
    LayoutKey{1071, "BUTTONINFO", "KEY_02C", Placement::ImageButton},  // Z
    LayoutKey{1072, "BUTTONINFO", "KEY_02D", Placement::ImageButton},  // X
    LayoutKey{1073, "BUTTONINFO", "KEY_02E", Placement::ImageButton},  // C
    LayoutKey{1074, "BUTTONINFO", "KEY_02F", Placement::ImageButton},  // V
    LayoutKey{1075, "BUTTONINFO", "KEY_030", Placement::ImageButton},  // B
    LayoutKey{1076, "BUTTONINFO", "KEY_031", Placement::ImageButton},  // N
    LayoutKey{1077, "BUTTONINFO", "KEY_032", Placement::ImageButton},  // M
    LayoutKey{1078, "BUTTONINFO", "KEY_033", Placement::ImageButton},  // , <
    LayoutKey{1079, "BUTTONINFO", "KEY_034", Placement::ImageButton},  // . >
    LayoutKey{1080, "BUTTONINFO", "KEY_035", Placement::ImageButton},  // / ?
    LayoutKey{1081, "BUTTONINFO", "KEY_036", Placement::ImageButton},  // right Shift
    LayoutKey{1103, "BUTTONINFO", "KEY_0C8", Placement::ImageButton},  // Up
    LayoutKey{1083, "BUTTONINFO", "KEY_01D", Placement::ImageButton},  // left Ctrl
    LayoutKey{1084, "BUTTONINFO", "KEY_0DB", Placement::ImageButton},  // left Win
    LayoutKey{1085, "BUTTONINFO", "KEY_038", Placement::ImageButton},  // left Alt
    LayoutKey{1090, "BUTTONINFO", "KEY_039", Placement::ImageButton},  // Space
    LayoutKey{1086, "BUTTONINFO", "KEY_0B8", Placement::ImageButton},  // right Alt
    LayoutKey{1088, "BUTTONINFO", "KEY_0DD", Placement::ImageButton},  // App
    LayoutKey{1089, "BUTTONINFO", "KEY_09D", Placement::ImageButton},  // right Ctrl
    LayoutKey{1087, "BUTTONINFO", "KEY_0DC", Placement::ImageButton},  // right Win
    LayoutKey{1100, "BUTTONINFO", "KEY_0CB", Placement::ImageButton},  // Left
    LayoutKey{1101, "BUTTONINFO", "KEY_0D0", Placement::ImageButton},  // Down
    LayoutKey{1102, "BUTTONINFO", "KEY_0CD", Placement::ImageButton},  // Right
    LayoutKey{1104, "BUTTONINFO", "KEY_0C5", Placement::ImageButton},  // Num Lock
    LayoutKey{1105, "BUTTONINFO", "KEY_0B5", Placement::ImageButton},  // Num /
    LayoutKey{1106, "BUTTONINFO", "KEY_037", Placement::ImageButton},  // Num *
    LayoutKey{1107, "BUTTONINFO", "KEY_04A", Placement::ImageButton},  // Num -
    LayoutKey{1108, "BUTTONINFO", "KEY_047", Placement::ImageButton},  // Num 7
    LayoutKey{1109, "BUTTONINFO", "KEY_048", Placement::ImageButton},  // Num 8
    LayoutKey{1110, "BUTTONINFO", "KEY_049", Placement::ImageButton},  // Num 9
    LayoutKey{1111, "BUTTONINFO", "KEY_04E", Placement::ImageButton},  // Num +
    LayoutKey{1112, "BUTTONINFO", "KEY_04B", Placement::ImageButton},  // Num 4
    LayoutKey{1113, "BUTTONINFO", "KEY_04C", Placement::ImageButton},  // Num 5
    LayoutKey{1114, "BUTTONINFO", "KEY_04D", Placement::ImageButton},  // Num 6
    LayoutKey{1115, "BUTTONINFO", "KEY_04F", Placement::ImageButton},  // Num 1
    LayoutKey{1116, "BUTTONINFO", "KEY_050", Placement::ImageButton},  // Num 2
    LayoutKey{1117, "BUTTONINFO", "KEY_051", Placement::ImageButton},  // Num 3
    LayoutKey{1118, "BUTTONINFO", "KEY_09C", Placement::ImageButton},  // Num Enter
    LayoutKey{1119, "BUTTONINFO", "KEY_052", Placement::ImageButton},  // Num 0
    LayoutKey{1120, "BUTTONINFO", "KEY_053", Placement::ImageButton},  // Num .
    LayoutKey{1132, "BUTTONINFO", "LEFT_ARROW", Placement::ImageButtonFrom},
    LayoutKey{1133, "BUTTONINFO", "RIGHT_ARROW", Placement::ImageButtonFrom},
    LayoutKey{1208, "BUTTONINFO", "COLOR_R", Placement::Control},
    LayoutKey{1209, "BUTTONINFO", "COLOR_G", Placement::Control},
    LayoutKey{1210, "BUTTONINFO", "COLOR_B", Placement::Control},
    LayoutKey{1204, "BUTTONINFO", "CONTROL_UsbStatic", Placement::Control},
    LayoutKey{1207, "BUTTONINFO", "CONTROL_RGBStatic", Placement::Control},
    LayoutKey{1171, "BUTTONINFO", "CONTROL_DengStatic", Placement::Control},
    LayoutKey{1167, "BUTTONINFO", "CONTROL_DengStaPic", Placement::Control},
    LayoutKey{1146, "BUTTONINFO", "CONTROL_XGcombox", Placement::Control},
    LayoutKey{1177, "BUTTONINFO", "CONTROL_JDTStatic", Placement::Control},
    LayoutKey{1172, "BUTTONINFO", "CONTROL_LightStatic", Placement::Control},
    LayoutKey{1178, "BUTTONINFO", "CONTROL_LightSlider", Placement::Control},
    LayoutKey{1166, "BUTTONINFO", "CONTROL_SpeedStatic", Placement::Control},
    LayoutKey{1179, "BUTTONINFO", "CONTROL_SpeedSlider", Placement::Control},
    LayoutKey{1148, "BUTTONINFO", "CONTROL_BLFXStatic", Placement::Control},
    LayoutKey{1149, "BUTTONINFO", "CONTROL_BLFXLStaPic", Placement::Control},
    LayoutKey{1150, "BUTTONINFO", "CONTROL_BLFXRStaPic", Placement::Control},
    LayoutKey{1151, "BUTTONINFO", "CONTROL_FYYSStatic", Placement::Control},
    LayoutKey{1152, "BUTTONINFO", "CONTROL_FYYSButton", Placement::Control},
    LayoutKey{1175, "BUTTONINFO", "CONTROL_FYSJSStaPic", Placement::Control},
    LayoutKey{1176, "BUTTONINFO", "CONTROL_FYSJSStatic", Placement::Control},
    LayoutKey{1182, "BUTTONINFO", "CONTROL_FYCFStatic", Placement::Control},
    LayoutKey{1181, "BUTTONINFO", "CONTROL_FYdjcfStatic", Placement::Control},
    LayoutKey{1184, "BUTTONINFO", "CONTROL_FYggcfStatc", Placement::Control},
    LayoutKey{1183, "BUTTONINFO", "CONTROL_FYdjcfStaPic", Placement::Control},
    LayoutKey{1180, "BUTTONINFO", "CONTROL_FYggcfStaPic", Placement::Control},
    LayoutKey{1194, "BUTTONINFO", "CONTROL_HONGPIC", Placement::Control},
    LayoutKey{1195, "BUTTONINFO", "CONTROL_HUANGPIC", Placement::Control},
    LayoutKey{1196, "BUTTONINFO", "CONTROL_LVPIC", Placement::Control},
    LayoutKey{1197, "BUTTONINFO", "CONTROL_LANPIC", Placement::Control},
    LayoutKey{1154, "BUTTONINFO", "CONTROL_HXysStatic", Placement::Control},
    LayoutKey{1155, "BUTTONINFO", "CONTROL_HXysButton", Placement::Control},
    LayoutKey{1173, "BUTTONINFO", "CONTROL_HXsjsStatic", Placement::Control},
    LayoutKey{1156, "BUTTONINFO", "CONTROL_HXsjsStaPic", Placement::Control},
    LayoutKey{1157, "BUTTONINFO", "CONTROL_JTysStatic", Placement::Control},
    LayoutKey{1158, "BUTTONINFO", "CONTROL_JTysButton", Placement::Control},
    LayoutKey{1159, "BUTTONINFO", "CONTROL_USERysStatic", Placement::Control},
    LayoutKey{1160, "BUTTONINFO", "CONTROL_USERysButton", Placement::Control},
    LayoutKey{1161, "BUTTONINFO", "CONTROL_USERjsStatic", Placement::Control},
    LayoutKey{1162, "BUTTONINFO", "CONTROL_USERjsButton", Placement::Control},
    LayoutKey{1163, "BUTTONINFO", "CONTROL_USERgjStatic", Placement::Control},
    LayoutKey{1164, "BUTTONINFO", "CONTROL_USERgjStaPic1", Placement::Control},
    LayoutKey{1165, "BUTTONINFO", "CONTROL_USERgjStaPic2", Placement::Control},
    LayoutKey{1211, "BUTTONINFO", "CONTROL_Color1", Placement::Control},
    LayoutKey{1212, "BUTTONINFO", "CONTROL_Color2", Placement::Control},
    LayoutKey{1213, "BUTTONINFO", "CONTROL_Color3", Placement::Control},
    LayoutKey{1214, "BUTTONINFO", "CONTROL_Color4", Placement::Control},
    LayoutKey{1215, "BUTTONINFO", "CONTROL_Color5", Placement::Control},
    LayoutKey{1216, "BUTTONINFO", "CONTROL_Color6", Placement::Control},
    LayoutKey{1217, "BUTTONINFO", "CONTROL_Color7", Placement::Control},
    LayoutKey{1218, "BUTTONINFO", "CONTROL_Color8", Placement::Control},
    LayoutKey{1219, "BUTTONINFO", "CONTROL_Network", Placement::Control},
    LayoutKey{1220, "BUTTONINFO", "CONTROL_Facebook", Placement::Control},
    LayoutKey{1221, "BUTTONINFO", "CONTROL_twitter", Placement::Control},
    LayoutKey{1186, "BUTTONINFO", "CONTROL_TSysStatic", Placement::Control},
    LayoutKey{1187, "BUTTONINFO", "CONTROL_TSysButton", Placement::Control},
    LayoutKey{1189, "BUTTONINFO", "CONTROL_TSsjsStatic", Placement::Control},
    LayoutKey{1188, "BUTTONINFO", "CONTROL_TSsjsStaPic", Placement::Control},
    LayoutKey{1190, "BUTTONINFO", "CONTROL_CDysStatic", Placement::Control},
    LayoutKey{1191, "BUTTONINFO", "CONTROL_CDysButton", Placement::Control},
    LayoutKey{1193, "BUTTONINFO", "CONTROL_CDsjsStatic", Placement::Control},
    LayoutKey{1192, "BUTTONINFO", "CONTROL_CDsjsStaPic", Placement::Control},
    LayoutKey{1198, "BUTTONINFO", "CONTROL_umCombo", Placement::Control},
    // The direction controls move between these places as the lighting mode changes.
    LayoutKey{1148, "BUTTONINFO", "CONTROL_BLFXStatic2", Placement::KeepSize},
    LayoutKey{1148, "BUTTONINFO", "CONTROL_BLFXStatic3", Placement::KeepSize},
    LayoutKey{1149, "BUTTONINFO", "CONTROL_BLFXLStaPic2", Placement::KeepSize},
    LayoutKey{1149, "BUTTONINFO", "CONTROL_BLFXLStaPic3", Placement::KeepSize},
    LayoutKey{1150, "BUTTONINFO", "CONTROL_BLFXRStaPic2", Placement::KeepSize},
    LayoutKey{1150, "BUTTONINFO", "CONTROL_BLFXRStaPic3", Placement::KeepSize},
    LayoutKey{1132, "BUTTONINFO2", "UP_ARROW_LEFT1", Placement::Frame},
    LayoutKey{1132, "BUTTONINFO2", "UP_ARROW_LEFT2", Placement::Frame},
    LayoutKey{1132, "BUTTONINFO2", "DOWN_ARROW_LEFT1", Placement::Frame},
    LayoutKey{1132, "BUTTONINFO2", "DOWN_ARROW_LEFT2", Placement::Frame},
    LayoutKey{1133, "BUTTONINFO2", "UP_ARROW_RIGHT1", Placement::Frame},
    LayoutKey{1133, "BUTTONINFO2", "UP_ARROW_RIGHT2", Placement::Frame},
    LayoutKey{1133, "BUTTONINFO2", "DOWN_ARROW_RIGHT1", Placement::Frame},
    LayoutKey{1133, "BUTTONINFO2", "DOWN_ARROW_RIGHT2", Placement::Frame},
};
