/*
 * Checks the report layout and the results of the keyboard command functions against a FakeKorvid
 * reached through a started DeviceLink. Sent reports are read back from the fake. Byte 3 holds the
 * command, byte 4 the length, bytes 5 and 6 the address low byte first, and bytes 1 and 2 the
 * check sum; the payload starts at byte 8. A responder set on the fake shapes the replies, whose
 * status sits in byte 7.
 */
#include "FakeKorvid.h"

#include "device/CommandSet.h"
#include "device/DeviceLink.h"

#include <gtest/gtest.h>

using Report = FakeKorvid::Report;

namespace {

struct Chunk {
    uint8_t command;
    int length;
    int address;
    bool operator==(const Chunk&) const = default;
};

class CommandSetTest : public testing::Test {
protected:
    CommandSetTest() : link(fake.Api()) { EXPECT_TRUE(link.StartLink().Ok()); }

    void AnswerWithStatus(uint8_t status)
    {
        // Replaces the responder, so every report after this call is answered with this status.
        fake.SetResponder([status](const Report& r) { return std::vector{FakeKorvid::Echo(r, status)}; });
    }

    std::vector<Chunk> Chunks() const
    {
        std::vector<Chunk> chunks;
        for (const Report& r : fake.Reports())
            chunks.push_back({r[3], r[4], r[5] | (r[6] << 8)});
        return chunks;
    }

    FakeKorvid fake;
    DeviceLink link;
};

}  // namespace

TEST_F(CommandSetTest, BeginCarriesItsCheckSum)
{
    ASSERT_EQ(SendBegin(), kCommandOk);
    const Report sent = fake.Reports().at(0);
    // Begin has no length, address or payload, so its check sum is its command byte alone: 1 in
    // byte 1 and 0 in byte 2.
    EXPECT_EQ(std::vector<uint8_t>(sent.begin(), sent.begin() + 8), (std::vector<uint8_t>{4, 1, 0, 1, 0, 0, 0, 0}));
}

TEST_F(CommandSetTest, CheckSumCoversBytesThreeToSixtyThree)
{
    const std::vector<uint8_t> data(40, 0xFF);
    ASSERT_EQ(WriteAt(data, 0x0102), kCommandOk);
    const Report sent = fake.Reports().at(0);
    // 6 is WriteAt's command; the sum 10249 is 0x2809 and is stored low byte first.
    const unsigned expected = 6 + 40 + 0x02 + 0x01 + 40 * 0xFF;  // command, length, address, payload
    EXPECT_EQ(sent[1] | (sent[2] << 8), expected);
}

TEST_F(CommandSetTest, ReplyStatusGivesTheResultCode)
{
    const struct {
        uint8_t status;
        int result;
    } cases[] = {{0x00, kCommandOk}, {0x01, kCommandOk}, {0xFF, kCommandStatusError}, {0xFE, kCommandStatusBadReport}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        AnswerWithStatus(c.status);
        // Statuses 0x00 and 0x01 both count as success, while 0xFF and 0xFE map to two different
        // failures.
        EXPECT_EQ(SendEnd(), c.result);
    }
}

TEST_F(CommandSetTest, TransactFailuresPassThrough)
{
    fake.SetDeviceCount(0);
    // No device gives kCommandNoKeyboard and a refused write gives kCommandRefused, each passed
    // through unchanged.
    EXPECT_EQ(SendTest(), kCommandNoKeyboard);
    fake.SetDeviceCount(1);
    fake.SetRefuseWrites(true);
    EXPECT_EQ(SendCommand14(), kCommandRefused);
}

TEST_F(CommandSetTest, KeyTableProfileOutsideRangeSendsNothing)
{
    std::array<uint8_t, kKeyTableSize> table{};
    // Profiles run from 0 to 2; 3 and -1 are rejected before any report goes out.
    EXPECT_EQ(WriteKeyTable(table, 3), kCommandBadProfile);
    EXPECT_EQ(ReadKeyTable(table, -1), kCommandBadProfile);
    EXPECT_TRUE(fake.Reports().empty());
}

TEST_F(CommandSetTest, KeyTableMovesInTenChunksAtTheProfilesAddresses)
{
    std::array<uint8_t, kKeyTableSize> table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<uint8_t>(i * 7);
    ASSERT_EQ(WriteKeyTable(table, 1), kCommandOk);
    std::vector<Chunk> expected;
    // 512 bytes at 56 a chunk give nine full chunks and a last one of 8 (512 − 504), ten in all,
    // starting at profile 1's base address 512.
    for (int offset = 0; offset < 512; offset += 56)
        expected.push_back({kCmdWriteKeyTable, std::min(56, 512 - offset), 512 + offset});
    EXPECT_EQ(Chunks(), expected);
    const Report last = fake.Reports().back();
    // The last chunk's payload must be table bytes 504 to 511.
    EXPECT_TRUE(std::equal(last.begin() + 8, last.begin() + 16, table.begin() + 504));
}

