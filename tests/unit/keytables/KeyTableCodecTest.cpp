/*
 * Checks how a bank of key actions becomes a key table for the keyboard, and how a table read from
 * it becomes a bank again. BuildKeyTable starts from a default table and rewrites only the
 * positions whose default entry names a key, turning that key's slot action into a descriptor.
 * DecodeKeyTable resets the whole bank first, then turns each entry that differs from the default
 * into an action for the key's slot. The fixture uses bank 0 of a heap image and three macros
 * whose ids differ from their positions, so id and position cannot be confused. The round-trip
 * test links both directions.
 */
#include "MacroFixtures.h"

#include "model/KeyImage.h"
#include "model/KeyTableCodec.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr KeyIndex kIndexA = 64;
constexpr KeyIndex kIndexG1 = 40;
constexpr KeyIndex kIndexG5 = 124;
constexpr KeyIndex kIndexFn = 116;
constexpr KeyIndex kIndexLeftShift = 84;
constexpr KeyIndex kIndexRightCtrl = 118;
constexpr KeyIndex kIndexPause = 16;
constexpr int kSlotA = 0x1E;

// Copies the three bytes of one position's entry out of the table.
KeyDescriptor EntryOf(const KeyTable& table, KeyIndex index)
{
    const auto at = 3 * static_cast<std::size_t>(index);
    return {table[at], table[at + 1], table[at + 2]};
}

// Overwrites one position's entry in place and leaves the rest of the table as it was.
void PutEntry(KeyTable& table, KeyIndex index, const KeyDescriptor& entry)
{
    std::copy(entry.begin(), entry.end(), table.begin() + 3 * index);
}

// Macros at positions 0, 1, 2 with ids 5, 9, 2.
MacroList ThreeMacros()
{
    // Play-macro entries carry the position in this list, so id 2 is sent as 2, id 9 as 1, and an
    // unknown id as 0.
    return MacroList{{MakeMacro(5, u"", 1, {}), MakeMacro(9, u"", 1, {}), MakeMacro(2, u"", 1, {})}};
}

// Bank() views bank 0 of the fixture's image each time it is called, so writes through it land in
// the image.
class KeyTableCodec : public testing::Test {
protected:
    KeyBank Bank() { return image->Bank(0); }

    std::unique_ptr<KeyImage> image = std::make_unique<KeyImage>();
    MacroList macros = ThreeMacros();
};

