/*
 * Tests the lookups in KeyLookup.h and the control table in KeyControlTable.h. They cover control
 * and G-key ids to key positions, codes to catalog rows and back, key numbers and key functions to
 * codes and back, modifier masks, and virtual keys. Most tests are tables of labelled cases.
 * Inputs outside a mapped range, negative ones included, must return 0 or an empty marker. Several
 * cases fix which of two matching rows wins when a value is shared.
 */
#include "model/KeyControlTable.h"
#include "model/KeyLookup.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// An int input with its expected int result, shared by several case tables.
struct IntCase {
    const char* what;
    int input;
    int expected;
};

// Ids in the gaps 1016 to 1021 and 1057, G-key ids, the Fn id and negative ids all give 0.
TEST(KeyControls, KeyIndexOfControl)
{
    const IntCase cases[] = {
        {"Esc", 1022, 0},
        {"F1", 1010, 2},
        {"Pause", 1093, 16},
        {"backslash", 1042, 55},
        {"Enter", 1070, 76},
        {"right Shift", 1081, 97},
        {"Space", 1090, 111},
        {"right Ctrl", 1089, 118},
        {"Right", 1102, 121},
        {"right Win is not on the keyboard", 1087, 125},
        {"gap between F6 and Esc", 1016, 0},
        {"gap after backslash", 1057, 0},
        {"G1 is not a key button", 1000, 0},
        {"Fn is not a key button", 1174, 0},
        {"negative id", -1022, 0},
    };
    for (const IntCase& c : cases)
        EXPECT_EQ(KeyIndexOfControl(c.input), c.expected) << c.what;
    // Controls 1104 to 1120 are in the control table (see the next test) but map to
    // kEmptyKeyIndex, so an entry in the table does not imply a key position.
    for (int control = 1104; control <= 1120; ++control)
        EXPECT_EQ(KeyIndexOfControl(control), kEmptyKeyIndex) << "numeric pad control " << control;
}

TEST(KeyControls, TableCoversTheKeyButtonsOnce)
{
    // Converting to a set and comparing sizes detects any duplicate id.
    const std::set<int> ids(kKeyControlIds.begin(), kKeyControlIds.end());
    EXPECT_EQ(ids.size(), kKeyControlIds.size());
    std::set<int> expected;
    // Expected ids are 1010 to 1120 without 1016 to 1021 and 1057: 111 − 6 − 1 = 104 ids.
    for (int id = 1010; id <= 1120; ++id) {
        if (id < 1016 || (id > 1021 && id != 1057))
            expected.insert(id);
    }
    EXPECT_EQ(ids, expected);

    // 86 keys at distinct positions, 18 buttons at the empty position, no G-key or Fn position taken.
    std::multiset<KeyIndex> indexes(kKeyControlIndexes.begin(), kKeyControlIndexes.end());
    // 18 entries at the empty position plus 86 distinct positions make 104 entries, one per id;
    // the 87 distinct values are those 86 positions plus kEmptyKeyIndex.
    EXPECT_EQ(indexes.count(kEmptyKeyIndex), 18u);
    EXPECT_EQ(std::set<KeyIndex>(indexes.begin(), indexes.end()).size(), 87u);
    // 40, 61, 82, 103 and 124 are the positions of G1 to G5 (see KeyIndexOfGKey); no key button
    // may reuse them or kFnKeyIndex.
    for (KeyIndex taken : {40, 61, 82, 103, 124, kFnKeyIndex})
        EXPECT_EQ(indexes.count(taken), 0u) << taken;
}

// G1 to G5 (ids 1000 to 1004) each get their own position, G6 to G9 (ids 1140 to 1143) all give
// 125, and any other id gives 0.
TEST(KeyControls, KeyIndexOfGKey)
{
    const IntCase cases[] = {
        {"G1", 1000, 40},      {"G2", 1001, 61},      {"G3", 1002, 82},          {"G4", 1003, 103},
        {"G5", 1004, 124},     {"G6", 1140, 125},     {"G9", 1143, 125},         {"before G1", 999, 0},
        {"after G5", 1005, 0}, {"after G9", 1144, 0}, {"a key button", 1022, 0},
    };
    for (const IntCase& c : cases)
        EXPECT_EQ(KeyIndexOfGKey(c.input), c.expected) << c.what;
}

struct RowTranslationCase {
    const char* what;
    uint32_t code;
    int row;
};

// Codes 0x00 to 0x7F keep their value as the row, and the extended codes 0x100 to 0x17F land on
// rows 0x80 to 0xFF (0x11D gives 0x9D). CodeOfRow inverts this, so rows 0x80 to 0xFF give back the
// extended codes.
TEST(KeyCodes, CatalogRowAndBack)
{
    const RowTranslationCase cases[] = {
        {"no key", 0x00, 0x00},
        {"A", 0x1E, 0x1E},
        {"last plain row", 0x7F, 0x7F},
        {"right Ctrl", 0x11D, 0x9D},
        {"first extended row", 0x100, 0x80},
        {"last extended row", 0x17F, 0xFF},
        {"media key", 0x16D, 0xED},
    };
    for (const RowTranslationCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CatalogRow(c.code), c.row);
        EXPECT_EQ(CodeOfRow(c.row), c.code);
    }
}