TEST_F(CommandSetTest, FirstFailingChunkEndsTheReadAndKeepsWhatCameBefore)
{
    fake.SetResponder([](const Report& r) {
        FakeKorvid::Reply reply = FakeKorvid::Echo(r);
        std::fill(reply.bytes.begin() + 8, reply.bytes.end(), 0x33);
        // Only the address's low byte is checked; the third chunk starts at 2 * 56 = 112.
        if (r[5] == 112)  // the third chunk
            reply.bytes[7] = 0xFF;
        return std::vector{reply};
    });
    std::array<uint8_t, kKeyTableSize> table;
    table.fill(0xEE);
    EXPECT_EQ(ReadDefaultKeyTable(table), kCommandStatusError);
    EXPECT_EQ(Chunks().size(), 2u + 3u);  // two good chunks, then three attempts at the third
    // Only the first 112 bytes, from the two good chunks, take the 0x33 payload; the rest keep
    // their 0xEE.
    EXPECT_TRUE(std::all_of(table.begin(), table.begin() + 112, [](uint8_t b) { return b == 0x33; }));
    EXPECT_TRUE(std::all_of(table.begin() + 112, table.end(), [](uint8_t b) { return b == 0xEE; }));
}

TEST_F(CommandSetTest, MacroBufferOfFiftySevenBytesIsTwoReports)
{
    const std::vector<uint8_t> buffer(57, 0x42);
    ASSERT_EQ(WriteMacroBuffer(buffer), kCommandOk);
    // 57 bytes split into a full 56 at address 0 and a single byte at address 56; an empty buffer
    // succeeds without sending a report.
    EXPECT_EQ(Chunks(), (std::vector<Chunk>{{kCmdWriteMacroBuffer, 56, 0}, {kCmdWriteMacroBuffer, 1, 56}}));
    EXPECT_EQ(WriteMacroBuffer({}), kCommandOk);
    EXPECT_EQ(fake.Reports().size(), 2u);
}

TEST_F(CommandSetTest, ReadAtCopiesTheWholePayloadWhateverTheLength)
{
    fake.SetResponder([](const Report& r) {
        FakeKorvid::Reply reply = FakeKorvid::Echo(r);
        for (std::size_t i = 8; i < 64; ++i)
            reply.bytes[i] = static_cast<uint8_t>(i);
        return std::vector{reply};
    });
    std::array<uint8_t, kChunkSize> destination{};
    // Asking for 4 bytes still fills all 56 destination bytes, from reply bytes 8 to 63.
    ASSERT_EQ(ReadAt(destination, 4, 84), kCommandOk);
    EXPECT_EQ(destination[0], 8);
    EXPECT_EQ(destination[55], 63);
    EXPECT_EQ(Chunks(), (std::vector<Chunk>{{kCmdReadAt, 4, 84}}));
}

TEST_F(CommandSetTest, ConfigBlockReadCopiesFortyFourPayloadBytes)
{
    fake.SetResponder([](const Report& r) {
        FakeKorvid::Reply reply = FakeKorvid::Echo(r);
        std::fill(reply.bytes.begin() + 8, reply.bytes.end(), 0x09);
        return std::vector{reply};
    });
    std::array<uint8_t, kConfigBlockSize> block{};
    ASSERT_EQ(ReadConfigBlock(block), kCommandOk);
    EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](uint8_t b) { return b == 0x09; }));
    // The read asks for length 44 at address 0 and fills the whole block from the payload.
    EXPECT_EQ(Chunks(), (std::vector<Chunk>{{kCmdReadConfigBlock, 44, 0}}));
}

TEST_F(CommandSetTest, KeyColoursAddressTheKeyInTheProfile)
{
    const std::vector<uint8_t> colours(6, 0x80);
    ASSERT_EQ(WriteKeyColours(colours, 10, 2), kCommandOk);
    // Key 10 in profile 2 sits at 2 * 512 + 30 = 1054, and the 6 colour bytes give the length.
    EXPECT_EQ(Chunks(), (std::vector<Chunk>{{kCmdWriteKeyColours, 6, 2 * 512 + 30}}));
}

TEST_F(CommandSetTest, UpdateRequestIsPostedWithoutCheckSumOrWait)
{
    // The responder sends no reply, yet SendUpdateRequest still returns 1, so it does not wait for
    // one.
    fake.SetResponder([](const Report&) { return std::vector<FakeKorvid::Reply>{}; });
    EXPECT_EQ(SendUpdateRequest(), 1);
    // Apart from byte 0 and the two 0xEE bytes the report is all zero, check sum bytes included.
    Report expected{};
    expected[0] = 4;
    expected[3] = 0xEE;
    expected[4] = 0xEE;
    ASSERT_EQ(fake.Reports().size(), 1u);
    EXPECT_EQ(fake.Reports()[0], expected);
}
