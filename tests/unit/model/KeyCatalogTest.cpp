/*
 * Checks the KeyCatalog table against expected rows written out independently, and against totals
 * that must hold over the whole table. RowsMatchTheKeyLists looks up each listed code through
 * CatalogEntryOfCode and compares all five fields. CountsOfFilledRows walks the raw table by index
 * and sorts each row as empty, as an ordinary key (number up to 110) or as a special row (0x8001
 * to 0x802D). The last test checks which rows have two different virtual keys.
 */
#include "model/KeyCatalog.h"
#include "model/KeyLookup.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// Narrows each UTF-16 unit to a char by plain conversion, which keeps the text only when every
// unit is ASCII; every name key compared here is an ASCII literal.
std::string Ascii(std::u16string_view text)
{
    return std::string(text.begin(), text.end());
}

// One expected catalog row, keyed by code: the key number, the name key, the device usage and the
// two virtual keys vk and vk2.
struct RowCase {
    const char* what;
    uint32_t code;
    int keyNumber;
    const char* nameKey;
    int usage;
    int vk;
    int vk2;
};

// Written out from the key lists and the USB HID / Windows virtual-key tables, not from the catalog.
constexpr RowCase kRowCases[] = {
    {"A", 0x1E, 0, "IDS_KEYBOARD_A", 0x04, 0x41, 0x41},
    {"Z", 0x2C, 25, "IDS_KEYBOARD_Z", 0x1D, 0x5A, 0x5A},
    {"Q", 0x10, 16, "IDS_KEYBOARD_Q", 0x14, 0x51, 0x51},
    {"digit 1", 0x02, 26, "IDS_KEYBOARD_1", 0x1E, 0x31, 0x31},
    {"digit 0", 0x0B, 35, "IDS_KEYBOARD_0", 0x27, 0x30, 0x30},
    {"Esc", 0x01, 37, "IDS_KEYBOARD_ESC", 0x29, 0x1B, 0x1B},
    {"Enter", 0x1C, 36, "IDS_KEYBOARD_ENTER", 0x28, 0x0D, 0x0D},
    {"backslash", 0x2B, 45, "IDS_KEYBOARD_AV", 0x31, 0xDC, 0xDC},
    {"grave", 0x29, 48, "IDS_KEYBOARD_AID1", 0x35, 0xC0, 0xC0},
    {"F1", 0x3B, 52, "IDS_KEYBOARD_F1", 0x3A, 0x70, 0x70},
    {"F10", 0x44, 61, "IDS_KEYBOARD_F10", 0x43, 0x79, 0x79},
    {"F11", 0x57, 62, "IDS_KEYBOARD_F11", 0x44, 0x7A, 0x7A},
    {"F12", 0x58, 63, "IDS_KEYBOARD_F12", 0x45, 0x7B, 0x7B},
    {"Print Screen", 0x137, 64, "IDS_KEYBOARD_PRINT", 0x46, 0x2C, 0x2C},
    {"Pause", 0x45, 65, "IDS_KEYBOARD_PAUSE", 0x48, 0x13, 0x13},
    {"Break shares the Pause usage", 0x146, 66, "IDS_KEYBOARD_BREAK", 0x48, 0x03, 0x03},
    {"Scroll Lock", 0x46, 77, "IDS_KEYBOARD_SCROLL", 0x47, 0x91, 0x91},
    {"Num Lock", 0x145, 79, "IDS_KEYBOARD_NUM", 0x53, 0x90, 0x90},
    {"Insert", 0x152, 67, "IDS_KEYBOARD_INSERT", 0x49, 0x2D, 0x2D},
    {"Page Down", 0x151, 72, "IDS_KEYBOARD_PAGE_DOWN", 0x4E, 0x22, 0x22},
    {"Up", 0x148, 73, "IDS_KEYBOARD_UP", 0x52, 0x26, 0x26},
    {"102nd key", 0x56, 96, "IDS_KEYBOARD_K45", 0x64, 0xE2, 0xE2},
    {"App", 0x15D, 97, "IDS_KEYBOARD_APP", 0x65, 0x5D, 0x5D},
    // Numeric pad: Num Lock on / off virtual keys.
    {"Num /", 0x135, 80, "IDS_KEYBOARD_S_VIR", 0x54, 0x6F, 0x6F},
    {"Num *", 0x37, 81, "IDS_KEYBOARD_S_AST", 0x55, 0x6A, 0x6A},
    {"Num -", 0x4A, 82, "IDS_KEYBOARD_S_MINUS", 0x56, 0x6D, 0x6D},
    {"Num +", 0x4E, 83, "IDS_KEYBOARD_S_PLUS", 0x57, 0x6B, 0x6B},
    {"Num Enter", 0x11C, 84, "IDS_KEYBOARD_S_ENTER", 0x58, 0x0D, 0x0D},
    {"Num 1 / End", 0x4F, 85, "IDS_KEYBOARD_S_1", 0x59, 0x61, 0x23},
    {"Num 2 / Down", 0x50, 86, "IDS_KEYBOARD_S_2", 0x5A, 0x62, 0x28},
    {"Num 3 / Page Down", 0x51, 87, "IDS_KEYBOARD_S_3", 0x5B, 0x63, 0x22},
    {"Num 4 / Left", 0x4B, 88, "IDS_KEYBOARD_S_4", 0x5C, 0x64, 0x25},
    {"Num 5 / Clear", 0x4C, 89, "IDS_KEYBOARD_S_5", 0x5D, 0x65, 0x0C},
    {"Num 6 / Right", 0x4D, 90, "IDS_KEYBOARD_S_6", 0x5E, 0x66, 0x27},
    {"Num 7 / Home", 0x47, 91, "IDS_KEYBOARD_S_7", 0x5F, 0x67, 0x24},
    {"Num 8 / Up", 0x48, 92, "IDS_KEYBOARD_S_8", 0x60, 0x68, 0x26},
    {"Num 9 / Page Up", 0x49, 93, "IDS_KEYBOARD_S_9", 0x61, 0x69, 0x21},
    {"Num 0 / Insert", 0x52, 94, "IDS_KEYBOARD_S_0", 0x62, 0x60, 0x2D},
    {"Num . / Delete", 0x53, 95, "IDS_KEYBOARD_S_DEL", 0x63, 0x6E, 0x2E},
    // Modifiers.
    {"left Ctrl", 0x1D, 98, "IDS_KEYBOARD_LCTRL", 0xE0, 0xA2, 0xA2},
    {"left Shift", 0x2A, 99, "IDS_KEYBOARD_LSHIFT", 0xE1, 0xA0, 0xA0},
    {"left Alt", 0x38, 100, "IDS_KEYBOARD_LALT", 0xE2, 0xA4, 0xA4},
    {"left Win", 0x15B, 101, "IDS_KEYBOARD_LWIN", 0xE3, 0x5B, 0x5B},
    {"right Ctrl", 0x11D, 102, "IDS_KEYBOARD_RCTRL", 0xE4, 0xA3, 0xA3},
    {"right Shift", 0x36, 103, "IDS_KEYBOARD_RSHIFT", 0xE5, 0xA1, 0xA1},
    {"right Shift, extended", 0x136, 103, "IDS_KEYBOARD_RSHIFT", 0xE5, 0xA1, 0xA1},
    {"right Alt", 0x138, 104, "IDS_KEYBOARD_RALT", 0xE6, 0xA5, 0xA5},
    {"right Win", 0x15C, 105, "IDS_KEYBOARD_RWIN", 0xE7, 0x5C, 0x5C},
    // Mouse buttons and wheel.
    {"mouse left", 0x171, 106, "IDS_KEYBOARD_MOU_LEFT", 0xF1, 0x01, 0x01},
    {"mouse right", 0x172, 107, "IDS_KEYBOARD_MOU_RIGHT", 0xF2, 0x02, 0x02},
    {"mouse middle", 0x173, 108, "IDS_KEYBOARD_MOU_MIDDLE", 0xF3, 0x04, 0x04},
    {"wheel up", 0x161, 109, "IDS_KEYBOARD_ROLL_UP", 0xF4, 0xD1, 0xD1},
    {"wheel down", 0x162, 110, "IDS_KEYBOARD_ROLL_DOWN", 0xF5, 0xD2, 0xD2},
    // Special rows.
    {"Power", 0x15E, 0x8001, "IDS_KEYBOARD_POWER", 0x81, 0xFF, 0xFF},
    {"Sleep", 0x15F, 0x8002, "IDS_KEYBOARD_SLEEP", 0x82, 0x5F, 0x5F},
    {"Wake", 0x163, 0x8003, "IDS_KEYBOARD_WAKE", 0x83, 0xFF, 0xFF},
    {"Double Click", 0x170, 0x8004, "IDS_KEYBOARD_MOU_DBCLICK", 0x00, 0x88, 0x88},
    {"Pan Left", 0x16E, 0x8005, "IDS_KEYBOARD_MOU_PANLEFT", 0x00, 0x89, 0x89},
    {"Pan Right", 0x16F, 0x8006, "IDS_KEYBOARD_MOU_PANRIGHT", 0x00, 0x8A, 0x8A},
    {"Zoom-", 0x174, 0x8007, "IDS_KEYBOARD_FUNC_ZOOMOUT", 0xD2, 0x8B, 0x8B},
    {"Zoom+", 0x175, 0x8008, "IDS_KEYBOARD_FUNC_ZOOMIN", 0xD3, 0x8C, 0x8C},
    {"Copy", 0x176, 0x8009, "IDS_KEYBOARD_FUNC_COPY", 0x00, 0x8D, 0x8D},
    {"Cut", 0x177, 0x800A, "IDS_KEYBOARD_FUNC_CUT", 0x00, 0x8E, 0x8E},
    {"Paste", 0x178, 0x800B, "IDS_KEYBOARD_FUNC_PASTE", 0x00, 0x8F, 0x8F},
    {"Minimize", 0x179, 0x800C, "IDS_KEYBOARD_FUNC_MINI", 0x00, 0x92, 0x92},
    {"Maximize", 0x17A, 0x800D, "IDS_KEYBOARD_FUNC_MAXI", 0x00, 0x93, 0x93},
    {"Word", 0x17B, 0x800E, "IDS_KEYBOARD_FUNC_WORD", 0xD4, 0x94, 0x94},
    {"Excel", 0x17C, 0x800F, "IDS_KEYBOARD_FUNC_EXCEL", 0xD5, 0x95, 0x95},
    {"PowerPoint", 0x17D, 0x8010, "IDS_KEYBOARD_FUNC_POWERPOINT", 0x00, 0x96, 0x96},
    {"Calendar", 0x17E, 0x8011, "IDS_KEYBOARD_FUNC_CALENDAR", 0x00, 0x97, 0x97},
    {"Sys Req", 0x54, 0x8012, "IDS_KEYBOARD_SYSREQ", 0x00, 0x2C, 0x2C},
    {"K14", 0x7D, 0x8013, "IDS_KEYBOARD_K14", 0x89, 0xDC, 0xDC},
    {"K56", 0x73, 0x8014, "IDS_KEYBOARD_K56", 0x87, 0xC1, 0xC1},
    {"K107", 0x7E, 0x8015, "IDS_KEYBOARD_K107", 0x85, 0xC2, 0xC2},
    {"N-CHG", 0x7B, 0x8016, "IDS_KEYBOARD_N_CHG", 0x8B, 0x1D, 0x1D},
    {"CHG", 0x79, 0x8017, "IDS_KEYBOARD_CHG", 0x8A, 0x1C, 0x1C},
    {"ROMA", 0x70, 0x8018, "IDS_KEYBOARD_ROMA", 0x88, 0xF2, 0xF2},
    {"KL", 0x71, 0x8019, "IDS_KEYBOARD_KL", 0x91, 0x19, 0x19},
    {"KR", 0x72, 0x801A, "IDS_KEYBOARD_KR", 0x90, 0x15, 0x15},
    {"My PC", 0x16B, 0x801B, "MEDIA_MY_PC_16", 0xC5, 0xB6, 0xB6},
    {"Calc", 0x121, 0x801C, "MEDIA_CALC_17", 0xC4, 0xB7, 0xB7},
    {"Mail", 0x16C, 0x801D, "MEDIA_MAIL_18", 0xC3, 0xB4, 0xB4},
    {"Media Player", 0x16D, 0x801E, "MEDIA_PALYER_1", 0xC2, 0xB5, 0xB5},
    {"Play/Pause", 0x122, 0x801F, "MEDIA_PALY_PAUSE_2", 0xCE, 0xB3, 0xB3},
    {"Stop Play", 0x124, 0x8020, "MEDIA_STOP_PALY_3", 0xCF, 0xB2, 0xB2},
    {"Prev Track", 0x110, 0x8021, "MEDIA_PREV_TRACK_4", 0xD0, 0xB1, 0xB1},
    {"Next Track", 0x119, 0x8022, "MEDIA_Next_TRACK_5", 0xD1, 0xB0, 0xB0},
    {"V+", 0x130, 0x8023, "MEDIA_V_ADD_7", 0xC0, 0xAF, 0xAF},
    {"V-", 0x12E, 0x8024, "MEDIA_V_LOW_6", 0xC1, 0xAE, 0xAE},
    {"Mute", 0x120, 0x8025, "MEDIA_MUTE_8", 0xCD, 0xAD, 0xAD},
    {"WWW Home", 0x132, 0x8026, "MEDIA_WWW_HOME_9", 0xC7, 0xAC, 0xAC},
    {"WWW Refresh", 0x167, 0x8027, "MEDIA_WWW_REFRESH_10", 0xCB, 0xA8, 0xA8},
    {"WWW Stop", 0x168, 0x8028, "MEDIA_WWW_STOP_11", 0xCA, 0xA9, 0xA9},
    {"WWW Back", 0x16A, 0x8029, "MEDIA_WWW_BACK_12", 0xC8, 0xA6, 0xA6},
    {"WWW Forward", 0x169, 0x802A, "MEDIA_WWW_FORWARD_13", 0xC9, 0xA7, 0xA7},
    {"WWW Favorite", 0x166, 0x802B, "MEDIA_WWW_FAVORITE_14", 0xCC, 0xAB, 0xAB},
    {"WWW Search", 0x165, 0x802C, "MEDIA_WWW_SEARCH_15", 0xC6, 0xAA, 0xAA},
    {"F13 has no name key", 0x64, 0x802D, "", 0x00, 0x7C, 0x7C},
    // Empty rows.
    {"no key", 0x00, 0xFFFF, "", 0x00, 0xFF, 0xFF},
    {"empty row 0x59", 0x59, 0xFFFF, "", 0x00, 0xFF, 0xFF},
    {"empty extended row 0x100", 0x100, 0xFFFF, "", 0x00, 0xFF, 0xFF},
    {"empty last row 0x17F", 0x17F, 0xFFFF, "", 0x00, 0xFF, 0xFF},
};

