/*
 * Tests ConfigBlock's field decoding and the free functions CurrentProfile and SetCurrentProfile.
 * These read and write the keyboard's configuration block through a FakeKorvid behind a started
 * DeviceLink. The fixture's responder keeps the block in `block`, so a write shows as changed
 * bytes there. CurrentProfile keeps a cached answer between calls, so the fixture clears it at the
 * start and end of each test.
 */
#include "FakeKorvid.h"

#include "device/DeviceLink.h"
#include "model/ConfigBlock.h"

#include <gtest/gtest.h>

using Report = FakeKorvid::Report;

namespace {

// A keyboard whose configuration block is `block`; command 4 replaces it unless writes are refused.
class ConfigBlockTest : public testing::Test {
protected:
    ConfigBlockTest() : link(fake.Api())
    {
        EXPECT_TRUE(link.StartLink().Ok());
        ForgetCurrentProfile();
        // Distinct filler bytes 0xA0, 0xA1 and so on expose any byte that a write moves or loses;
        // byte 10 then holds profile 2.
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<uint8_t>(0xA0 + i);
        block[10] = 2;
        fake.SetResponder([this](const Report& request) {
            FakeKorvid::Reply reply = FakeKorvid::Echo(request);
            // Byte 3 of a report carries the command; the reply echoes the request, and its
            // payload starts at byte 8.
            if (request[3] == kCmdReadConfigBlock)
                std::copy(block.begin(), block.end(), reply.bytes.begin() + 8);
            if (request[3] == kCmdWriteConfigBlock) {
                // A refused write sets reply byte 7 to 0xFF, a status that fails the command, and
                // leaves `block` as it was.
                if (refuseWrite)
                    reply.bytes[7] = 0xFF;
                else
                    std::copy_n(request.begin() + 8, block.size(), block.begin());
            }
            return std::vector{reply};
        });
    }
    ~ConfigBlockTest() override { ForgetCurrentProfile(); }

    // Counts the reports sent so far whose command byte matches, so a test can tell a cached
    // answer from a fresh read.
    int Sent(uint8_t command) const
    {
        const auto reports = fake.Reports();
        return static_cast<int>(
            std::count_if(reports.begin(), reports.end(), [command](const Report& r) { return r[3] == command; }));
    }

    FakeKorvid fake;
    DeviceLink link;
    std::array<uint8_t, kConfigBlockSize> block{};
    bool refuseWrite = false;
};

}  // namespace

TEST(ConfigBlockFieldsTest, DecodesVersionProfileCapacityAndModes)
{
    ConfigBlock block;
    // Byte 9 is the high byte and byte 8 the low, so 0x01 and 0x05 read as 0x0105; byte 11 set to
    // 128 reads as a capacity of 16384.
    block.bytes[8] = 0x05;
    block.bytes[9] = 0x01;
    block.bytes[10] = 1;
    block.bytes[11] = 128;
    block.bytes[12] = 3;
    block.bytes[13] = 0;  // an empty slot is skipped, the order is kept
    block.bytes[14] = 20;
    block.bytes[43] = 7;
    EXPECT_EQ(block.FirmwareVersion(), 0x0105);
    EXPECT_EQ(block.ActiveProfile(), 1);
    EXPECT_EQ(block.MacroCapacity(), 16384);
    EXPECT_EQ(block.ModeIds(), (std::vector<int>{3, 20, 7}));
}

TEST(ConfigBlockFieldsTest, ActiveProfileIsOneOfThreeOrUnknown)
{
    const struct {
        uint8_t byte;
        int profile;
    } cases[] = {{0, 0}, {2, 2}, {3, -1}, {0x80, -1}, {0xFF, -1}};
    for (const auto& c : cases) {
        ConfigBlock block;
        block.bytes[10] = c.byte;
        EXPECT_EQ(block.ActiveProfile(), c.profile) << int{c.byte};
    }
}

TEST_F(ConfigBlockTest, CurrentProfileAsksTheKeyboardOnceThenAnswersFromTheCache)
{
    EXPECT_EQ(CurrentProfile(), 2);
    EXPECT_EQ(CurrentProfile(), 2);
    // The second call sent no read, so its answer came from the cache.
    EXPECT_EQ(Sent(kCmdReadConfigBlock), 1);
}

TEST_F(ConfigBlockTest, UnreadableBlockLeavesTheProfileUnknown)
{
    // With no keyboard the read fails and -1 comes back uncached, so the next call asks again.
    fake.SetDeviceCount(0);
    EXPECT_EQ(CurrentProfile(), -1);
    fake.SetDeviceCount(1);
    EXPECT_EQ(CurrentProfile(), 2);  // asked again, since nothing was cached
}

TEST_F(ConfigBlockTest, ABlockNamingNoProfileIsNotCachedAndAskedAgain)
{
    block[10] = 3;
    // 3 is not a profile, so -1 is not cached and each call reads again, two reads in all.
    EXPECT_EQ(CurrentProfile(), -1);
    EXPECT_EQ(CurrentProfile(), -1);
    EXPECT_EQ(Sent(kCmdReadConfigBlock), 2);
    block[10] = 1;
    EXPECT_EQ(CurrentProfile(), 1);
}

TEST_F(ConfigBlockTest, SwitchWritesBackEveryOtherByteAsRead)
{
    const auto before = block;
    SetCurrentProfile(1);
    EXPECT_EQ(CurrentProfile(), 1);
    EXPECT_EQ(Sent(kCmdReadConfigBlock), 1);  // the switch's own read; the answer came from the cache
    auto expected = before;
    expected[10] = 1;
    // Only byte 10 may differ from what was read; every other byte goes back unchanged.
    EXPECT_EQ(block, expected);
}

TEST_F(ConfigBlockTest, RefusedWriteEmptiesTheCacheSoTheNextAnswerIsAskedFor)
{
    EXPECT_EQ(CurrentProfile(), 2);
    refuseWrite = true;
    SetCurrentProfile(1);
    // Counted after the refused switch, so only the next query's read shows in the difference.
    const int readsBefore = Sent(kCmdReadConfigBlock);
    EXPECT_EQ(CurrentProfile(), 2);
    EXPECT_EQ(Sent(kCmdReadConfigBlock), readsBefore + 1);
}

TEST_F(ConfigBlockTest, NegativeProfileSendsNothingAndFailedReadKeepsTheCache)
{
    // -1 is rejected before any report is sent; with no keyboard, the switch to 0 fails at its
    // read and the cached 2 survives.
    SetCurrentProfile(-1);
    EXPECT_TRUE(fake.Reports().empty());
    EXPECT_EQ(CurrentProfile(), 2);
    fake.SetDeviceCount(0);
    SetCurrentProfile(0);
    EXPECT_EQ(CurrentProfile(), 2);
}
