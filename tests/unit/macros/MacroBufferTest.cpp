/*
 * Checks the byte form of a macro list in both directions: EncodeMacroBuffer into a buffer sized
 * by MacroBufferSize, DecodeMacroBuffer back into a list, and single actions through
 * EncodeMacroAction and DecodeMacroAction. The buffer is a 16-byte header (the AA55 mark, total
 * size, count and a names flag, little-endian), a table of 2-byte entry offsets, then entries of
 * action count, cycles and name length followed by 4-byte actions and 2-byte name units. Decoding
 * names nameless macros from a language file, so those tests set up a language folder first and
 * clear it afterwards.
 */
#include "MacroFixtures.h"

#include "model/MacroBuffer.h"
#include "storage/Localisation.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr KeyCode kA = 0x1E;
constexpr KeyCode kLeftShift = 0x2A;
constexpr KeyCode kLeftButton = 0x171;

// Sizes the buffer for the chosen form first, because encoding refuses any buffer whose size
// differs.
std::vector<uint8_t> Encode(const MacroList& list, bool withNames)
{
    const MacroBufferSizes sizes = MacroBufferSize(list);
    std::vector<uint8_t> buffer(withNames ? sizes.withNames : sizes.withoutNames);
    EXPECT_TRUE(EncodeMacroBuffer(list, buffer, withNames));
    return buffer;
}