TEST_F(KeyTableCodec, EachTypeAndEachSpecialKey)
{
    // Launch program and an unknown type keep the default entry, while disabled and text block
    // send 000000. Play macro sends 05 01 and the position of the id held in the value's low 16
    // bits: 0x10009 is id 9, at position 1. Multimedia values index a list of 18, so 18 keeps the
    // default. For G5, the 0x0305 parameter does not change the single-key entry.
    const struct {
        const char* what;
        int slot;
        KeyAction action;
        KeyIndex index;
        const char* expected;
    } cases[] = {
        {"default keeps the keyboard's entry", kSlotA, {kActionDefault, 0, 0x1E, 0, 0}, kIndexA, "020204"},
        {"launch program keeps the keyboard's entry", kSlotA, {kActionLaunch, 0, 40, 0, 0}, kIndexA, "020204"},
        {"disabled", kSlotA, {kActionDisabled, 0, 0, 0, 0}, kIndexA, "000000"},
        {"text block is sent as no function", kSlotA, {kActionTextBlock, 0, 0, 0, 0}, kIndexA, "000000"},
        {"single key: right Alt", kSlotA, {kActionSingleKey, 0, 0x138, 0, 0}, kIndexA, "020140"},
        {"single key: B", kSlotA, {kActionSingleKey, 0, 0x30, 0, 0}, kIndexA, "020205"},
        {"single key: middle button", kSlotA, {kActionSingleKey, 0, 0x173, 0, 0}, kIndexA, "010104"},
        {"single key: wheel down", kSlotA, {kActionSingleKey, 0, 0x162, 0, 0}, kIndexA, "0105FF"},
        {"single key without usage: Copy", kSlotA, {kActionSingleKey, 0, 0x176, 0, 0}, kIndexA, "020200"},
        {"play macro: position of its id", kSlotA, {kActionMacro, 1, 2, 0, 0}, kIndexA, "050102"},
        {"play macro: only the low 16 bits are the id", kSlotA, {kActionMacro, 1, 0x10009, 0, 0}, kIndexA, "050101"},
        {"play macro: an unknown id plays the first", kSlotA, {kActionMacro, 1, 77, 0, 0}, kIndexA, "050100"},
        {"type 5", kSlotA, {kActionType5, 0, 0, 0, 0}, kIndexA, "050200"},
        {"multimedia: media player", kSlotA, {kActionMultimedia, 0, 0, 0, 0}, kIndexA, "038301"},
        {"multimedia: mute", kSlotA, {kActionMultimedia, 0, 7, 0, 0}, kIndexA, "03E200"},
        {"multimedia: mail", kSlotA, {kActionMultimedia, 0, 17, 0, 0}, kIndexA, "038A01"},
        {"multimedia past the list keeps the default", kSlotA, {kActionMultimedia, 0, 18, 0, 0}, kIndexA, "020204"},
        {"keyboard function: low byte", kSlotA, {kActionFunction, 0, 0x10A, 0, 0}, kIndexA, "05050A"},
        {"an unknown type keeps the default", kSlotA, {9, 0, 0x1E, 0, 0}, kIndexA, "020204"},
        {"G1 takes slot 256", 256, {kActionMacro, 3, 2, 0, 0}, kIndexG1, "050102"},
        {"G5 takes slot 260", 260, {kActionSingleKey, 0x0305, 0x1E, 0, 0}, kIndexG5, "020204"},
        {"G1 of bank B is not on the keyboard's table", 265, {kActionDisabled, 0, 0, 0, 0}, kIndexG1, "06A201"},
        {"left Shift by its slot", 0x2A, {kActionDisabled, 0, 0, 0, 0}, kIndexLeftShift, "000000"},
        {"right Ctrl by its slot", 0x9D, {kActionSingleKey, 0, 0x1E, 0, 0}, kIndexRightCtrl, "020204"},
        {"Pause by Pause's slot", 0x45, {kActionDisabled, 0, 0, 0, 0}, kIndexPause, "000000"},
        {"Break's slot is not Pause's", 0xC6, {kActionDisabled, 0, 0, 0, 0}, kIndexPause, "020248"},
    };
    for (const auto& c : cases) {
        InitKeyRecords(*image);
        // InitKeyRecords runs first, so each case starts from default actions and no earlier
        // case's slot leaks into it.
        Bank()[static_cast<std::size_t>(c.slot)] = c.action;
        const KeyTable table = BuildKeyTable(Bank(), macros, BuiltInDefaultKeyTable());
        EXPECT_EQ(ToHex(EntryOf(table, c.index)), NormalHex(c.expected)) << c.what;
        // Every position other than the case's own must match the default table byte for byte, so
        // no action may change a second position.
        for (KeyIndex other = 0; other < kKeyIndexCount; ++other) {
            if (other == c.index)
                continue;
            ASSERT_EQ(EntryOf(table, other), EntryOf(BuiltInDefaultKeyTable(), other))
                << c.what << ", KeyIndex " << other;
        }
    }
}

// Whatever the bank says, a position whose default entry names no key is sent as the default, and the
// bytes past the keys are the default table's.
TEST_F(KeyTableCodec, PositionsWithoutAKeyKeepTheirDefault)
{
    // Position 5 gets a play-macro descriptor and position 6 a G descriptor with G0; neither names
    // a key. Bytes from 378 on, past 126 three-byte entries, get their own offsets, so copying
    // them can be told apart from zero-filling them.
    KeyTable defaults = BuiltInDefaultKeyTable();
    PutEntry(defaults, 5, {5, 1, 3});
    PutEntry(defaults, 6, {6, 0xA2, 0});
    for (std::size_t i = 378; i < defaults.size(); ++i)
        defaults[i] = static_cast<uint8_t>(i);
    // With every slot disabled, any position the bank controls would come out as 000000.
    for (KeyAction& action : Bank())
        action = {kActionDisabled, 0, 0, 0, 0};

    const KeyTable table = BuildKeyTable(Bank(), macros, defaults);
    EXPECT_EQ(ToHex(EntryOf(table, 5)), "050103");
    EXPECT_EQ(ToHex(EntryOf(table, 6)), "06a200");
    // Fn's default entry 0505FE names no key either, so it keeps that entry.
    EXPECT_EQ(ToHex(EntryOf(table, kIndexFn)), "0505fe");
    EXPECT_EQ(ToHex(EntryOf(table, 1)), "000000");
    EXPECT_EQ(ToHex(EntryOf(table, kIndexA)), "000000") << "a key's position does follow the bank";
    EXPECT_TRUE(std::equal(table.begin() + 378, table.end(), defaults.begin() + 378));
}

