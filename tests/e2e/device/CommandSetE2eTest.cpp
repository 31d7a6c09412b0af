// The command set against the emulated keyboard through each real HID service library.
#include "KeyboardSession.h"
#include "KorvidBackend.h"

#include "device/CommandSet.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

namespace {

// Hex decodes one hex-string field of the emulator dump; HexAt decodes one element of an array
// field.
QByteArray Hex(const QJsonObject& dump, const char* field)
{
    return QByteArray::fromHex(dump.value(QLatin1String(field)).toString().toLatin1());
}

QByteArray HexAt(const QJsonObject& dump, const char* field, int index)
{
    return QByteArray::fromHex(dump.value(QLatin1String(field)).toArray().at(index).toString().toLatin1());
}

// Fills N bytes with seed + 3*i, wrapping at 256; seed 0x10 gives 0x10, 0x13, 0x16 and so on.
template <std::size_t N>
std::array<uint8_t, N> Pattern(uint8_t seed)
{
    std::array<uint8_t, N> bytes{};
    for (std::size_t i = 0; i < N; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 3);
    return bytes;
}

template <std::size_t N>
QByteArray Bytes(const std::array<uint8_t, N>& array)
{
    return QByteArray(reinterpret_cast<const char*>(array.data()), static_cast<int>(N));
}

// One outgoing report as the tests read it: command, length and a 16-bit address, compared field
// by field.
struct Chunk {
    int command;
    int length;
    int address;
    bool operator==(const Chunk&) const = default;
};

// Byte 3 is the command, byte 4 the length, and bytes 5 and 6 the address, low byte first; bytes
// 0x00 0x02 give 512. The uint8_t casts stop the char values being sign-extended.
std::vector<Chunk> ChunksOf(const std::vector<QByteArray>& reports)
{
    std::vector<Chunk> chunks;
    for (const QByteArray& r : reports)
        chunks.push_back({uint8_t(r[3]), uint8_t(r[4]), uint8_t(r[5]) | (uint8_t(r[6]) << 8)});
    return chunks;
}

class CommandSetE2eTest : public testing::Test {
protected:
    // A new session is made for each test, and the test stops at once if it is not ready.
    void SetUp() override { ASSERT_TRUE(session.Ready()); }
    KeyboardSession session;
};

}  // namespace

TEST_F(CommandSetE2eTest, EachWriteReachesTheKeyboardsMemory)
{
    const auto keyTable = Pattern<kKeyTableSize>(0x10);
    const auto lighting = Pattern<7>(0x40);
    const auto colours = Pattern<6>(0x80);
    std::vector<uint8_t> macros(200);
    std::iota(macros.begin(), macros.end(), uint8_t{1});

    // All the writes are made between SendBegin and SendEnd.
    ASSERT_EQ(SendBegin(), kCommandOk);
    ASSERT_EQ(WriteKeyTable(keyTable, 2), kCommandOk);
    // The lighting entries are 42 bytes each from address 0; the read at 84 below checks entry 2.
    // So address 47 is entry 1, byte 5, where the check looks.
    ASSERT_EQ(WriteAt(lighting, 42 + 5), kCommandOk);
    // Key 10 of profile 1 is checked at byte 30 of that profile's colours, 3 bytes per key.
    ASSERT_EQ(WriteKeyColours(colours, 10, 1), kCommandOk);
    ASSERT_EQ(WriteMacroBuffer(macros), kCommandOk);
    ASSERT_EQ(SendEnd(), kCommandOk);

    const QJsonObject dump = session.Emulator().Dump();
    EXPECT_EQ(HexAt(dump, "key_tables", 2), Bytes(keyTable));
    EXPECT_EQ(HexAt(dump, "lighting", 1).mid(5, 7), Bytes(lighting));
    EXPECT_EQ(HexAt(dump, "key_colours", 1).mid(30, 6), Bytes(Pattern<6>(0x80)));
    EXPECT_EQ(Hex(dump, "macro_buffer").left(200), QByteArray(reinterpret_cast<const char*>(macros.data()), 200));
    // The write went to profile 2, so profile 0 must still equal the default table.
    EXPECT_EQ(HexAt(dump, "key_tables", 0), Hex(dump, "default_key_table"));  // other profiles untouched
}

TEST_F(CommandSetE2eTest, EachReadReturnsTheKeyboardsMemory)
{
    const QJsonObject dump = session.Emulator().Dump();

    std::array<uint8_t, kKeyTableSize> table{};
    ASSERT_EQ(ReadDefaultKeyTable(table), kCommandOk);
    EXPECT_EQ(Bytes(table), Hex(dump, "default_key_table"));
    ASSERT_EQ(ReadKeyTable(table, 1), kCommandOk);
    EXPECT_EQ(Bytes(table), HexAt(dump, "key_tables", 1));

    std::array<uint8_t, kConfigBlockSize> block{};
    ASSERT_EQ(ReadConfigBlock(block), kCommandOk);
    EXPECT_EQ(Bytes(block), Hex(dump, "config_block"));

    std::array<uint8_t, kChunkSize> chunk{};
    // The chunk buffer holds kChunkSize bytes, but only the first 42 read from address 84 are
    // compared.
    ASSERT_EQ(ReadAt(chunk, 42, 84), kCommandOk);
    EXPECT_EQ(Bytes(chunk).left(42), HexAt(dump, "lighting", 2));
    ASSERT_EQ(ReadKeyColours(chunk, 12, 0, 2), kCommandOk);
    EXPECT_EQ(Bytes(chunk).left(12), HexAt(dump, "key_colours", 2).left(12));

    std::vector<uint8_t> macros(100);
    ASSERT_EQ(ReadMacroBuffer(macros), kCommandOk);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(macros.data()), 100), Hex(dump, "macro_buffer").left(100));

    // Commands that carry no data must each return ok.
    for (const auto& bare : {SendCommand11, SendCommand12, SendTest, SendCommand14})
        EXPECT_EQ(bare(), kCommandOk);
}

