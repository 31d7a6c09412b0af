/*
 * Tests for DeviceLink, which sends 64-byte reports to a FakeKorvid keyboard and matches the
 * replies, and for the signing sums that go with each library request. Each fixture builds the
 * fake first and then a link on the fake's API, and the constructor starts the link, so every test
 * begins with the event and command reads already registered. The fake's responder decides which
 * replies come back, in what order and after what delay. Its counts of reports and requests are
 * the main evidence for how many attempts a transaction made.
 */
#include "FakeKorvid.h"

#include "device/DeviceLink.h"
#include "device/Signing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <condition_variable>
#include <functional>
#include <numeric>
#include <thread>
#include <utility>

using namespace std::chrono_literals;
using Report = FakeKorvid::Report;

namespace {

// Collects what the link hands to its sink. The mutex keeps the two handlers apart if they are
// called at once. The tests read the vectors only after WaitIdle and after the sink is detached.
class RecordingSink : public LinkEventSink {
public:
    void OnKeyboardEvent(uint16_t code) override
    {
        std::lock_guard lock(mutex);
        events.push_back(code);
    }
    void OnPresenceChange(int count) override
    {
        std::lock_guard lock(mutex);
        presence.push_back(count);
    }
    std::mutex mutex;
    std::vector<uint16_t> events;
    std::vector<int> presence;
};

class DeviceLinkTest : public testing::Test {
protected:
    // The program's own waits: a loaded machine (sanitizers, parallel tests) must not turn a slow reply
    // into a retry.
    explicit DeviceLinkTest(LinkTimings timings = {}) : link(fake.Api(), timings)
    {
        // StartLink registers the CONS and CTRL reads. The test at 303 depends on these two
        // requests.
        EXPECT_TRUE(link.StartLink().Ok());
    }

    // Returns the kTransact status from Transact, which sets received to the number of reply bytes
    // copied into reply.
    int Send(std::span<const uint8_t> request, std::span<uint8_t> reply, int& received)
    {
        return link.Transact(request, reply, received);
    }

    // Declared before link so that it is constructed first; link's initialiser calls fake.Api().
    // Members are destroyed in reverse order, so link is destroyed before the fake.
    FakeKorvid fake;
    DeviceLink link;
};

// Builds a request whose check word is the little-endian sum of bytes 3 to 63. Byte 7 stays 0. For
// example, RequestWith(5, 56, 0x10, 0xAB) sums 5 + 56 + 0x10 + 56 * 0xAB = 9653 = 0x25B5, so r[1]
// = 0xB5 and r[2] = 0x25.
Report RequestWith(uint8_t command, uint8_t length, uint16_t address, uint8_t fill = 0)
{
    Report r{};
    r[0] = 4;
    r[3] = command;
    r[4] = length;
    r[5] = static_cast<uint8_t>(address);
    r[6] = static_cast<uint8_t>(address >> 8);
    std::fill(r.begin() + 8, r.end(), fill);
    const unsigned sum = std::accumulate(r.begin() + 3, r.end(), 0u);
    r[1] = static_cast<uint8_t>(sum);
    r[2] = static_cast<uint8_t>(sum >> 8);
    return r;
}

}  // namespace

TEST(SigningSumTest, AddsTableValuesToTheSeedAndWraps)
{
    // kSigningTable[0x00] = 0x72, [0x01] = 0x04, [0xFF] = 0xAB, written out by hand.
    const uint8_t bytes[] = {0x00, 0x01, 0xFF};
    EXPECT_EQ(SigningSum(5, bytes), 5u + 0x72 + 0x04 + 0xAB);
    // The sum wraps at 32 bits: 0xFFFFFFFF + 0x72 = 0x1'00000071, which leaves 0x71.
    EXPECT_EQ(SigningSum(0xFFFFFFFFu, std::span(bytes, 1)), 0x71u);
    EXPECT_EQ(SigningSum(7, {}), 7u);
}

