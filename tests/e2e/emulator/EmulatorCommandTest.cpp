// The emulated firmware's side of the command set, seen through libKorvid.so: what each command answers
// and what it leaves in the keyboard's memory, its refusals, the faults a test can ask for, and the
// library's refusal of requests signed wrongly.
#include "EmulatorFixture.h"

namespace emutest {
namespace {

std::string Zeros(int bytes)
{
    // Two hex characters per byte, so Zeros(13) is 26 '0' characters.
    return std::string(static_cast<std::size_t>(bytes) * 2, '0');
}

std::string ReplyPayload(const Report& reply, std::size_t length)
{
    // The payload starts at byte 8, after the header whose byte 7 is the status.
    return Hex(reply.data() + 8, length);
}

bool CheckSumValid(Report reply)
{
    // Reseals a copy and compares it: the sum is valid when sealing changes nothing.
    const Report sent = reply;
    SealReport(reply);
    return reply == sent;
}

struct CommandCase {
    const char* name;
    uint8_t command;
    uint8_t length;
    uint16_t address;
    std::string payload;
    std::string replyPayload;  // the start of the reply's payload; empty: not checked
    struct Stored {
        const char* field = nullptr;  // where the command leaves its bytes in the dump
        // -1 where the dump field is a single value, as for config_block and macro_buffer.
        // Otherwise it is the array entry, such as a profile.
        int index = -1;
        int offset = 0;
        std::string bytes;
    } stored;
};

TEST_F(EmulatorTest, EachCommandAnswersAndKeepsWhatItWrites)
{
    // 44 bytes in all: 8 + 2 + 1 + 1 + 18 + 1 + 13 zero bytes.
    const std::string configBlock = "545839304b420102"
                                    "0501"
                                    "00"
                                    "80"
                                    "0102030405060708090a0b0c0d0e0f101112"
                                    "14" +
                                    Zeros(13);
    const std::string factoryLighting = "0104020000ffffff";
    // Addresses: lighting records are 42 bytes apart, so record 2 is at 84 and profile 1's byte 5
    // is at 47. Key tables and per-key colours are 512 bytes per profile, so Fn's 3 bytes at key
    // 116 of profile 2 are at 1024 + 348. The config write sends "9999" and "01" where the stored
    // block keeps "0501" and "80", and only the profile byte becomes 02.
    const CommandCase cases[] = {
        {"begin", 1, 0, 0, "", "", {}},
        {"end", 2, 0, 0, "", "", {}},
        {"no-name 11", 11, 0, 0, "", "", {}},
        {"no-name 12", 12, 0, 0, "", "", {}},
        {"test", 13, 0, 0, "", "", {}},
        {"no-name 14", 14, 0, 0, "", "", {}},
        {"config block read: firmware, profile, macro units, modes", 3, 44, 0, "", configBlock, {}},
        // The host writes all 44 bytes back; only the active profile may change.
        {"config block write changes only the active profile",
         4,
         44,
         0,
         Zeros(8) +
             "9999"
             "02"
             "01" +
             Zeros(32),
         "",
         {"config_block", -1, 0,
          "545839304b420102"
          "0501"
          "02"
          "80"}},
        {"lighting read of record 2, 56 bytes at 84", 5, 56, 84, "", factoryLighting + Zeros(48), {}},
        {"lighting write of profile 1's colour", 6, 3, 42 + 5, "102030", "", {"lighting", 1, 5, "102030"}},
        {"default key table, first chunk", 7, 56, 0, "", "020229" + Zeros(3) + "02023a02023b", {}},
        {"default key table, last chunk of 8", 7, 8, 504, "", Zeros(8), {}},
        {"key table write of profile 1, second chunk",
         8,
         4,
         512 + 56,
         "01020304",
         "",
         {"key_tables", 1, 56, "01020304"}},
        {"key table read of profile 2, a factory copy", 15, 6, 1024, "", "020229" + Zeros(3), {}},
        {"macro memory reads erased", 9, 4, 0, "", "ffffffff", {}},
        {"macro memory write", 10, 4, 100, "11223344", "", {"macro_buffer", -1, 100, "11223344"}},
        {"per-key colour write of Fn in profile 2",
         17,
         3,
         1024 + 116 * 3,
         "a1b2c3",
         "",
         {"key_colours", 2, 348, "a1b2c3"}},
        {"per-key colours read", 16, 3, 0, "", "000000", {}},
    };
    // The rows run in order against one emulator, so the final checks see the active profile the
    // config row set.
    for (const CommandCase& row : cases) {
        SCOPED_TRACE(row.name);
        const Report request = MakeReport(row.command, row.length, row.address, row.payload);
        const std::optional<Report> reply = client.Transact(request);
        ASSERT_TRUE(reply);
        // Every reply has report id 4, whatever the command.
        EXPECT_EQ((*reply)[0], 4);
        EXPECT_EQ(Hex(reply->data() + 3, 4), Hex(request.data() + 3, 4)) << "bytes 3-6 repeat the request";
        EXPECT_EQ((*reply)[7], 0) << "status";
        EXPECT_TRUE(CheckSumValid(*reply));
        if (!row.replyPayload.empty()) {
            EXPECT_EQ(ReplyPayload(*reply, row.replyPayload.size() / 2), row.replyPayload);
        }
        if (row.stored.field != nullptr) {
            const int length = static_cast<int>(row.stored.bytes.size() / 2);
            EXPECT_EQ(DumpBytes(emulator.Dump(), row.stored.field, row.stored.index, row.stored.offset, length),
                      row.stored.bytes);
        }
    }
    const QJsonObject dump = emulator.Dump();
    // The config-block row set profile 2, and no later row changed it.
    EXPECT_EQ(dump.value("active_profile").toInt(), 2);
    // One report per row: the count shows that none was sent twice or lost.
    EXPECT_EQ(dump.value("reports").toInt(), static_cast<int>(std::size(cases)));
}

struct RefusalCase {
    const char* name;
    Report request;
    uint8_t status;
};

Report WithByte(Report report, std::size_t at, uint8_t value, bool reseal)
{
    report[at] = value;
    // Without resealing, the check sum no longer matches the changed byte, as the check-sum row
    // needs.
    if (reseal)
        SealReport(report);
    return report;
}

TEST_F(EmulatorTest, MalformedAndOutOfRangeReportsAreRefusedAndChangeNothing)
{
    const Report writeLighting = MakeReport(6, 2, 0, "abcd");
    std::string profile3 = Zeros(44);
    // Character 20 is byte 10, the active-profile byte of the config block, here set to 3.
    profile3.replace(20, 2, "03");
    // Status 0xFE for a bad report id or check sum, and 0xFF for a well-framed request outside
    // memory or the command set. For example, profile 3 at 1536 is past three profiles of 512
    // bytes, 504 + 16 = 520 crosses into the next profile, and macro memory ends at 128 * 128 =
    // 16384.
    const RefusalCase cases[] = {
        {"report id 5", WithByte(writeLighting, 0, 5, true), 0xFE},
        {"check sum off by one", WithByte(writeLighting, 1, static_cast<uint8_t>(writeLighting[1] + 1), false), 0xFE},
        {"length 57", WithByte(writeLighting, 4, 57, true), 0xFF},
        {"key table of profile 3", MakeReport(8, 8, 3 * 512, "0102030405060708"), 0xFF},
        {"key table chunk crossing into the next profile", MakeReport(8, 16, 504, Zeros(16)), 0xFF},
        {"per-key colours of profile 3", MakeReport(17, 3, 3 * 512, "ffffff"), 0xFF},
        {"default key table past its end", MakeReport(7, 16, 504), 0xFF},
        {"lighting past its 256 bytes", MakeReport(6, 8, 250, Zeros(8)), 0xFF},
        {"macro memory past its end", MakeReport(10, 1, 128 * 128, "00"), 0xFF},
        {"config block write with profile 3", MakeReport(4, 44, 0, profile3), 0xFF},
        {"unknown command 0x30", MakeReport(0x30, 0, 0), 0xFF},
    };
    // Taken once: every row must leave the state unchanged, so one row that wrote something would
    // also fail each later row.
    const QJsonObject before = KeyboardState(emulator.Dump());
    for (const RefusalCase& row : cases) {
        SCOPED_TRACE(row.name);
        // hidraw sends a report under the id in its first byte: the hidraw library writes report 4 alone.
        if (row.request[0] != 4 && TestBackend() == KorvidBackend::Hidraw) {
            // The write of such a report is expected to return 0, and no reply is read for it.
            EXPECT_EQ(client.WriteOne(row.request), 0);
            EXPECT_EQ(KeyboardState(emulator.Dump()), before);
            continue;
        }
        const std::optional<Report> reply = client.Transact(row.request);
        ASSERT_TRUE(reply);
        EXPECT_EQ((*reply)[7], row.status);
        // A refusal repeats the request's command code in byte 3.
        EXPECT_EQ((*reply)[3], row.request[3]);
        EXPECT_EQ(KeyboardState(emulator.Dump()), before);
    }
}

struct FaultCase {
    const char* name;
    QStringList control;
    int32_t writeResult;
    bool replied;
    bool sameCode;
    uint8_t status;
    bool written;  // the command took effect
};

TEST_F(EmulatorTest, FaultsShapeTheNextReportsOnly)
{
    // A hidraw write cannot fail once it is made: there the refused report is left unanswered.
    const int32_t refusedWrite = TestBackend() == KorvidBackend::Hidraw ? 1 : 0;
    const FaultCase cases[] = {
        {"status-ff", {"fault", "status-ff"}, 1, true, true, 0xFF, false},
        {"status-fe", {"fault", "status-fe"}, 1, true, true, 0xFE, false},
        {"drop loses the reply, not the command", {"fault", "drop"}, 1, false, true, 0, true},
        {"wrong-code", {"fault", "wrong-code"}, 1, true, false, 0, true},
        {"refuse fails the write call", {"fault", "refuse"}, refusedWrite, false, true, 0, false},
    };
    // A config-block read. Where its reply falls tells whether the faulty report got a reply of
    // its own.
    const Report probe = MakeReport(3, 44, 0);
    // Incremented for each row, so each row writes a new byte to offset 20 of lighting record 0.
    // The last check then tells whether this row's write took effect.
    uint8_t marker = 0x40;
    for (const FaultCase& row : cases) {
        SCOPED_TRACE(row.name);
        ++marker;
        ASSERT_EQ(emulator.Control(row.control).exitCode, 0);
        const Report write = MakeReport(6, 1, 20, Hex(&marker, 1));
        ASSERT_EQ(client.WriteOne(write), row.writeResult);
        // The probe's reply is the next one only when the faulty report got none.
        ASSERT_EQ(client.WriteOne(probe), 1);
        const std::optional<Notice> first = client.Received().NextReply();
        ASSERT_TRUE(first);
        if (row.replied) {
            // wrong-code answers with a command code in byte 3 different from the request's.
            EXPECT_EQ(first->bytes[3] == write[3], row.sameCode);
            EXPECT_EQ(first->bytes[7], row.status);
            const std::optional<Notice> second = client.Received().NextReply();
            ASSERT_TRUE(second);
            EXPECT_EQ(second->bytes[3], 3);
            EXPECT_EQ(second->bytes[7], 0) << "the fault was used up";
        } else {
            EXPECT_EQ(first->bytes[3], 3);
            EXPECT_EQ(first->bytes[7], 0);
        }
        EXPECT_EQ(DumpBytes(emulator.Dump(), "lighting", 0, 20, 1) == Hex(&marker, 1), row.written);
    }
}

TEST_F(EmulatorTest, FaultCountCoversThatManyReports)
{
    ASSERT_EQ(emulator.Control({"fault", "status-fe", "2"}).exitCode, 0);
    const Report begin = MakeReport(1, 0, 0);
    // A count of 2 covers two reports: two replies with 0xFE, then the third is back to status 0.
    const uint8_t expected[] = {0xFE, 0xFE, 0x00};
    for (const uint8_t status : expected) {
        const std::optional<Report> reply = client.Transact(begin);
        ASSERT_TRUE(reply);
        EXPECT_EQ((*reply)[7], status);
    }
}

TEST_F(EmulatorTest, WronglySignedRequestsAreRefusedBeforeTheKeyboard)
{
    const Report report = MakeReport(6, 1, 0, "77");
    // The sum for the exact arguments of a good call. Each row below breaks one part of what it
    // signs.
    const uint32_t good = SigningSum(kCommandUnitId, nullptr, 0, report.data(), 64);
    const KorvidCallback callback = client.Callback();
    struct Case {
        const char* name;
        int32_t result;
    };
    // Each call runs while the array is built, before any check. Every one must return 0 and reach
    // no keyboard.
    const Case cases[] = {
        {"sum off by one", client.writeOne(&kCommandUnitId, nullptr, 0, report.data(), 64, good + 1, nullptr)},
        {"event channel's UnitId",
         client.writeOne(&kEventUnitId, nullptr, 0, report.data(), 64,
                         SigningSum(kEventUnitId, nullptr, 0, report.data(), 64), nullptr)},
        {"length 63", client.writeOne(&kCommandUnitId, nullptr, 0, report.data(), 63,
                                      SigningSum(kCommandUnitId, nullptr, 0, report.data(), 63), nullptr)},
        {"callback passed but not signed", client.writeOne(&kCommandUnitId, callback, 0, report.data(), 64, good,
                                                           nullptr)},
        {"device count with a wrong sum",
         client.getDeviceCount(&kCommandUnitId, nullptr, 0, SigningSum(kCommandUnitId, nullptr, 0, nullptr, 0) + 1,
                               nullptr)},
        {"status write with a wrong sum", [&] {
             const uint8_t bytes[2] = {1, 2};
             uint32_t handle = 0;
             // The sum covers 1 byte while 2 bytes are passed.
             return client.statusWrite(&kStatusUnitId, callback, kKorvidCodeLed, bytes, 2,
                                       SigningSum(kStatusUnitId, callback, kKorvidCodeLed, bytes, 1), &handle);
         }()},
        {"standing read with the code left out of the sum", [&] {
             uint32_t handle = 0;
             // Signed with code 0, although kKorvidCodeCtrl is passed.
             return client.asyncRead(&kCommandUnitId, callback, kKorvidCodeCtrl,
                                     SigningSum(kCommandUnitId, callback, 0, nullptr, 0), &handle);
         }()},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.result, 0);
    }
    const QJsonObject dump = emulator.Dump();
    // No report reached the emulator, and the status bytes kept their starting value.
    EXPECT_EQ(dump.value("reports").toInt(), 0);
    EXPECT_EQ(dump.value("status_bytes").toString(), "0000");
    EXPECT_EQ(client.WriteOne(report), 1) << "the same report signed rightly goes through";
}

TEST_F(EmulatorTest, RequestHandlesAreFreshAndDeletable)
{
    const KorvidCallback callback = client.Callback();
    // One sum serves both calls, because their arguments are identical; only the handles must
    // differ.
    const uint32_t sum = SigningSum(kEventUnitId, callback, kKorvidCodeCons, nullptr, 0);
    uint32_t first = 0;
    uint32_t second = 0;
    ASSERT_EQ(client.asyncRead(&kEventUnitId, callback, kKorvidCodeCons, sum, &first), 1);
    ASSERT_EQ(client.asyncRead(&kEventUnitId, callback, kKorvidCodeCons, sum, &second), 1);
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(client.deleteRequest(first), 1);
    EXPECT_EQ(client.deleteRequest(first), 0) << "already gone";
    // A handle of 0 is refused like one already deleted.
    EXPECT_EQ(client.deleteRequest(0), 0);
}

}  // namespace
}  // namespace emutest