// Every field of each listed row must match, not just one. The empty cases at the end expect key
// number 0xFFFF, both virtual keys 0xFF, usage 0 and an empty name key, for code 0, an unused
// plain row and the first and last extended rows.
TEST(KeyCatalog, RowsMatchTheKeyLists)
{
    for (const RowCase& c : kRowCases) {
        SCOPED_TRACE(c.what);
        // The row is reached through CatalogEntryOfCode, so each case also tests the step from
        // code to row; right Shift's codes 0x36 and 0x136 must both land on rows with the same
        // contents.
        const KeyCatalogRow& row = CatalogEntryOfCode(c.code);
        EXPECT_EQ(row.keyNumber, c.keyNumber);
        EXPECT_EQ(Ascii(row.nameKey), c.nameKey);
        // Converts each field to int to match the int expectations; brace initialisation rejects
        // any conversion that narrows.
        EXPECT_EQ(int{row.deviceUsage}, c.usage);
        EXPECT_EQ(int{row.virtualKey}, c.vk);
        EXPECT_EQ(int{row.secondVirtualKey}, c.vk2);
    }
}

TEST(KeyCatalog, CountsOfFilledRows)
{
    // A row whose number falls in neither range raises filled only, so 157 = 112 + 45 also proves
    // that no other key numbers occur.
    int filled = 0;
    int keyRows = 0;
    int specialRows = 0;
    std::map<int, int> rowsPerKeyNumber;
    // Indexes the table directly, so rows that no code reaches are checked too.
    for (int index = 0; index < kKeyCatalogRowCount; ++index) {
        const KeyCatalogRow& row = KeyCatalog[static_cast<std::size_t>(index)];
        // An empty row must hold these defaults in every field, and continue keeps it out of every
        // count.
        if (row.keyNumber == kEmptyKeyNumber) {
            SCOPED_TRACE(index);
            EXPECT_EQ(row.virtualKey, 0xFF);
            EXPECT_EQ(row.secondVirtualKey, 0xFF);
            EXPECT_EQ(row.deviceUsage, 0);
            EXPECT_TRUE(row.nameKey.empty());
            continue;
        }
        ++filled;
        ++rowsPerKeyNumber[row.keyNumber];
        // Numbers 0 to 110 cover 111 keys, but right Shift takes two rows under number 103, which
        // makes 112 key rows.
        if (row.keyNumber <= 110)
            ++keyRows;
        else if (row.keyNumber >= 0x8001 && row.keyNumber <= 0x802D)
            ++specialRows;
    }
    EXPECT_EQ(filled, 157);
    EXPECT_EQ(keyRows, 112);
    EXPECT_EQ(specialRows, 45);
    // Every key number is used exactly once, except right Shift's two codes.
    EXPECT_EQ(rowsPerKeyNumber.size(), 111u + 45u);
    // There are 111 + 45 = 156 distinct numbers across 157 rows, so exactly one number may repeat,
    // and it must be 103.
    for (const auto& [number, rows] : rowsPerKeyNumber)
        EXPECT_EQ(rows, number == 103 ? 2 : 1) << "key number " << number;
}

// For every row, the two virtual keys differ exactly when the index is one of the eleven pad rows.
// Num 7 / Home at 0x47, for example, has 0x67 and 0x24. Empty rows hold 0xFF twice, so they count
// as equal.
TEST(KeyCatalog, OnlyNumericPadDigitsHaveASecondVirtualKey)
{
    // These are row indexes; they equal the codes of the pad keys because those codes are below
    // 0x80.
    const std::set<int> padRows = {0x47, 0x48, 0x49, 0x4B, 0x4C, 0x4D, 0x4F, 0x50, 0x51, 0x52, 0x53};
    for (int row = 0; row < kKeyCatalogRowCount; ++row) {
        const KeyCatalogRow& entry = KeyCatalog[static_cast<std::size_t>(row)];
        // count() == 1 turns membership into a bool, so both sides compare as bools.
        EXPECT_EQ(entry.virtualKey != entry.secondVirtualKey, padRows.count(row) == 1) << "row " << row;
    }
}

}  // namespace