TEST_F(CommandSetE2eTest, TransfersGoInChunksAtTheirAddresses)
{
    session.Emulator().ClearTrace();
    std::array<uint8_t, kKeyTableSize> table{};
    ASSERT_EQ(ReadKeyTable(table, 1), kCommandOk);
    std::vector<Chunk> expected;
    // Profile 1's table is read from address 512 in 56-byte chunks. The offsets run 0, 56, ...
    // 504, which makes 10 chunks, and the last is 512 - 504 = 8 bytes long.
    for (int offset = 0; offset < 512; offset += 56)
        expected.push_back({kCmdReadKeyTable, std::min(56, 512 - offset), 512 + offset});
    EXPECT_EQ(ChunksOf(session.ReportsOut()), expected);

    session.Emulator().ClearTrace();
    // 57 bytes make one full 56-byte chunk at 0 and then 1 byte at 56.
    const std::vector<uint8_t> macros(57, 0x42);
    ASSERT_EQ(WriteMacroBuffer(macros), kCommandOk);
    EXPECT_EQ(ChunksOf(session.ReportsOut()),
              (std::vector<Chunk>{{kCmdWriteMacroBuffer, 56, 0}, {kCmdWriteMacroBuffer, 1, 56}}));
}

TEST_F(CommandSetE2eTest, BadProfileSendsNothing)
{
    session.Emulator().ClearTrace();
    std::array<uint8_t, kKeyTableSize> table{};
    // Profiles 3 and -1 are refused before any report is sent.
    EXPECT_EQ(WriteKeyTable(table, 3), kCommandBadProfile);
    EXPECT_EQ(ReadKeyTable(table, -1), kCommandBadProfile);
    EXPECT_TRUE(session.ReportsOut().empty());
}

TEST_F(CommandSetE2eTest, EachFaultGivesItsCode)
{
    // A hidraw write cannot be refused once it is made: there the keyboard leaves the report unanswered
    // and the retry goes through.
    const bool hidraw = TestBackend() == KorvidBackend::Hidraw;
    const struct {
        const char* kind;
        const char* count;
        int result;
        // A fault count of 3 fails every attempt, one report each. A count of 1 lets the second
        // attempt succeed after two reports.
        int reports;  // how many the keyboard received for one command
    } cases[] = {
        {"status-ff", "3", kCommandStatusError, 3},
        {"status-fe", "3", kCommandStatusBadReport, 3},
        {"status-ff", "1", kCommandOk, 2},  // the retry succeeds
        {"drop", "3", kCommandNoReply, 3},
        {"wrong-code", "3", kCommandNoReply, 3},
        {"wrong-code", "1", kCommandOk, 2},
        {"refuse", "1", hidraw ? kCommandOk : kCommandRefused, hidraw ? 2 : 1},  // the write call fails
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " x" + c.count);
        ASSERT_EQ(session.Emulator().Control({"fault", c.kind, c.count}).exitCode, 0);
        session.Emulator().ClearTrace();
        EXPECT_EQ(SendBegin(), c.result);
        EXPECT_EQ(static_cast<int>(session.ReportsOut().size()), c.reports);
    }
    // Each case's faults are used up by its own command.
    EXPECT_EQ(SendBegin(), kCommandOk);  // every fault is used up
}

TEST_F(CommandSetE2eTest, UnpluggingGivesNoKeyboardAndAStatusChange)
{
    ASSERT_EQ(session.Emulator().Control({"unplug"}).exitCode, 0);
    // The command waits for the session to see the keyboard gone before sending; without a
    // keyboard, SendBegin fails without sending a report.
    EXPECT_TRUE(session.WaitForPresenceChange(0));
    session.Emulator().ClearTrace();
    EXPECT_EQ(SendBegin(), kCommandNoKeyboard);
    EXPECT_TRUE(session.ReportsOut().empty());

    ASSERT_EQ(session.Emulator().Control({"plug"}).exitCode, 0);
    EXPECT_TRUE(session.WaitForPresenceChange(1));
    EXPECT_EQ(SendBegin(), kCommandOk);
}

TEST_F(CommandSetE2eTest, UpdateRequestPutsTheKeyboardInBootMode)
{
    // After the update request the keyboard leaves, and the emulator reports that it is in boot
    // mode; the last report sent must start with the fixed 8 bytes.
    EXPECT_GT(SendUpdateRequest(), 0);
    EXPECT_TRUE(session.WaitForPresenceChange(0));
    EXPECT_TRUE(session.Emulator().Dump().value("boot_mode").toBool());
    const auto reports = session.ReportsOut();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().left(8), QByteArray::fromHex("040000eeee000000"));
}

TEST_F(CommandSetE2eTest, KeyboardMemoryOutlivesAnEmulatorRestart)
{
    const auto keyTable = Pattern<kKeyTableSize>(0x21);
    ASSERT_EQ(WriteKeyTable(keyTable, 0), kCommandOk);

    session.Emulator().Stop();
    EXPECT_TRUE(session.WaitForPresenceChange(0));
    ASSERT_TRUE(session.Emulator().Start());
    // The write must survive the emulator stopping, and the command waits for the keyboard to come
    // back before reading it again.
    ASSERT_TRUE(session.WaitForCount(1));

    std::array<uint8_t, kKeyTableSize> readBack{};
    ASSERT_EQ(ReadKeyTable(readBack, 0), kCommandOk);
    EXPECT_EQ(readBack, keyTable);
}
