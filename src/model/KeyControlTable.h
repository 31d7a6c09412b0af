#pragma once

#include "model/KeyTypes.h"

#include <array>
#include <cstddef>

// The key buttons of the main window's keyboard picture, in the order the window lists them, with
// the KeyIndex of each. The keyboard has no right Win and no numeric pad, so those buttons (1087,
// 1104-1120) sit at the empty position.
inline constexpr int kKeyControlCount = 104;

inline constexpr std::array<int, kKeyControlCount> kKeyControlIds = {
    1022, 1010, 1011, 1012, 1013, 1014, 1015, 1023, 1024, 1025, 1026, 1027, 1028, 1091, 1092, 1093, 1029, 1030,
    1031, 1032, 1033, 1034, 1035, 1036, 1037, 1038, 1039, 1040, 1041, 1043, 1094, 1095, 1096, 1056, 1044, 1045,
    1046, 1047, 1048, 1049, 1050, 1051, 1052, 1053, 1054, 1055, 1042, 1097, 1098, 1099, 1069, 1058, 1059, 1060,
    1061, 1062, 1063, 1064, 1065, 1066, 1067, 1068, 1070, 1082, 1071, 1072, 1073, 1074, 1075, 1076, 1077, 1078,
    1079, 1080, 1081, 1103, 1083, 1084, 1085, 1090, 1086, 1088, 1089, 1100, 1101, 1102, 1087, 1104, 1105, 1106,
    1107, 1108, 1109, 1110, 1111, 1112, 1113, 1114, 1115, 1116, 1117, 1118, 1119, 1120,
};

inline constexpr std::array<KeyIndex, kKeyControlCount> kKeyControlIndexes = {
    0,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  21,  22,  23,  24,  25,
    26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36,  37,  42,  43,  44,  45,  46,  47,  48,  49,  50,
    51,  52,  53,  54,  55,  56,  57,  58,  63,  64,  65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  76,
    84,  86,  87,  88,  89,  90,  91,  92,  93,  94,  95,  97,  99,  105, 106, 107, 111, 115, 117, 118, 119,
    120, 121, 125, 125, 125, 125, 125, 125, 125, 125, 125, 125, 125, 125, 125, 125, 125, 125, 125, 125,
};

// false for a key button at the empty position: the keyboard has no such key, so an assignment or a colour
// given to it could never be written.
constexpr bool KeyboardHasKeyOfButton(int controlId)
{
    for (std::size_t i = 0; i < kKeyControlIds.size(); ++i) {
        if (kKeyControlIds[i] == controlId)
            return kKeyControlIndexes[i] != kEmptyKeyIndex;
    }
    return false;
}

// G1-G5 sit in column 19 of rows 1-5; G6-G9 have buttons but no key on this keyboard.
inline constexpr int kGKeyCount = 9;
inline constexpr std::array<int, kGKeyCount> kGKeyControlIds = {1000, 1001, 1002, 1003, 1004, 1140, 1141, 1142, 1143};
inline constexpr std::array<KeyIndex, kGKeyCount> kGKeyIndexes = {40, 61, 82, 103, 124, 125, 125, 125, 125};

// The Fn key has a button and a colour, but no assignment.
inline constexpr int kFnKeyControlId = 1174;
inline constexpr KeyIndex kFnKeyIndex = 116;