TEST_F(KeyTableCodec, DecodingEntriesReadBack)
{
    // Program descriptors decode by b1. b1 1 plays the macro at position b2 and reads back as id
    // b2+1. b1 2 is type 5, and b1 5 is a keyboard function with value b2. Any other b1 is
    // disabled. Unknown pointer descriptors still read as a single key with value 0, while
    // keyboard or consumer entries that match no key become disabled.
    const struct {
        const char* what;
        KeyIndex index;
        KeyDescriptor entry;
        int slot;
        uint16_t type;
        uint32_t value;
    } cases[] = {
        {"the default entry is a default key", kIndexA, {2, 2, 0x04}, kSlotA, kActionDefault, 0},
        {"play macro 0 is id 1", kIndexA, {5, 1, 0}, kSlotA, kActionMacro, 1},
        {"play macro 4 is id 5", kIndexA, {5, 1, 4}, kSlotA, kActionMacro, 5},
        {"type 5", kIndexA, {5, 2, 9}, kSlotA, kActionType5, 0},
        {"keyboard function", kIndexA, {5, 5, 3}, kSlotA, kActionFunction, 3},
        {"another program descriptor", kIndexA, {5, 9, 0}, kSlotA, kActionDisabled, 0},
        {"multimedia: mute", kIndexA, {3, 0xE2, 0x00}, kSlotA, kActionMultimedia, 7},
        {"multimedia: mail", kIndexA, {3, 0x8A, 0x01}, kSlotA, kActionMultimedia, 17},
        {"a consumer usage not in the list", kIndexA, {3, 0x34, 0x12}, kSlotA, kActionDisabled, 0},
        {"middle button", kIndexA, {1, 1, 4}, kSlotA, kActionSingleKey, 0x173},
        {"wheel up", kIndexA, {1, 5, 1}, kSlotA, kActionSingleKey, 0x161},
        {"wheel down", kIndexA, {1, 5, 0xFF}, kSlotA, kActionSingleKey, 0x162},
        {"another pointer descriptor", kIndexA, {1, 7, 7}, kSlotA, kActionSingleKey, 0},
        {"a key by usage", kIndexA, {2, 2, 0x05}, kSlotA, kActionSingleKey, 0x30},
        {"a usage no key has", kIndexA, {2, 2, 0xFF}, kSlotA, kActionDisabled, 0},
        {"a modifier", kIndexA, {2, 1, 0x40}, kSlotA, kActionSingleKey, 0x138},
        {"another keyboard descriptor", kIndexA, {2, 3, 0x04}, kSlotA, kActionDisabled, 0},
        {"no function", kIndexA, {0, 0, 0}, kSlotA, kActionDisabled, 0},
        {"system control", kIndexA, {4, 0x81, 0}, kSlotA, kActionDisabled, 0},
        {"a G descriptor on a key", kIndexA, {6, 0xA2, 1}, kSlotA, kActionDisabled, 0},
        {"G1 reads into slot 256", kIndexG1, {5, 1, 2}, 256, kActionMacro, 3},
        {"left Shift into its slot", kIndexLeftShift, {0, 0, 0}, 0x2A, kActionDisabled, 0},
    };
    for (const auto& c : cases) {
        // Whatever the bank held before is gone, launch-program keys included.
        for (KeyAction& action : Bank())
            action = {kActionLaunch, 0, 4, 1, 0};
        // Starts from the default table, so only the one changed position differs.
        KeyTable read = BuiltInDefaultKeyTable();
        PutEntry(read, c.index, c.entry);
        DecodeKeyTable(Bank(), read, BuiltInDefaultKeyTable());
        // Every slot must come out reset, not only the changed one: default type, value 0 in place
        // of the 4 written above, its own G-key parameter, and switch mark 0 in place of 1.
        for (int slot = 0; slot < kBankSize; ++slot) {
            const KeyAction& action = Bank()[static_cast<std::size_t>(slot)];
            const bool changed = slot == c.slot;
            EXPECT_EQ(action.type, changed ? c.type : uint16_t{kActionDefault}) << c.what << ", slot " << slot;
            EXPECT_EQ(action.value, changed ? c.value : 0u) << c.what << ", slot " << slot;
            EXPECT_EQ(action.parameter, GKeyParameter(slot)) << c.what << ", slot " << slot;
            EXPECT_EQ(action.switchMark, 0u) << c.what << ", slot " << slot;
        }
    }
}

