/*
 * Checks the three-byte key descriptors that link KeyCodes to what the keyboard sends: a kind byte
 * and two data bytes, written here as hex. KeyDescriptorOfCode turns a code into a descriptor.
 * KeyOfDefaultEntry turns a descriptor back into the code it names, or 0. The built-in default
 * table holds one descriptor per KeyIndex, followed by zero bytes. The table test uses
 * KeyOfDefaultEntry, so it passes only if each kDefaultKeyLayout position decodes to its own code.
 */
#include "MacroFixtures.h"

#include "model/DefaultKeyLayout.h"
#include "model/DefaultKeyTable.h"
#include "model/KeyDescriptor.h"

#include <gtest/gtest.h>

namespace {

// Gives the hex text of the three descriptor bytes in order, so expected values can be written as
// strings such as "020204".
std::string DescriptorHex(const KeyDescriptor& descriptor)
{
    return ToHex(descriptor);
}

TEST(KeyDescriptors, WhatASingleKeySends)
{
    // Codes with no keyboard usage, catalog rows that are empty, and values above 16 bits all fall
    // back to "020200", a usage descriptor with usage 0, not to "000000". Modifiers use kind 2
    // with b1 1 and one bit each, from left Ctrl 01 to right Win 80. Right Shift's second code,
    // 0x136, goes by usage E5 instead.
    const struct {
        const char* what;
        uint32_t code;
        const char* expected;
    } cases[] = {
        {"A by its usage", 0x1E, "020204"},
        {"right Alt by its modifier bit", 0x138, "020140"},
        {"left Ctrl", 0x1D, "020101"},
        {"left Shift", 0x2A, "020102"},
        {"left Alt", 0x38, "020104"},
        {"left Win", 0x15B, "020108"},
        {"right Ctrl", 0x11D, "020110"},
        {"right Shift", 0x36, "020120"},
        {"right Win", 0x15C, "020180"},
        {"right Shift's second code goes by usage", 0x136, "0202E5"},
        {"left button", 0x171, "010101"},
        {"right button", 0x172, "010102"},
        {"middle button", 0x173, "010104"},
        {"wheel up", 0x161, "010501"},
        {"wheel down", 0x162, "0105FF"},
        {"Copy has no usage", 0x176, "020200"},
        {"a system-control code is not a keyboard usage", 0x15E, "020200"},
        {"a media key by its device usage", 0x120, "0202CD"},
        {"an empty catalog row", 0x59, "020200"},
        {"a value that is no KeyCode", 0x1001E, "020200"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescriptorHex(KeyDescriptorOfCode(c.code)), NormalHex(c.expected)) << c.what;
}

TEST(KeyDescriptors, KeyOfDefaultEntry)
{
    // For kind 2, b1 2 means a usage and any other b1 means a modifier mask. Mask 0x22 sets both
    // Shift bits, and bit 0x02 (left Shift, 0x2A) is taken over 0x20 (right Shift, 0x36). Consumer
    // usages are read low byte first, so {3, 0x23, 0x02} is usage 0x0223.
    const struct {
        const char* what;
        KeyDescriptor entry;
        KeyCode expected;
    } cases[] = {
        {"left button", {1, 1, 1}, 0x171},
        {"right button", {1, 1, 2}, 0x172},
        {"middle button", {1, 1, 4}, 0x173},
        {"wheel up", {1, 5, 1}, 0x161},
        {"wheel down", {1, 5, 0xFF}, 0x162},
        {"another pointer descriptor", {1, 1, 3}, 0},
        {"a key by usage", {2, 2, 0x04}, 0x1E},
        {"Pause's usage gives Pause, not Break", {2, 2, 0x48}, 0x45},
        {"modifier mask", {2, 1, 0x40}, 0x138},
        {"the lowest modifier bit wins", {2, 1, 0x22}, 0x2A},
        {"any b1 but 2 reads a mask", {2, 7, 0x80}, 0x15C},
        {"an empty mask", {2, 1, 0}, 0},
        {"consumer usage of mute", {3, 0xE2, 0x00}, 0x120},
        {"consumer usage of browser home", {3, 0x23, 0x02}, 0x132},
        {"system control: Wake", {4, 0x83, 0}, 0x163},
        {"system control outside 0x81-0x83", {4, 0x80, 0}, 0},
        {"G1", {6, 0xA2, 1}, 0x200},
        {"G5", {6, 0xA2, 5}, 0x204},
        {"G0 names no key", {6, 0xA2, 0}, 0},
        {"a 6-descriptor without the G mark", {6, 0xA1, 1}, 0},
        {"play macro", {5, 1, 0}, 0},
        {"Fn's keyboard function", {5, 5, 0xFE}, 0},
        {"no function", {0, 0, 0}, 0},
        {"an unknown kind", {9, 2, 4}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyOfDefaultEntry(c.entry), c.expected) << c.what;
}

TEST(BuiltInDefaultKeyTable, EveryPositionNamesItsKey)
{
    const KeyTable& table = BuiltInDefaultKeyTable();
    // Each KeyIndex owns bytes 3*index to 3*index+2 of the table.
    const auto entry = [&table](KeyIndex index) {
        return KeyDescriptor{table[3 * static_cast<std::size_t>(index)], table[3 * static_cast<std::size_t>(index) + 1],
                             table[3 * static_cast<std::size_t>(index) + 2]};
    };
    // Every layout position must decode to the code the layout gives it, so the table and
    // kDefaultKeyLayout are checked against each other.
    for (const KeyAtIndex& key : kDefaultKeyLayout)
        EXPECT_EQ(KeyOfDefaultEntry(entry(key.index)), key.code) << "KeyIndex " << key.index;

    // G keys are stored as kind 6 with the A2 mark and their number in b2. Fn is a kind-5
    // function, and positions without a key are all zero.
    const struct {
        const char* what;
        KeyIndex index;
        const char* expected;
    } cases[] = {
        {"Esc", 0, "020229"},
        {"Pause", 16, "020248"},
        {"left Shift by its bit", 84, "020102"},
        {"right Alt by its bit", 115, "020140"},
        {"G1", 40, "06A201"},
        {"G2", 61, "06A202"},
        {"G3", 82, "06A203"},
        {"G4", 103, "06A204"},
        {"G5", 124, "06A205"},
        {"Fn", 116, "0505FE"},
        {"a position without a key", 1, "000000"},
        {"the empty position", 125, "000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescriptorHex(entry(c.index)), NormalHex(c.expected)) << c.what;
    // Every byte after the last key entry must be zero; ASSERT stops at the first bad byte instead
    // of reporting each one.
    for (std::size_t i = 3 * kKeyIndexCount; i < table.size(); ++i)
        ASSERT_EQ(table[i], 0) << "byte " << i << " past the keys";
}

}  // namespace
