// Where the keys of the keyboard picture lie for the preview's effects, as control ids of the key
// buttons. Every effect works on positions (a key's place in kKeyOrder), which are derived here at compile
// time, so a table naming a key the picture does not have fails to build instead of indexing past an array.
#pragma once

#include "lighting/RgbColour.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace preview {

inline constexpr int kNoKey = 0;
inline constexpr int kGridColumns = 23;
inline constexpr int kGridRows = 6;
inline constexpr int kKeyCount = 109;

using KeyId = int16_t;
using GridRow = std::array<KeyId, kGridColumns>;

// The tables below are laid out by hand in columns; the formatter leaves them as they are.
// clang-format off
// Row 0 is the top row, column 0 the left edge. Two keys of the bottom row are two cells wide.
inline constexpr std::array<GridRow, kGridRows> kGrid = {{
    {   0,    0, 1022, 1010, 1011, 1012, 1013,    0, 1014, 1015, 1023, 1024, 1025, 1026, 1027,
     1028, 1091, 1092, 1093,    0,    0,    0,    0},
    {1000, 1029, 1030, 1031, 1032, 1033, 1034, 1035, 1036, 1037, 1038, 1039, 1040, 1041,    0,
     1043, 1094, 1095, 1096, 1104, 1105, 1106, 1107},
    {1001, 1056, 1044, 1045, 1046, 1047, 1048, 1049, 1050, 1051, 1052, 1053, 1054, 1055,    0,
     1042, 1097, 1098, 1099, 1108, 1109, 1110,    0},
    {1002, 1069, 1058, 1059, 1060, 1061, 1062, 1063, 1064, 1065, 1066, 1067, 1068,    0,    0,
     1070,    0,    0,    0, 1112, 1113, 1114, 1111},
    {1003, 1082, 1071, 1072, 1073, 1074, 1075, 1076, 1077, 1078, 1079, 1080,    0,    0,    0,
     1081,    0, 1103,    0, 1115, 1116, 1117, 1118},
    {1004, 1083, 1084, 1085,    0,    0, 1090,    0,    0, 1086, 1086, 1174, 1088,    0,    0,
     1089, 1100, 1101, 1102, 1120, 1120, 1119,    0},
}};

// Every key once, in a path that snakes across the keyboard; the waves of modes 3 and 11 run along it.
inline constexpr std::array<KeyId, kKeyCount> kKeyOrder = {
    1093, 1092, 1091, 1028, 1027, 1026, 1025, 1024, 1023, 1015, 1014, 1013, 1012, 1011, 1010, 1022, 1000, 1001,
    1002, 1003, 1004, 1083, 1084, 1085, 1090, 1086, 1174, 1088, 1089, 1100, 1101, 1102, 1120, 1119, 1118, 1111,
    1107, 1106, 1105, 1104, 1096, 1095, 1094, 1043, 1041, 1040, 1039, 1038, 1037, 1036, 1035, 1034, 1033, 1032,
    1031, 1030, 1029, 1056, 1069, 1082, 1071, 1072, 1073, 1074, 1075, 1076, 1077, 1078, 1079, 1080, 1081, 1103,
    1115, 1116, 1117, 1114, 1110, 1109, 1108, 1099, 1098, 1097, 1042, 1055, 1054, 1053, 1052, 1051, 1050, 1049,
    1048, 1047, 1046, 1045, 1044, 1058, 1059, 1060, 1061, 1062, 1063, 1064, 1065, 1066, 1067, 1068, 1070, 1112,
    1113,
};

inline constexpr KeyId kKeyO = 1052;
inline constexpr KeyId kKeyL = 1066;
inline constexpr KeyId kKeyP = 1053;
inline constexpr KeyId kKeyLeftCtrl = 1083;

// Mode 18: rings around the O key, inner to outer; each row ends at its first kNoKey.
inline constexpr int kRingCount = 12;
inline constexpr std::array<std::array<KeyId, 12>, kRingCount> kRings = {{
    {kKeyO},
    {1038, 1051, 1065, 1066, 1053, 1039},
    {1024, 1037, 1050, 1064, 1077, 1078, 1079, 1067, 1054, 1040},
    {1023, 1036, 1049, 1063, 1076, 1086, 1080, 1068, 1055, 1041, 1025},
    {1015, 1035, 1048, 1062, 1075, 1174, 1081, 1070, 1042, 1043, 1026, 1027},
    {1014, 1034, 1047, 1061, 1074, 1090, 1088, 1089, 1097, 1094, 1028},
    {1013, 1033, 1046, 1060, 1073, 1100, 1103, 1098, 1095, 1091},
    {1012, 1032, 1045, 1059, 1072, 1101, 1102, 1099, 1096, 1093, 1092},
    {1011, 1031, 1044, 1058, 1071, 1085, 1115, 1112, 1108, 1104},
    {1010, 1030, 1056, 1069, 1082, 1084, 1120, 1116, 1113, 1109, 1105},
    {1022, 1029, 1083, 1119, 1117, 1114, 1110, 1106},
    {1118, 1111, 1107, 1000, 1001, 1002, 1003, 1004},
}};