TEST_F(KeyTableCodec, DecodingSkipsPositionsWithoutAKey)
{
    // Fn's position and position 1 name no key in the default table, so even a play-macro entry
    // and A's usage written there change no slot.
    KeyTable read = BuiltInDefaultKeyTable();
    PutEntry(read, kIndexFn, {5, 1, 0});
    PutEntry(read, 1, {2, 2, 0x04});
    DecodeKeyTable(Bank(), read, BuiltInDefaultKeyTable());
    for (const KeyAction& action : Bank())
        ASSERT_EQ(action.type, kActionDefault);
}

// Assignments written and read back come home, except those whose content the keyboard never sees.
TEST_F(KeyTableCodec, AssignmentsSurviveTheirOwnTable)
{
    InitKeyRecords(*image);
    // A written launch action reads back as default because its entry stays the default, and text
    // block reads back as disabled because it was sent as 000000.
    const struct {
        int slot;
        KeyAction written;
        uint16_t readType;
        uint32_t readValue;
    } keys[] = {
        {0x10, {kActionDisabled, 0, 0, 0, 0}, kActionDisabled, 0},
        {0x11, {kActionSingleKey, 0, 0x15C, 0, 0}, kActionSingleKey, 0x15C},
        {0x12, {kActionSingleKey, 0, 0x172, 0, 0}, kActionSingleKey, 0x172},
        {0x13, {kActionMacro, 4, 9, 0, 0}, kActionMacro, 2},  // position 1 reads back as id 2
        {0x14, {kActionType5, 0, 0, 0, 0}, kActionType5, 0},
        {0x15, {kActionMultimedia, 0, 12, 0, 0}, kActionMultimedia, 12},
        {0x16, {kActionFunction, 0, 10, 0, 0}, kActionFunction, 10},
        {0x17, {kActionLaunch, 0, 0, 0, 0}, kActionDefault, 0},
        {0x18, {kActionTextBlock, 0, 0, 0, 0}, kActionDisabled, 0},
        {256, {kActionMultimedia, 0x0301, 3, 0, 0}, kActionMultimedia, 3},
    };
    // The G1 record carries 0x0301, the same parameter InitKeyRecords gave slot 256.
    for (const auto& key : keys)
        Bank()[static_cast<std::size_t>(key.slot)] = key.written;
    const KeyTable table = BuildKeyTable(Bank(), macros, BuiltInDefaultKeyTable());

    auto readBack = std::make_unique<KeyImage>();
    // Decoding into bank 2 of a second image shows that the result depends only on the table, not
    // on the bank the table was built from.
    DecodeKeyTable(readBack->Bank(2), table, BuiltInDefaultKeyTable());
    for (const auto& key : keys) {
        const KeyAction& action = readBack->Bank(2)[static_cast<std::size_t>(key.slot)];
        EXPECT_EQ(action.type, key.readType) << "slot " << key.slot;
        EXPECT_EQ(action.value, key.readValue) << "slot " << key.slot;
    }
}

}  // namespace