// CatalogRow accepts any 16-bit code, even one with no catalog row of its own. Plain 0x9D shares
// right Ctrl's row, 0x19E folds onto 0x1E, and 0x200 and above go past row 255 (0x200 gives 256,
// 0xFFFF gives 0xFEFF). Only values above 0xFFFF give kNoCatalogRow.
TEST(KeyCodes, CatalogRowOutsideTheCatalog)
{
    const RowTranslationCase cases[] = {
        {"codes 0x80-0xFF share rows with the extended codes", 0x9D, 0x9D},
        {"codes 0x180-0x1FF wrap onto the plain rows", 0x19E, 0x1E},
        {"G1 is slot 256", 0x200, 256},
        {"G9 is slot 264", 0x208, 264},
        {"largest code", 0xFFFF, 0xFEFF},
        {"not a 16-bit code", 0x10000, kNoCatalogRow},
        {"a negative number passed as a code", static_cast<uint32_t>(-1), kNoCatalogRow},
    };
    for (const RowTranslationCase& c : cases)
        EXPECT_EQ(CatalogRow(c.code), c.row) << c.what;

    // CodeOfRow maps only rows 0 to 255, so any other row gives kNoKey.
    for (int row : {-1, 256, 0x1000})
        EXPECT_EQ(CodeOfRow(row), kNoKey) << row;
}

// Codes whose row lies past the catalog, or that have no row at all, must read as empty through
// all three lookups rather than index outside the table.
TEST(KeyCodes, CodesWithoutARowReadAsEmpty)
{
    for (uint32_t code : {0x200u, 0xFFFFu, 0x10000u, 0x1001Eu, 0xFFFFFFFFu}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(KeyNumberOfCode(code), kEmptyKeyNumber);
        EXPECT_EQ(KeyFunctionOfCode(code), (KeyFunction{0, 0}));
        EXPECT_TRUE(CatalogEntryOfCode(code).nameKey.empty());
    }
}

// A key number maps to the first row that carries it, so 103 gives 0x36 and not 0x136; numbers
// past either range, or negative, give 0.
TEST(KeyCodes, KeyNumbers)
{
    const IntCase toCode[] = {
        {"A", 0, 0x1E},
        {"right Shift: the first of its two rows", 103, 0x36},
        {"right Ctrl", 102, 0x11D},
        {"wheel down", 110, 0x162},
        {"Power", 0x8001, 0x15E},
        {"F13", 0x802D, 0x64},
        {"past the keys", 111, 0},
        {"past the special rows", 0x802E, 0},
        {"negative", -1, 0},
    };
    for (const IntCase& c : toCode)
        EXPECT_EQ(CodeOfKeyNumber(c.input), c.expected) << c.what;

    const IntCase toNumber[] = {
        {"A", 0x1E, 0},
        {"right Shift", 0x36, 103},
        {"right Shift, extended", 0x136, 103},
        {"Calendar", 0x17E, 0x8011},
        {"empty row", 0x59, 0xFFFF},
    };
    for (const IntCase& c : toNumber)
        EXPECT_EQ(KeyNumberOfCode(static_cast<uint32_t>(c.input)), c.expected) << c.what;
}

struct FunctionCase {
    const char* what;
    uint32_t code;
    KeyFunction function;
};

// KeyFunction is {class, value}, and value is the row's device usage. In these cases, usages 0x81
// and 0x83 give class 1, 0xF1 and 0xF5 give class 2, any other non-zero usage gives class 7, and
// usage 0 gives {0, 0}. ROMA's 0x88 stays class 7, so class 1 is not simply every usage at or
// above 0x81.
TEST(KeyFunctions, KeyFunctionOfCode)
{
    const FunctionCase cases[] = {
        {"no usage", 0x176, {0, 0}},
        {"empty row", 0x59, {0, 0}},
        {"Power is system control", 0x15E, {1, 0x81}},
        {"Wake is system control", 0x163, {1, 0x83}},
        {"left button is mouse", 0x171, {2, 0xF1}},
        {"wheel down is mouse", 0x162, {2, 0xF5}},
        {"A is a keyboard usage", 0x1E, {7, 0x04}},
        {"right Win", 0x15C, {7, 0xE7}},
        {"ROMA's usage 0x88 is not system control", 0x70, {7, 0x88}},
        {"media keys carry their consumer slot", 0x130, {7, 0xC0}},
    };
    for (const FunctionCase& c : cases)
        EXPECT_EQ(KeyFunctionOfCode(c.code), c.function) << c.what;
}

struct KeyFunctionCodeCase {
    const char* what;
    int cls;
    int value;
    KeyCode code;
};

