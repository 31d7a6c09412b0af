/*
 * Builds at compile time the 512-byte table the firmware returns as its default key layout.
 * kDefaultKeyEntries lists each key's grid position, 3-byte descriptor and display name, and
 * BuildDefaultKeyTable copies each descriptor to byte 3 x position. Positions not listed, and
 * every byte past the grid, stay zero. The static_assert pins the entry count, so a dropped or
 * added row stops the build.
 */
#pragma once

#include <array>
#include <cstdint>

// The TX90's own function of every key position, as the firmware reports it: position = 21 x row +
// column on a 6 x 21 grid, one 3-byte descriptor per position. Keys report their USB keyboard-page
// usage (2, 2, usage), modifiers their bit (2, 1, mask), the G keys their G number (6, 0xA2, g) and Fn
// its keyboard function (5, 5, 0xFE). Positions without a key stay 0, 0, 0.
namespace tx90 {

// One key: keyIndex is its grid position, 21 x row + column, so G1 in row 1, column 19 sits at 21
// + 19 = 40; name is only a label, and BuildDefaultKeyTable ignores it.
struct DefaultKeyEntry {
    uint8_t keyIndex;
    uint8_t descriptor[3];
    const char* name;
};

// Listed row by row in position order; gaps in keyIndex are positions without a key, e.g. 1
// between Esc and F1, and 17 to 20 after Pause.
inline constexpr DefaultKeyEntry kDefaultKeyEntries[] = {
    // Row 0
    {0, {2, 2, 0x29}, "Esc"},
    {2, {2, 2, 0x3A}, "F1"},
    {3, {2, 2, 0x3B}, "F2"},
    {4, {2, 2, 0x3C}, "F3"},
    {5, {2, 2, 0x3D}, "F4"},
    {6, {2, 2, 0x3E}, "F5"},
    {7, {2, 2, 0x3F}, "F6"},
    {8, {2, 2, 0x40}, "F7"},
    {9, {2, 2, 0x41}, "F8"},
    {10, {2, 2, 0x42}, "F9"},
    {11, {2, 2, 0x43}, "F10"},
    {12, {2, 2, 0x44}, "F11"},
    {13, {2, 2, 0x45}, "F12"},
    {14, {2, 2, 0x46}, "Print Screen"},
    {15, {2, 2, 0x47}, "Scroll Lock"},
    {16, {2, 2, 0x48}, "Pause"},
    // Row 1
    {21, {2, 2, 0x35}, "` ~"},
    {22, {2, 2, 0x1E}, "1 !"},
    {23, {2, 2, 0x1F}, "2 @"},
    {24, {2, 2, 0x20}, "3 #"},
    {25, {2, 2, 0x21}, "4 $"},
    {26, {2, 2, 0x22}, "5 %"},
    {27, {2, 2, 0x23}, "6 ^"},
    {28, {2, 2, 0x24}, "7 &"},
    {29, {2, 2, 0x25}, "8 *"},
    {30, {2, 2, 0x26}, "9 ("},
    {31, {2, 2, 0x27}, "0 )"},
    {32, {2, 2, 0x2D}, "- _"},
    {33, {2, 2, 0x2E}, "= +"},
    {34, {2, 2, 0x2A}, "Backspace"},
    {35, {2, 2, 0x49}, "Insert"},
    {36, {2, 2, 0x4A}, "Home"},
    {37, {2, 2, 0x4B}, "Page Up"},
    {40, {6, 0xA2, 1}, "G1"},
    // Row 2
    {42, {2, 2, 0x2B}, "Tab"},
    {43, {2, 2, 0x14}, "Q"},
    {44, {2, 2, 0x1A}, "W"},
    {45, {2, 2, 0x08}, "E"},
    {46, {2, 2, 0x15}, "R"},
    {47, {2, 2, 0x17}, "T"},
    {48, {2, 2, 0x1C}, "Y"},
    {49, {2, 2, 0x18}, "U"},
    {50, {2, 2, 0x0C}, "I"},
    {51, {2, 2, 0x12}, "O"},
    {52, {2, 2, 0x13}, "P"},
    {53, {2, 2, 0x2F}, "[ {"},
    {54, {2, 2, 0x30}, "] }"},
    {55, {2, 2, 0x31}, "\\ |"},
    {56, {2, 2, 0x4C}, "Delete"},
    {57, {2, 2, 0x4D}, "End"},
    {58, {2, 2, 0x4E}, "Page Down"},
    {61, {6, 0xA2, 2}, "G2"},
    // Row 3
    {63, {2, 2, 0x39}, "Caps Lock"},
    {64, {2, 2, 0x04}, "A"},
    {65, {2, 2, 0x16}, "S"},
    {66, {2, 2, 0x07}, "D"},
    {67, {2, 2, 0x09}, "F"},
    {68, {2, 2, 0x0A}, "G"},
    {69, {2, 2, 0x0B}, "H"},
    {70, {2, 2, 0x0D}, "J"},
    {71, {2, 2, 0x0E}, "K"},
    {72, {2, 2, 0x0F}, "L"},
    {73, {2, 2, 0x33}, "; :"},
    {74, {2, 2, 0x34}, "' \""},
    {76, {2, 2, 0x28}, "Enter"},
    {82, {6, 0xA2, 3}, "G3"},
    // Row 4
    {84, {2, 1, 0x02}, "left Shift"},
    {86, {2, 2, 0x1D}, "Z"},
    {87, {2, 2, 0x1B}, "X"},
    {88, {2, 2, 0x06}, "C"},
    {89, {2, 2, 0x19}, "V"},
    {90, {2, 2, 0x05}, "B"},
    {91, {2, 2, 0x11}, "N"},
    {92, {2, 2, 0x10}, "M"},
    {93, {2, 2, 0x36}, ", <"},
    {94, {2, 2, 0x37}, ". >"},
    {95, {2, 2, 0x38}, "/ ?"},
    {97, {2, 1, 0x20}, "right Shift"},
    {99, {2, 2, 0x52}, "Up"},
    {103, {6, 0xA2, 4}, "G4"},
    // Row 5
    {105, {2, 1, 0x01}, "left Ctrl"},
    {106, {2, 1, 0x08}, "left Win"},
    {107, {2, 1, 0x04}, "left Alt"},
    {111, {2, 2, 0x2C}, "Space"},
    {115, {2, 1, 0x40}, "right Alt"},
    {116, {5, 5, 0xFE}, "Fn"},
    {117, {2, 2, 0x65}, "App"},
    {118, {2, 1, 0x10}, "right Ctrl"},
    {119, {2, 2, 0x50}, "Left"},
    {120, {2, 2, 0x51}, "Down"},
    {121, {2, 2, 0x4F}, "Right"},
    {124, {6, 0xA2, 5}, "G5"},
};

// The 6 x 21 grid needs 126 x 3 = 378 bytes, so the remaining 134 bytes up to 512 are always zero.
inline constexpr std::size_t kKeyTableSize = 512;

// Being constexpr, the table is computed by the compiler; keyIndex * 3 + i addresses a
// descriptor's three bytes, e.g. Fn at position 116 fills bytes 348, 349 and 350.
constexpr std::array<uint8_t, kKeyTableSize> BuildDefaultKeyTable()
{
    // The {} initialiser zero-fills the table, which gives every unlisted position its 0, 0, 0
    // descriptor.
    std::array<uint8_t, kKeyTableSize> table{};
    for (const DefaultKeyEntry& entry : kDefaultKeyEntries) {
        for (std::size_t i = 0; i < 3; ++i)
            table[entry.keyIndex * 3u + i] = entry.descriptor[i];
    }
    return table;
}

inline constexpr std::array<uint8_t, kKeyTableSize> kDefaultKeyTable = BuildDefaultKeyTable();

// 92 entries in all: 86 ordinary keys and modifiers, G1 to G5, and Fn.
static_assert(std::size(kDefaultKeyEntries) == 86 + 5 + 1, "86 keys, five G keys and Fn");

}  // namespace tx90