// Mode 10 lights keys in this order. The last five entries repeat one key, so 1067, 1068, 1070, 1112 and
// 1113 never sparkle; the keyboard's own effect does the same.
inline constexpr std::array<KeyId, kKeyCount> kSparkleOrder = {
    1050, 1090, 1064, 1056, 1000, 1080, 1111, 1118, 1107, 1034, 1108, 1002, 1012, 1077, 1060, 1015, 1119, 1095,
    1030, 1033, 1037, 1058, 1109, 1081, 1014, 1085, 1104, 1028, 1065, 1001, 1076, 1084, 1102, 1027, 1053, 1110,
    1022, 1071, 1031, 1083, 1055, 1044, 1025, 1072, 1036, 1004, 1026, 1010, 1079, 1061, 1103, 1088, 1097, 1092,
    1093, 1051, 1039, 1114, 1106, 1116, 1120, 1099, 1023, 1100, 1115, 1029, 1041, 1062, 1011, 1038, 1094, 1045,
    1047, 1098, 1052, 1049, 1043, 1089, 1069, 1082, 1105, 1032, 1091, 1073, 1075, 1048, 1059, 1117, 1046, 1096,
    1086, 1174, 1024, 1101, 1035, 1054, 1040, 1078, 1003, 1066, 1063, 1042, 1013, 1074, 1093, 1093, 1093, 1093,
    1093,
};

// Mode 14's opening sweep, one row per step; each row ends at its first kNoKey. Some rows light a key
// twice, which only makes it start over at full intensity.
inline constexpr int kSweepRowCount = 20;
inline constexpr std::array<std::array<KeyId, 6>, kSweepRowCount> kSweepRows = {{
    {1022, 1118},
    {1010, 1119},
    {1011, 1120},
    {1012, 1102, 1029, 1118},
    {1013, 1101, 1030, 1117},
    {1014, 1100, 1031, 1116},
    {1015, 1089, 1032, 1115, 1056, 1111},
    {1023, 1088, 1033, 1103, 1044, 1114},
    {1024, 1174, 1034, 1081, 1045, 1113},
    {1025, 1086, 1035, 1080, 1046, 1112},
    {1041, 1078, 1036, 1079, 1047},
    {1055, 1065, 1037, 1078, 1048},
    {1068, 1051, 1038, 1065, 1049, 1070},
    {1080, 1038, 1039, 1051, 1050, 1068},
    {1079, 1039, 1053, 1038, 1051, 1067},
    {1078, 1040, 1066, 1039, 1052, 1066},
    {1065, 1041, 1065, 1053, 1053, 1065},
    {1051, 1055, 1051, 1066, 1054},
    {1038, 1068},
    {1039, 1080},
}};

// Mode 14's second stage lights one pair per step.
inline constexpr int kSweepPairCount = 16;
inline constexpr std::array<std::array<KeyId, 2>, kSweepPairCount> kSweepPairs = {{
    {1038, 1080}, {1039, 1079}, {1040, 1078}, {1041, 1065}, {1055, 1051}, {1068, 1038}, {1080, 1039}, {1079, 1040},
    {1078, 1041}, {1065, 1055}, {1051, 1068}, {1052, 1067}, {1053, 1066}, {1054, 1052}, {1067, 1053}, {1066, 1054},
}};
// clang-format on

// --- Positions -------------------------------------------------------------------------------------------

using Position = uint8_t;
inline constexpr Position kNoPosition = 255;
using KeyColours = std::array<RgbColour, kKeyCount>;  // by position

constexpr std::optional<int> PositionOfKey(int keyId)
{
    for (int position = 0; position < kKeyCount; ++position) {
        if (kKeyOrder[position] == keyId)
            return position;
    }
    return std::nullopt;
}

// A table naming a key without a position is an error at compile time: the throw cannot be evaluated.
consteval Position RequirePosition(int keyId)
{
    const std::optional<int> position = PositionOfKey(keyId);
    if (!position)
        throw "a preview table names a key the picture does not have";
    return static_cast<Position>(*position);
}

template <std::size_t Width, std::size_t Rows>
consteval std::array<std::array<Position, Width>, Rows> PositionRows(
    const std::array<std::array<KeyId, Width>, Rows>& keys)
{
    std::array<std::array<Position, Width>, Rows> rows{};
    for (std::size_t row = 0; row < Rows; ++row) {
        for (std::size_t i = 0; i < Width; ++i)
            rows[row][i] = keys[row][i] == kNoKey ? kNoPosition : RequirePosition(keys[row][i]);
    }
    return rows;
}

template <std::size_t Count>
consteval std::array<Position, Count> PositionList(const std::array<KeyId, Count>& keys)
{
    return PositionRows(std::array<std::array<KeyId, Count>, 1>{keys})[0];
}

consteval std::array<uint8_t, kKeyCount> RingOfEachPosition()
{
    std::array<uint8_t, kKeyCount> ringOf{};
    for (int ring = 0; ring < kRingCount; ++ring) {
        for (KeyId key : kRings[ring]) {
            if (key == kNoKey)
                break;
            ringOf[RequirePosition(key)] = static_cast<uint8_t>(ring);
        }
    }
    return ringOf;
}

struct GridCell {
    int column;
    int row;
};

consteval GridCell CellOfKey(KeyId key)
{
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            if (kGrid[row][column] == key)
                return {column, row};
        }
    }
    throw "the key is not on the grid";
}

inline constexpr auto kGridPositions = PositionRows(kGrid);
inline constexpr auto kSparklePositions = PositionList(kSparkleOrder);
inline constexpr auto kSweepRowPositions = PositionRows(kSweepRows);
inline constexpr auto kSweepPairPositions = PositionRows(kSweepPairs);
inline constexpr auto kRingOfPosition = RingOfEachPosition();
inline constexpr Position kPositionL = RequirePosition(kKeyL);
inline constexpr Position kPositionLeftCtrl = RequirePosition(kKeyLeftCtrl);
inline constexpr GridCell kCellP = CellOfKey(kKeyP);

}  // namespace preview