TEST(MacroBufferEncoding, ByteImages)
{
    const struct {
        const char* what;
        std::function<MacroList()> list;
        bool withNames;
        const char* expected;
    } cases[] = {
        {"an empty list is the header alone", [] { return MacroList{}; }, true, "AA55 1000 0000 0100 0000000000000000"},
        {"A down after 50 ms, A up: the 30-byte buffer",
         [] {
             return MacroList{{MakeMacro(1, u"", 1, {Down(kA, 50), Up(kA, 0)})}};
         },
         true, "AA55 1E00 0100 0100 0000000000000000 1200 0200 01 00 05A00204 00200204"},
        {"no actions and a two-unit name: an 8-byte entry", [] { return MacroList{{MakeMacro(1, u"AB", 3, {})}}; },
         true, "AA55 1A00 0100 0100 0000000000000000 1200 0000 03 02 4100 4200"},
        {"names off leaves the name out and writes L = 0", [] { return MacroList{{MakeMacro(1, u"AB", 3, {})}}; },
         false, "AA55 1600 0100 0000 0000000000000000 1200 0000 03 00"},
        {"offsets chain the entries in list order",
         [] {
             return MacroList{{MakeMacro(7, u"X", 2, {Down(kA, 0)}), MakeMacro(3, u"", 255, {})}};
         },
         true, "AA55 2200 0200 0100 0000000000000000 1400 1E00 0100 02 01 00A00204 5800 0000 FF 00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToHex(Encode(c.list(), c.withNames)), NormalHex(c.expected)) << c.what;
}

TEST(MacroBufferEncoding, SizesWithAndWithoutNames)
{
    const MacroList list{{MakeMacro(1, u"Fire", 1, {Down(kA, 10), Up(kA, 10)}), MakeMacro(2, u"", 1, {})}};
    const MacroBufferSizes sizes = MacroBufferSize(list);
    // 16 for the header, 2 offsets of 2 bytes, then "Fire" as 4 head + 8 action + 8 name bytes,
    // and the empty macro's 4-byte head.
    EXPECT_EQ(sizes.withNames, 16u + 2 * 2 + (4 + 8 + 8) + 4);
    EXPECT_EQ(sizes.withoutNames, 16u + 2 * 2 + (4 + 8) + 4);
}

TEST(MacroBufferEncoding, RefusesABufferOfAnotherSize)
{
    const MacroList list{{MakeMacro(1, u"AB", 1, {})}};
    std::vector<uint8_t> tooSmall(MacroBufferSize(list).withNames - 1);
    std::vector<uint8_t> tooLarge(MacroBufferSize(list).withNames + 1);
    EXPECT_FALSE(EncodeMacroBuffer(list, tooSmall, true));
    EXPECT_FALSE(EncodeMacroBuffer(list, tooLarge, true));
}

// A record loaded from a file may claim more actions than it holds, or a name without a terminator:
// sizes and encoding stay inside the record.
TEST(MacroBufferEncoding, RecordLimitsBoundWhatIsRead)
{
    MacroList list{{MakeMacro(1, u"", 1, {})}};
    // The record claims 0xFFFF actions and a name filled to its end with no terminator.
    list.records[0].count = 0xFFFF;
    list.records[0].name.fill(u'N');
    const MacroBufferSizes sizes = MacroBufferSize(list);
    // Both are cut to the record's own limits, kMaxMacroActions actions and kMaxMacroNameLength
    // name units.
    EXPECT_EQ(sizes.withNames, 16u + 2 + 4 + 4u * kMaxMacroActions + 2u * kMaxMacroNameLength);
    const std::vector<uint8_t> buffer = Encode(list, true);
    ASSERT_EQ(buffer.size(), sizes.withNames);
    // Bytes 18 to 21 of the single entry: the count 0x07D0 = 2000, cycles 1 and a name length of
    // 0xF9 = 249.
    EXPECT_EQ(ToHex(std::span(buffer).subspan(18, 4)), NormalHex("D007 01 F9"));
}

TEST(MacroActionEncoding, Events)
{
    const struct {
        const char* what;
        MacroAction action;
        const char* expected;
    } cases[] = {
        {"left Shift released after 50 ms: modifier bit", Up(kLeftShift, 50), "0520 01 02"},
        {"left Shift pressed after 50 ms", Down(kLeftShift, 50), "05A0 01 02"},
        {"left button pressed, no delay", Down(kLeftButton, 0), "0090 01 01"},
        {"wheel down released", Up(0x162, 0), "0010 05 FF"},
        {"right Win by its modifier bit", Down(0x15C, 0), "00A0 01 80"},
        {"a key by its usage", Down(kA, 0), "00A0 02 04"},
        {"a media key goes as a keyboard usage", Down(0x120, 0), "00A0 02 CD"},
        {"system control: Power", Down(0x15E, 0), "00C0 81 00"},
        {"a code without usage (Copy) is an empty event", Down(0x176, 0), "0080 00 00"},
        {"15 ms is one unit", Down(kA, 15), "01A0 02 04"},
        {"40000 ms is 4000 units", Down(kA, 40000), "A0AF 02 04"},
        {"a delay past the field is the longest, not a wrap-around", Down(kA, 50000), "FFAF 02 04"},
        {"a release value other than 1 counts as going down", {0, kA, 2}, "00A0 02 04"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToHex(EncodeMacroAction(c.action)), NormalHex(c.expected)) << c.what;
}

TEST(MacroActionDecoding, Events)
{
    const struct {
        const char* what;
        const char* bytes;
        uint32_t delay;
        KeyCode key;
        uint16_t release;
    } cases[] = {
        {"left Shift released", "0520 01 02", 50, kLeftShift, 1},
        {"the lowest modifier bit wins", "00A0 01 30", 0, 0x11D, 0},
        {"a modifier mask without bits", "00A0 01 00", 0, 0, 0},
        {"a key by usage", "00A0 02 04", 0, kA, 0},
        {"a usage no key has", "00A0 02 FF", 0, 0, 0},
        {"right button", "0090 01 02", 0, 0x172, 0},
        {"wheel up", "0090 05 01", 0, 0x161, 0},
        {"an unknown pointer event", "0090 02 01", 0, 0, 0},
        {"consumer usage (mute)", "00B0 E2 00", 0, 0x120, 0},
        {"system control: Sleep", "00C0 82 00", 0, 0x15F, 0},
        {"system control outside 0x81-0x83", "00C0 84 00", 0, 0, 0},
        {"G key 3", "00E0 A2 03", 0, 0x202, 0},
        {"kind 0 (a code without usage)", "0080 00 00", 0, 0, 0},
        {"kind 5 is no event", "00D0 01 00", 0, 0, 0},
        {"kind 7 is no event", "00F0 02 04", 0, 0, 0},
        {"one unit reads back as 10 ms", "01A0 02 04", 10, kA, 0},
        {"the longest delay", "FF2F 02 04", 40950, kA, 1},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> bytes = Hex(c.bytes);
        ASSERT_EQ(bytes.size(), 4u) << c.what;
        const MacroAction action = DecodeMacroAction(std::span(bytes).first<4>());
        EXPECT_EQ(action.delay, c.delay) << c.what;
        EXPECT_EQ(action.key, c.key) << c.what;
        EXPECT_EQ(action.release, c.release) << c.what;
    }
}

// Decoding names nameless macros from the language file, so each test has one of its own.
class MacroBufferDecoding : public testing::Test {
protected:
    // Writes a language file whose MACRO_NEW_PREFIX is "Macro" and points the language folder at
    // it, so nameless macros decode as "Macro" followed by a number.
    void SetUp() override
    {
        QFile file(m_dir.filePath("Lang0409.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[TEXT]\r\nMACRO_NEW_PREFIX=Macro\r\n");
        file.close();
        SetLanguageFolder(m_dir.path());
    }
    // The folder is reset so no later test reads this one's temporary file.
    void TearDown() override { SetLanguageFolder(QString()); }

    QTemporaryDir m_dir;
};

TEST_F(MacroBufferDecoding, TheThirtyByteBuffer)
{
    const std::vector<uint8_t> bytes = Hex("AA55 1E00 0100 0100 0000000000000000 1200 0200 01 00 05A00204 00200204");
    MacroList list;
    // The return value is the number of macros decoded.
    ASSERT_EQ(DecodeMacroBuffer(bytes, list), 1);
    const MacroRecord& macro = list.records[0];
    EXPECT_EQ(macro.id, 1);
    EXPECT_EQ(macro.cycles, 1);
    // isNew is cleared on decoding, whatever encoding wrote.
    EXPECT_EQ(macro.isNew, 0);
    EXPECT_EQ(macro.count, 2);
    EXPECT_EQ(macro.actions[0].delay, 50u);
    EXPECT_EQ(macro.actions[0].key, kA);
    EXPECT_EQ(macro.actions[0].release, 0);
    EXPECT_EQ(macro.actions[1].delay, 0u);
    EXPECT_EQ(macro.actions[1].key, kA);
    EXPECT_EQ(macro.actions[1].release, 1);
    // No name in the buffer, so the name comes from the language prefix and the number 1.
    EXPECT_EQ(MacroName(macro), u"Macro1");
}

TEST_F(MacroBufferDecoding, NamelessEntryIsNamedByItsPosition)
{
    // Three empty entries; the third (position 2) has no name.
    const std::vector<uint8_t> bytes =
        Hex("AA55 2400 0300 0100 0000000000000000 1600 1C00 2000 0000 01 01 5800 0000 01 00 0000 01 00");
    MacroList list;
    ASSERT_EQ(DecodeMacroBuffer(bytes, list), 3);
    EXPECT_EQ(MacroName(list.records[0]), u"X");
    EXPECT_EQ(MacroName(list.records[2]), u"Macro3");
    // Ids come from buffer order rather than from the buffer's bytes, so the third entry gets id 3
    // and "Macro3".
    EXPECT_EQ(list.records[2].id, 3);
}

TEST_F(MacroBufferDecoding, EncodedListsComeBackWithNamesOrNumbered)
{
    std::u16string longest(kMaxMacroNameLength, u'w');
    const MacroList list{{MakeMacro(4, longest, 9, {Down(kLeftShift, 120), Down(kA, 30), Up(kA, 0), Up(kLeftShift, 0)}),
                          MakeMacro(2, u"Click", 1, {Down(kLeftButton, 0), Up(kLeftButton, 0)})}};
    // Both forms must bring back cycles, counts and actions unchanged; only names differ when left
    // out.
    for (const bool withNames : {true, false}) {
        MacroList decoded;
        ASSERT_EQ(DecodeMacroBuffer(Encode(list, withNames), decoded), 2);
        for (int i = 0; i < 2; ++i) {
            const MacroRecord& in = list.records[static_cast<std::size_t>(i)];
            const MacroRecord& out = decoded.records[static_cast<std::size_t>(i)];
            // The source ids 4 and 2 are not kept: decoding numbers the macros 1 and 2 by
            // position.
            EXPECT_EQ(out.id, i + 1) << "ids follow buffer order";
            EXPECT_EQ(out.cycles, in.cycles);
            ASSERT_EQ(out.count, in.count);
            for (int a = 0; a < in.count; ++a) {
                EXPECT_EQ(out.actions[static_cast<std::size_t>(a)].key, in.actions[static_cast<std::size_t>(a)].key);
                EXPECT_EQ(out.actions[static_cast<std::size_t>(a)].release,
                          in.actions[static_cast<std::size_t>(a)].release);
                EXPECT_EQ(out.actions[static_cast<std::size_t>(a)].delay,
                          in.actions[static_cast<std::size_t>(a)].delay);
            }
        }
        if (withNames) {
            EXPECT_EQ(MacroName(decoded.records[0]), longest);
            EXPECT_EQ(MacroName(decoded.records[1]), u"Click");
        } else {
            EXPECT_EQ(MacroName(decoded.records[0]), u"Macro1");
            EXPECT_EQ(MacroName(decoded.records[1]), u"Macro2");
        }
    }
}

// One empty, nameless entry per macro, the header claiming `claimed` macros.
std::vector<uint8_t> EmptyEntries(int present, int claimed)
{
    // Size is 16 for the header, 2 bytes per claimed offset and 4 per present entry, so claiming
    // more than are present leaves the last offsets zero.
    std::vector<uint8_t> bytes(16 + 2 * static_cast<std::size_t>(claimed) + 4 * static_cast<std::size_t>(present));
    bytes[0] = 0xAA;
    bytes[1] = 0x55;
    bytes[2] = static_cast<uint8_t>(bytes.size() & 0xFF);
    bytes[3] = static_cast<uint8_t>(bytes.size() >> 8);
    bytes[4] = static_cast<uint8_t>(claimed & 0xFF);
    bytes[5] = static_cast<uint8_t>(claimed >> 8);
    for (int i = 0; i < present; ++i) {
        const std::size_t offset = 16 + 2 * static_cast<std::size_t>(claimed) + 4 * static_cast<std::size_t>(i);
        bytes[16 + 2 * static_cast<std::size_t>(i)] = static_cast<uint8_t>(offset & 0xFF);
        bytes[17 + 2 * static_cast<std::size_t>(i)] = static_cast<uint8_t>(offset >> 8);
        // Each entry is 4 bytes with count 0 and name length 0, so only its cycles byte needs
        // setting.
        bytes[offset + 2] = 1;  // cycles
    }
    return bytes;
}

// One macro whose entry claims `actions` actions and a name of `nameUnits` units, all of them present.
std::vector<uint8_t> OneEntry(int actions, int nameUnits)
{
    // The buffer holds exactly the claimed actions and name units, so any limit case below turns
    // on the counts alone, not on missing bytes.
    std::vector<uint8_t> bytes(16 + 2 + 4 + 4 * static_cast<std::size_t>(actions) +
                               2 * static_cast<std::size_t>(nameUnits));
    // The header claims one macro with the names flag set and its offset at 0x12 = 18.
    const std::vector<uint8_t> head = Hex("AA55 0000 0100 0100 0000000000000000 1200");
    std::copy(head.begin(), head.end(), bytes.begin());
    bytes[2] = static_cast<uint8_t>(bytes.size() & 0xFF);
    bytes[3] = static_cast<uint8_t>(bytes.size() >> 8);
    bytes[18] = static_cast<uint8_t>(actions & 0xFF);
    bytes[19] = static_cast<uint8_t>(actions >> 8);
    bytes[20] = 1;
    bytes[21] = static_cast<uint8_t>(nameUnits);
    // Actions stay zero-filled; each name unit gets 'n' in its low byte.
    for (std::size_t i = 22 + 4 * static_cast<std::size_t>(actions); i < bytes.size(); i += 2)
        bytes[i] = 'n';
    return bytes;
}

TEST_F(MacroBufferDecoding, HostileAndTruncatedBuffersAreCutToWholeEntries)
{
    const std::vector<uint8_t> thirty = Hex("AA55 1E00 0100 0100 0000000000000000 1200 0200 01 00 05A00204 00200204");
    // Copies of the thirty-byte buffer cut to a length, or with one byte changed, for the damaged
    // cases.
    const auto cut = [&](std::size_t length) {
        return std::vector<uint8_t>(thirty.begin(), thirty.begin() + static_cast<long>(length));
    };
    const auto patched = [&](std::size_t at, uint8_t value) {
        std::vector<uint8_t> bytes = thirty;
        bytes[at] = value;
        return bytes;
    };
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        int expected;
    } cases[] = {
        {"nothing read", {}, 0},
        {"a header cut short", cut(5), 0},
        {"no mark: the keyboard holds no macros", patched(0, 0xFF), 0},
        {"the offset table cut off", cut(17), 0},
        {"the entry cut inside its actions", cut(29), 0},
        {"the whole buffer", thirty, 1},
        {"a total size below the bytes read limits the entries", patched(2, 0x1D), 0},
        {"an offset past the end", patched(16, 0x40), 0},
        {"an offset into the header", patched(16, 0x04), 0},
        {"an action count past the bytes", patched(18, 0x03), 0},
        {"a name length past the bytes", patched(21, 0x01), 0},
        {"a count whose offset table overlaps the entry", patched(4, 0x02), 0},
        {"two entries, the second cut off",
         [] {
             std::vector<uint8_t> bytes = EmptyEntries(2, 2);
             bytes.resize(bytes.size() - 1);
             return bytes;
         }(),
         1},
        {"100 macros fit", EmptyEntries(100, 100), 100},
        {"more than 100 claimed: the first 100 are kept", EmptyEntries(101, 101), 100},
        {"2000 actions fit", OneEntry(2000, 0), 1},
        {"more than 2000 actions", OneEntry(2001, 0), 0},
        {"249 name units fit", OneEntry(0, 249), 1},
        {"more than 249 name units", OneEntry(0, 250), 0},
    };
    for (const auto& c : cases) {
        // The destination starts with a leftover macro; its count afterwards equals the result, so
        // decoding always replaces the list, even when it yields nothing.
        MacroList list{{MakeMacro(9, u"left over", 1, {})}};
        EXPECT_EQ(DecodeMacroBuffer(c.bytes, list), c.expected) << c.what;
        EXPECT_EQ(list.Count(), c.expected) << c.what << ": the destination is replaced";
    }
}

}  // namespace