TEST(SigningSumTest, RequestSumChainsUnitCallbackCodeAndData)
{
    const KorvidUnitId unit{{0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    // Unit: table[1] + 15 * table[0]; no callback: 4 * table[0]; code 'LED' = 44 45 4C 00 (LSB first);
    // data 05 02.  table[0x44]=0x96 [0x45]=0x68 [0x4C]=0x93 [0x05]=0x05 [0x02]=0xD8
    const uint8_t data[] = {0x05, 0x02};
    // The terms follow the order of SignRequest's arguments: unit bytes, then callback bytes, then
    // code bytes, then data bytes.
    const uint32_t expected = 0x04 + 15 * 0x72 + 4 * 0x72 + 0x96 + 0x68 + 0x93 + 0x72 + 0x05 + 0xD8;
    EXPECT_EQ(SignRequest(unit, nullptr, kKorvidCodeLed, data), expected);
}

// With no keyboard, received is reset from 7 to 0 and nothing reaches the fake.
TEST_F(DeviceLinkTest, NoKeyboardReturnsZeroAndSendsNothing)
{
    fake.SetDeviceCount(0);
    Report reply{};
    int received = 7;
    EXPECT_EQ(Send(RequestWith(1, 0, 0), reply, received), kTransactNoKeyboard);
    EXPECT_EQ(received, 0);
    EXPECT_TRUE(fake.Reports().empty());
}

// The link neither pads the check bytes nor fixes them up. The short request goes out with its own
// zero bytes 1 and 2, exactly as given, plus zeros to 64 bytes. Only the first 64 of the 70 long
// bytes are sent.
TEST_F(DeviceLinkTest, ShortRequestIsZeroPaddedAndLongOneCut)
{
    std::vector<uint8_t> shortRequest{4, 0, 0, 3, 44};
    std::vector<uint8_t> longRequest(70, 0x5A);
    longRequest[3] = 5;
    Report reply{};
    int received = 0;
    ASSERT_EQ(Send(shortRequest, reply, received), kTransactOk);
    ASSERT_EQ(Send(longRequest, reply, received), kTransactOk);

    const auto reports = fake.Reports();
    ASSERT_EQ(reports.size(), 2u);
    Report paddedExpected{};
    std::copy(shortRequest.begin(), shortRequest.end(), paddedExpected.begin());
    EXPECT_EQ(reports[0], paddedExpected);
    EXPECT_TRUE(std::equal(reports[1].begin(), reports[1].end(), longRequest.begin()));
    // Every report travels with the sum over the command channel, two zero words and its 64 bytes.
    EXPECT_EQ(fake.Requests().back().sum, SignRequest(kCommandUnitId, nullptr, 0, reports[1]));
}

// The echo is 64 bytes, but received is capped at the 10 bytes of room and only the first 10 are
// copied.
TEST_F(DeviceLinkTest, ReplyLongerThanTheRoomIsCut)
{
    const Report request = RequestWith(5, 56, 0x10, 0xAB);
    std::array<uint8_t, 10> reply{};
    int received = 0;
    ASSERT_EQ(Send(request, reply, received), kTransactOk);
    EXPECT_EQ(received, 10);
    EXPECT_TRUE(std::equal(reply.begin(), reply.end(), request.begin()));
}

// The first reply carries code 4 for request code 3, so the link sends again. The second, plain
// echo is accepted, which makes two reports.
TEST_F(DeviceLinkTest, ReplyWithAnotherCommandCodeSendsTheRequestAgain)
{
    int calls = 0;
    fake.SetResponder([&calls](const Report& request) {
        FakeKorvid::Reply reply = FakeKorvid::Echo(request);
        if (calls++ == 0)
            reply.bytes[3] = static_cast<uint8_t>(request[3] + 1);
        return std::vector{reply};
    });
    Report reply{};
    int received = 0;
    EXPECT_EQ(Send(RequestWith(3, 44, 0), reply, received), kTransactOk);
    EXPECT_EQ(reply[3], 3);
    EXPECT_EQ(fake.Reports().size(), 2u);
}

TEST_F(DeviceLinkTest, RepliesThatAreNotTheRequestsOwnAreAskedForAgain)
{
    const struct {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> spoil;
        bool asIs;
    } cases[] = {
        {"cut short", [](std::vector<uint8_t>& bytes) { bytes.resize(63); }, false},
        {"a check sum that does not add up", [](std::vector<uint8_t>&) {}, true},
        {"another command code", [](std::vector<uint8_t>& bytes) { ++bytes[3]; }, false},
        {"another length", [](std::vector<uint8_t>& bytes) { ++bytes[4]; }, false},
        {"another address", [](std::vector<uint8_t>& bytes) { ++bytes[6]; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fake's report list grows across the loop's cases, so each case counts from its own
        // starting point.
        const std::size_t before = fake.Reports().size();
        bool spoilt = false;
        fake.SetResponder([&](const Report& request) {
            FakeKorvid::Reply reply = FakeKorvid::Echo(request);
            // The exchange returns false only on the first call, so only one reply per case is
            // spoilt.
            if (!std::exchange(spoilt, true)) {
                std::fill(reply.bytes.begin() + 8, reply.bytes.end(), 0xBB);
                c.spoil(reply.bytes);
                reply.asIs = c.asIs;  // the request's check sum no longer fits the bytes
            }
            return std::vector{reply};
        });
        const Report request = RequestWith(9, 56, 0x38, 0x22);
        Report reply{};
        int received = 0;
        ASSERT_EQ(Send(request, reply, received), kTransactOk);
        EXPECT_EQ(received, 64);
        // Bytes 0 to 2, the report id and check word, are left out of the comparison.
        EXPECT_TRUE(std::equal(reply.begin() + 3, reply.end(), request.begin() + 3)) << "the second reply, whole";
        EXPECT_EQ(fake.Reports().size() - before, 2u);
    }
}

// Three reports end in kTransactNoReply with received 0, so a transaction makes at most three
// attempts when every reply is damaged.
TEST_F(DeviceLinkTest, AReplyDamagedOnEveryAttemptIsNoReply)
{
    fake.SetResponder([](const Report& request) {
        FakeKorvid::Reply reply = FakeKorvid::Echo(request);
        reply.bytes[20] ^= 0x01;  // one bit changed on the way
        reply.asIs = true;
        return std::vector{reply};
    });
    Report reply{};
    int received = 0;
    EXPECT_EQ(Send(RequestWith(3, 44, 0), reply, received), kTransactNoReply);
    EXPECT_EQ(received, 0);
    EXPECT_EQ(fake.Reports().size(), 3u);
}

// Byte 7 carries the status. With 0xFF or 0xFE on all three attempts, the transaction still
// reports kTransactOk and hands back the last reply, status included.
TEST_F(DeviceLinkTest, ErrorStatusOnEveryAttemptReturnsTheLastReplyAfterThreeReports)
{
    for (const uint8_t status : {uint8_t{0xFF}, uint8_t{0xFE}}) {
        SCOPED_TRACE(status);
        const std::size_t before = fake.Reports().size();
        fake.SetResponder([status](const Report& request) { return std::vector{FakeKorvid::Echo(request, status)}; });
        Report reply{};
        int received = 0;
        EXPECT_EQ(Send(RequestWith(6, 4, 0), reply, received), kTransactOk);
        EXPECT_EQ(reply[7], status);
        EXPECT_EQ(received, 64);
        EXPECT_EQ(fake.Reports().size() - before, 3u);
    }
}

// A zero status on the second attempt ends the retries at two reports.
TEST_F(DeviceLinkTest, ErrorStatusThenSuccessStopsRetrying)
{
    int calls = 0;
    fake.SetResponder(
        [&calls](const Report& request) { return std::vector{FakeKorvid::Echo(request, calls++ == 0 ? 0xFF : 0x00)}; });
    Report reply{};
    int received = 0;
    EXPECT_EQ(Send(RequestWith(6, 4, 0), reply, received), kTransactOk);
    EXPECT_EQ(reply[7], 0);
    EXPECT_EQ(fake.Reports().size(), 2u);
}

TEST_F(DeviceLinkTest, SilenceGivesNoReplyAfterExactlyThreeReports)
{
    fake.SetResponder([](const Report&) { return std::vector<FakeKorvid::Reply>{}; });
    Report reply{};
    int received = 0;
    EXPECT_EQ(Send(RequestWith(1, 0, 0), reply, received), kTransactNoReply);
    EXPECT_EQ(received, 0);
    EXPECT_EQ(fake.Reports().size(), 3u);
}

// A refused write is reported as kTransactRefused by Transact, and PostReport returns 0 for the
// same request.
TEST_F(DeviceLinkTest, RefusedWriteGivesMinusOne)
{
    fake.SetRefuseWrites(true);
    Report reply{};
    int received = 0;
    EXPECT_EQ(Send(RequestWith(1, 0, 0), reply, received), kTransactRefused);
    EXPECT_EQ(link.PostReport(RequestWith(1, 0, 0)), 0);
}

// The stray reply uses the same command, length and address as the request, and differs only in
// its data (0x11 against 0x22). WaitIdle makes sure the stray has reached the link before the
// transaction starts.
TEST_F(DeviceLinkTest, UnrequestedReplyIsDroppedAndTheNextTransactionGetsItsOwn)
{
    const Report stray = RequestWith(3, 44, 0, 0x11);
    fake.Deliver(std::vector<uint8_t>(stray.begin(), stray.end()));
    fake.WaitIdle();
    const Report request = RequestWith(3, 44, 0, 0x22);
    Report reply{};
    int received = 0;
    ASSERT_EQ(Send(request, reply, received), kTransactOk);
    EXPECT_EQ(reply, request);
}

TEST_F(DeviceLinkTest, LateReplyOfAnEarlierChunkIsNotTakenByTheNextChunk)
{
    // While chunk two waits, the keyboard's late answer to chunk one (same command, other address)
    // arrives first; chunk two must still get its own data.
    const Report first = RequestWith(15, 56, 512, 0x11);
    const Report second = RequestWith(15, 56, 568, 0x22);
    // The stale reply (address 512) comes at once, and the real echo (568 = 512 + 56, the next
    // 56-byte chunk) comes 20 ms later. Only one report is counted, so the link keeps waiting
    // instead of sending again.
    fake.SetResponder([&first](const Report& request) {
        return std::vector{FakeKorvid::Reply{std::vector<uint8_t>(first.begin(), first.end()), 0ms},
                           FakeKorvid::Echo(request, 0, 20ms)};
    });
    Report reply{};
    int received = 0;
    ASSERT_EQ(Send(second, reply, received), kTransactOk);
    EXPECT_EQ(reply, second);
    EXPECT_EQ(fake.Reports().size(), 1u);
}

// The serialisation of whole transactions alone keeps two callers apart.
TEST_F(DeviceLinkTest, TwoThreadsTransactingAtOnceEachGetTheirOwnReplies)
{
    // At each i, both threads send the same command, length and address, so only the fills 0xAA
    // and 0xBB tell their replies apart. Exactly 80 reports means no transaction needed a retry.
    fake.SetResponder([](const Report& request) { return std::vector{FakeKorvid::Echo(request, 0, 1ms)}; });
    std::atomic<int> mismatches{0};
    std::atomic<int> failures{0};
    std::barrier start(2);  // both threads begin each transaction at the same moment
    const auto worker = [&](uint8_t fill) {
        for (int i = 0; i < 40; ++i) {
            start.arrive_and_wait();
            const Report request = RequestWith(5, 56, static_cast<uint16_t>(i), fill);
            Report reply{};
            int received = 0;
            if (Send(request, reply, received) != kTransactOk)
                ++failures;
            else if (reply != request)
                ++mismatches;
        }
    };
    std::thread a(worker, 0xAA);
    std::thread b(worker, 0xBB);
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_EQ(fake.Reports().size(), 80u);
}

TEST_F(DeviceLinkTest, StartLinkRegistersEventsThenRepliesWithSignedRequests)
{
    // These are the requests made by the fixture's StartLink. CONS goes on the event unit with a
    // callback, and CTRL goes on the command unit.
    const auto requests = fake.Requests();  // the fixture started the link
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].code, kKorvidCodeCons);
    EXPECT_EQ(requests[1].code, kKorvidCodeCtrl);
    ASSERT_NE(requests[0].callback, nullptr);
    EXPECT_EQ(requests[0].sum, SignRequest(kEventUnitId, requests[0].callback, kKorvidCodeCons));
    EXPECT_EQ(requests[1].sum, SignRequest(kCommandUnitId, requests[1].callback, kKorvidCodeCtrl));
}

TEST_F(DeviceLinkTest, StartLinkNamesTheStandingReadTheLibraryRefused)
{
    const struct {
        uint32_t code;
        const char* named;
        uint32_t lastAsked;  // a refused 'CONS' read ends the start before 'CTRL' is asked for
    } cases[] = {
        {kKorvidCodeCons, "CONS", kKorvidCodeCons},
        {kKorvidCodeCtrl, "CTRL", kKorvidCodeCtrl},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        fake.SetRefusedRead(c.code);
        const LinkStart started = link.StartLink();
        EXPECT_FALSE(started.Ok());
        EXPECT_EQ(started.refusedCode, c.code);
        EXPECT_TRUE(started.Describe().contains(QLatin1String(c.named))) << started.Describe().toStdString();
        EXPECT_EQ(fake.Requests().back().code, c.lastAsked);
    }
    fake.SetRefusedRead(0);
    EXPECT_TRUE(link.StartLink().Ok());
}

TEST_F(DeviceLinkTest, StatusBytesCarryTheBankFlag)
{
    link.WriteStatus();
    // The bank flag shows up as the low bit of the second status byte: 0x02 when clear, 0x03 when
    // set.
    EXPECT_EQ(fake.LastStatusBytes(), (std::array<uint8_t, 2>{0x05, 0x02}));
    link.SetBankFlag(true);
    link.WriteStatus();
    EXPECT_EQ(fake.LastStatusBytes(), (std::array<uint8_t, 2>{0x05, 0x03}));
    // Clearing the flag sends nothing. The last request is still the 05 03 write, which is why the
    // sum is checked against those bytes.
    link.SetBankFlag(false);
    EXPECT_FALSE(link.BankFlag());
    const auto last = fake.Requests().back();
    const std::array<uint8_t, 2> sent{0x05, 0x03};
    EXPECT_EQ(last.sum, SignRequest(kStatusUnitId, last.callback, kKorvidCodeLed, sent));
}

// The sink is detached before the vectors are read, so no later event can change them.
TEST_F(DeviceLinkTest, CallbackHandsEventsAndPresenceChangesToTheSink)
{
    RecordingSink sink;
    link.SetEventSink(&sink);
    fake.RaiseKeyboardEvent(0x02FF);
    fake.RaiseStatusChange(0);
    fake.RaiseStatusChange(1);
    fake.WaitIdle();
    link.SetEventSink(nullptr);
    EXPECT_EQ(sink.events, std::vector<uint16_t>{0x02FF});
    EXPECT_EQ(sink.presence, (std::vector<int>{0, 1}));
}