// Class 7 searches device usages of every kind, mouse and consumer slots included, and takes the
// first match, so usage 0x48 gives Pause 0x45 and not Break 0x146. Class 1 accepts only 0x81 to
// 0x83. Class 12 looks a consumer usage up in a table of slots: 0xE2 gives Mute 0x120, whose
// device usage is 0xCD, and value 0 matches Zoom-. Any other class gives 0.
TEST(KeyFunctions, CodeOfKeyFunction)
{
    const KeyFunctionCodeCase cases[] = {
        {"keyboard usage of A", 7, 0x04, 0x1E},
        {"keyboard usage of right Ctrl", 7, 0xE4, 0x11D},
        {"right Shift resolves to its first row", 7, 0xE5, 0x36},
        {"the Pause usage resolves to Pause, not Break", 7, 0x48, 0x45},
        {"mouse usages are found through class 7 as well", 7, 0xF3, 0x173},
        {"consumer slot as a device usage", 7, 0xCD, 0x120},
        {"keyboard usage nobody has", 7, 0x70, 0},
        {"value wider than a usage byte", 7, 0x104, 0},
        {"negative value", 7, -4, 0},
        {"power", 1, 0x81, 0x15E},
        {"sleep", 1, 0x82, 0x15F},
        {"wake", 1, 0x83, 0x163},
        {"system control below the range", 1, 0x80, 0},
        {"system control above the range", 1, 0x84, 0},
        {"mute", 12, 0xE2, 0x120},
        {"volume up", 12, 0xE9, 0x130},
        {"next track, the last used slot", 12, 0xB5, 0x119},
        {"usage 0 is the first empty slot, Zoom-", 12, 0, 0x174},
        {"consumer usage not in the table", 12, 0x0B0, 0},
        {"consumer usage equal to a device usage", 12, 0x04, 0},
        {"unknown class", 2, 0xF1, 0},
        {"negative class", -7, 0x04, 0},
    };
    for (const KeyFunctionCodeCase& c : cases)
        EXPECT_EQ(CodeOfKeyFunction(c.cls, c.value), c.code) << c.what;
}

// Bits 0 to 7 map, in order, to left Ctrl, Shift, Alt and Win, then right Ctrl, Shift, Alt and
// Win. When several bits are set the lowest wins: 0x44 has bits 2 and 6, so it gives left Alt
// 0x38.
TEST(KeyFunctions, ModifierCodeOfMask)
{
    const IntCase cases[] = {
        {"no bit", 0x00, 0},         {"left Ctrl", 0x01, 0x1D},
        {"left Shift", 0x02, 0x2A},  {"left Alt", 0x04, 0x38},
        {"left Win", 0x08, 0x15B},   {"right Ctrl", 0x10, 0x11D},
        {"right Shift", 0x20, 0x36}, {"right Alt", 0x40, 0x138},
        {"right Win", 0x80, 0x15C},  {"lowest bit wins", 0x44, 0x38},
        {"all bits", 0xFF, 0x1D},
    };
    for (const IntCase& c : cases)
        EXPECT_EQ(ModifierCodeOfMask(static_cast<uint8_t>(c.input)), c.expected) << c.what;
}

// Where two rows share a virtual key, one fixed row wins: Enter over Num Enter, Print Screen over
// Sys Req. Generic Shift, Ctrl and Alt give the left key. Mouse buttons, 0xFF and the range 0x88
// to 0x9F give 0, although catalog rows carry those values. Clear 0x0C gives 0 because it has no
// row of its own.
TEST(VirtualKeys, CodeOfVirtualKey)
{
    const IntCase cases[] = {
        {"A", 0x41, 0x1E},
        {"digit 0", 0x30, 0x0B},
        {"Enter wins over Num Enter", 0x0D, 0x1C},
        {"Num 0 with Num Lock on", 0x60, 0x52},
        {"Num . with Num Lock on", 0x6E, 0x53},
        {"Home is the extended key", 0x24, 0x147},
        {"Clear has no row of its own", 0x0C, 0},
        {"left Shift", 0xA0, 0x2A},
        {"right Shift", 0xA1, 0x36},
        {"right Alt", 0xA5, 0x138},
        {"Break", 0x03, 0x146},
        {"wheel up", 0xD1, 0x161},
        {"volume up", 0xAF, 0x130},
        {"F13", 0x7C, 0x64},
        {"Shift means left Shift", 0x10, 0x2A},
        {"Ctrl means left Ctrl", 0x11, 0x1D},
        {"Alt means left Alt", 0x12, 0x38},
        {"Print Screen, not Sys Req", 0x2C, 0x137},
        {"left mouse button", 0x01, 0},
        {"right mouse button", 0x02, 0},
        {"middle mouse button", 0x04, 0},
        {"no virtual key", 0xFF, 0},
        {"first function code", 0x88, 0},
        {"Paste's function code", 0x8F, 0},
        {"Calendar's function code", 0x97, 0},
        {"last of the function range", 0x9F, 0},
        {"Num Lock stays a key", 0x90, 0x145},
        {"Scroll Lock stays a key", 0x91, 0x46},
        {"negative", -1, 0},
        {"past the table", 0x100, 0},
    };
    for (const IntCase& c : cases)
        EXPECT_EQ(CodeOfVirtualKey(c.input), c.expected) << c.what;
}

}  // namespace
