// The library's link to the keyboard: presence and its status changes, boot mode, keyboard events,
// status writes, several libraries at once, an emulator restart with its memory kept, and unloading.
#include "EmulatorFixture.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <dlfcn.h>

namespace emutest {
namespace {

// Report id 4 with bytes 3 and 4 set to 0xEE. Unlike MakeReport, it writes nothing into bytes 1
// and 2.
Report UpdateRequest()
{
    Report report{};
    report[0] = 4;
    report[3] = 0xEE;
    report[4] = 0xEE;
    return report;
}

// steps and counts are parallel arrays, so counts[i] is the expected presence after steps[i].
TEST_F(EmulatorTest, PlugAndUnplugAreStatusChangesWithTheCount)
{
    EXPECT_EQ(client.DeviceCount(), 1) << "right as soon as Init returns";
    const QStringList steps[] = {{"unplug"}, {"unplug"}, {"plug"}, {"plug"}, {"unplug"}};
    const uint32_t counts[] = {0, 0, 1, 1, 0};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].join(' ').toStdString() + " #" + std::to_string(i));
        ASSERT_EQ(emulator.Control(steps[i]).exitCode, 0);
        EXPECT_EQ(emulator.Dump().value("connected").toBool(), counts[i] == 1);
    }
    // A repeated plug or unplug changes nothing, so exactly three changes arrive, in order; none came
    // for the state found at registration.
    for (const uint32_t expected : {0u, 1u, 0u}) {
        // Five steps give only three changes: the second unplug and second plug repeat the state
        // and send nothing.
        const std::optional<Notice> status = client.Received().NextStatus();
        ASSERT_TRUE(status);
        EXPECT_EQ(status->value, expected);
    }
    EXPECT_EQ(client.DeviceCount(), 0);
    // WriteOne returning 0, and the emulator's report counter staying 0, show that the report
    // never left the library.
    EXPECT_EQ(client.WriteOne(MakeReport(1, 0, 0)), 0) << "no keyboard, no report";
    EXPECT_EQ(emulator.Dump().value("reports").toInt(), 0);
}

// Nothing is taken down in order: the connection or the nodes just hang up (on hidraw the nodes even stay
// in the device folder, pointing nowhere). The library counts no keyboard, and finds the next one.
TEST_F(EmulatorTest, AnEmulatorThatDiesIsADisconnect)
{
    // Kill gives no orderly shutdown, yet the library must report status 0 and then find the
    // restarted emulator, which sends status 1.
    emulator.Kill();
    std::optional<Notice> status = client.Received().NextStatus();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->value, 0u);
    EXPECT_EQ(client.DeviceCount(), 0);
    EXPECT_EQ(client.WriteOne(MakeReport(1, 0, 0)), 0);

    ASSERT_TRUE(emulator.Start());
    status = client.Received().NextStatus();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->value, 1u);
    ASSERT_TRUE(client.Transact(MakeReport(1, 0, 0)));
}

TEST_F(EmulatorTest, UpdateRequestSendsTheKeyboardToBootModeUntilPlugged)
{
    // WriteOne returns 1 because the request is accepted; the keyboard then leaves the bus, so
    // status 0 follows.
    EXPECT_EQ(client.WriteOne(UpdateRequest()), 1);
    const std::optional<Notice> gone = client.Received().NextStatus();
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->value, 0u);
    EXPECT_EQ(client.DeviceCount(), 0);
    QJsonObject dump = emulator.Dump();
    EXPECT_TRUE(dump.value("boot_mode").toBool());
    EXPECT_FALSE(dump.value("connected").toBool());

    // A plug is what takes the keyboard out of boot mode.
    ASSERT_EQ(emulator.Control({"plug"}).exitCode, 0);
    const std::optional<Notice> back = client.Received().NextStatus();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->value, 1u);
    dump = emulator.Dump();
    EXPECT_FALSE(dump.value("boot_mode").toBool());
    EXPECT_TRUE(dump.value("connected").toBool());
    // The update request is never answered: the next reply is the begin's.
    const std::optional<Report> reply = client.Transact(MakeReport(1, 0, 0));
    ASSERT_TRUE(reply);
    // Byte 3 of a reply echoes the request's command, which MakeReport put at byte 3, so 1
    // identifies the reply to this report.
    EXPECT_EQ((*reply)[3], 1);
}

// A flash in boot mode sets the firmware version and plugs the keyboard back in.
TEST_F(EmulatorTest, FlashInBootModeSetsTheVersionAndPlugsTheKeyboardBack)
{
    EXPECT_EQ(client.WriteOne(UpdateRequest()), 1);
    const std::optional<Notice> gone = client.Received().NextStatus();
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->value, 0u);

    ASSERT_EQ(emulator.Control({"flash", "0x0106"}).exitCode, 0);
    const std::optional<Notice> back = client.Received().NextStatus();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->value, 1u);
    const QJsonObject dump = emulator.Dump();
    EXPECT_EQ(dump.value("firmware").toInt(), 0x0106);
    EXPECT_FALSE(dump.value("boot_mode").toBool());
    EXPECT_TRUE(dump.value("connected").toBool());
    // The version is the one the configuration block reports, little end first at byte 8.
    EXPECT_EQ(DumpBytes(dump, "config_block", -1, 8, 2), "0601");
    // Command 3 with length 44 reads the 44-byte config block, so config byte 8 lands at reply
    // byte 8 + 8 = 16.
    const std::optional<Report> reply = client.Transact(MakeReport(3, 44, 0));
    ASSERT_TRUE(reply) << "the keyboard answers again";
    EXPECT_EQ((*reply)[7], 0);
    EXPECT_EQ((*reply)[8 + 8], 0x06) << "the payload starts at byte 8";
    EXPECT_EQ((*reply)[8 + 9], 0x01);
}

// Both cases share one emulator, so the second case unplugs a keyboard the first case left on the
// bus.
TEST_F(EmulatorTest, FlashOutsideBootModeChangesNothing)
{
    struct Case {
        const char* name;
        QStringList before;
    };
    const Case cases[] = {
        {"on the bus", {}},
        {"unplugged", {"unplug"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        if (!row.before.isEmpty()) {
            ASSERT_EQ(emulator.Control(row.before).exitCode, 0);
        }
        // reports is dropped so that only keyboard memory and flags are compared.
        const QJsonObject before = KeyboardState(emulator.Dump());
        const EmulatorProcess::Result result = emulator.Control({"flash", "0x0106"});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err.count('\n'), 1) << result.err.toStdString();
        EXPECT_EQ(KeyboardState(emulator.Dump()), before);
        EXPECT_EQ(before.value("firmware").toInt(), 0x0105);
    }
}

TEST_F(EmulatorTest, KeyboardEventsArriveAsLittleEndianCodes)
{
    // toInt with base 0 accepts both the 0x prefix and plain decimal. For example, 6161 = 0x1811
    // arrives as bytes 11 18.
    for (const char* code : {"0x02FF", "0x0401", "0x1810", "6161"}) {
        SCOPED_TRACE(code);
        ASSERT_EQ(emulator.Control({"event", code}).exitCode, 0);
        const std::optional<Notice> event = client.Received().NextEvent();
        ASSERT_TRUE(event);
        ASSERT_EQ(event->bytes.size(), 2u);
        EXPECT_EQ(event->bytes[0] | (event->bytes[1] << 8), QString(code).toInt(nullptr, 0));
    }
    ASSERT_EQ(emulator.Control({"unplug"}).exitCode, 0);
    // Sending an event while unplugged is refused with exit 1.
    EXPECT_EQ(emulator.Control({"event", "0x0401"}).exitCode, 1) << "a keyboard off the bus sends nothing";
}

TEST_F(EmulatorTest, PokeChangesLightingWithoutAnEvent)
{
    // Profile 2, byte 1, takes 05. The factory record starts 01 04 02, so only the middle byte
    // changes.
    ASSERT_EQ(emulator.Control({"poke", "lighting", "2", "1", "05"}).exitCode, 0);
    EXPECT_EQ(DumpBytes(emulator.Dump(), "lighting", 2, 0, 3), "010502");
    ASSERT_EQ(emulator.Control({"event", "0x0401"}).exitCode, 0);
    const std::optional<Notice> event = client.Received().NextEvent();
    ASSERT_TRUE(event);
    // The poke queued no event, so the first event in the inbox is the one sent afterwards.
    EXPECT_EQ(event->bytes, Bytes("0104")) << "the first event is the one sent after the poke";
}

TEST_F(EmulatorTest, StatusWriteReachesTheKeyboard)
{
    EXPECT_EQ(client.WriteStatus(0x05, 0x03), 1);
    // The status bytes need not travel with the reports (hidraw has a node for each): wait for them.
    const QDeadlineTimer deadline(5000);
    // Polls the dump every 10 ms for up to 5 s.
    while (emulator.Dump().value("status_bytes").toString() != "0503" && !deadline.hasExpired())
        QThread::msleep(10);
    EXPECT_EQ(emulator.Dump().value("status_bytes").toString(), "0503");
}

TEST_F(EmulatorTest, ResetRestoresTheFactoryState)
{
    const QJsonObject factory = KeyboardState(emulator.Dump());
    ASSERT_TRUE(client.Transact(MakeReport(8, 2, 0, "0000")));
    ASSERT_TRUE(client.Transact(MakeReport(10, 1, 0, "00")));
    ASSERT_EQ(emulator.Control({"poke", "lighting", "0", "0", "07"}).exitCode, 0);
    // Guards against a vacuous pass: the writes and the poke must really have changed something
    // for reset to undo.
    ASSERT_NE(KeyboardState(emulator.Dump()), factory);
    ASSERT_EQ(emulator.Control({"reset"}).exitCode, 0);
    EXPECT_EQ(KeyboardState(emulator.Dump()), factory);
}

// Slots 0 and 1 have separate callbacks and inboxes. Slot 1 loads its own copy of the library, so
// these are two independent instances.
TEST(EmulatorLink, TwoLibrariesGetOnlyTheirOwnReplies)
{
    // A hidraw node hands every reader each input report, and the virtual one hands each report to one
    // reader only: replies kept apart per library are the socket's alone.
    if (TestBackend() == KorvidBackend::Hidraw)
        GTEST_SKIP() << "replies kept apart per library are the emulator socket's";
    EmulatorProcess emulator({"--latency-us", "2000"});
    ASSERT_TRUE(emulator.Start());
    KorvidClient first(0);
    KorvidClient second(1);
    ASSERT_TRUE(first.Open());
    ASSERT_TRUE(second.Open());

    // Interleaved writes; the latency keeps several replies in the queue at once.
    ASSERT_EQ(first.WriteOne(MakeReport(5, 1, 1)), 1);
    // Reply bytes from 3 on are the command, the length, the address low byte first, byte 7, then
    // the payload. For example, 07 03 0000 00 020229 is command 7 reading 3 bytes at address 0,
    // whose payload is Esc's descriptor.
    ASSERT_EQ(second.WriteOne(MakeReport(7, 3, 0)), 1);
    ASSERT_EQ(first.WriteOne(MakeReport(5, 1, 2)), 1);
    const std::optional<Notice> a = first.Received().NextReply();
    const std::optional<Notice> b = second.Received().NextReply();
    const std::optional<Notice> c = first.Received().NextReply();
    ASSERT_TRUE(a && b && c);
    // Factory lighting byte 1 is 04 and byte 2 is 02, so each reply's payload identifies which
    // request it answers.
    EXPECT_EQ(Hex(a->bytes.data() + 3, 6), "050101000004") << "brightness of record 0";
    EXPECT_EQ(Hex(b->bytes.data() + 3, 8), "0703000000020229") << "Esc in the default table";
    EXPECT_EQ(Hex(c->bytes.data() + 3, 6), "050102000002") << "speed of record 0";
    // Had the second library received the first one's replies, its next reply would be one of them.
    const std::optional<Report> own = second.Transact(MakeReport(13, 0, 0));
    ASSERT_TRUE(own);
    EXPECT_EQ((*own)[3], 13);

    ASSERT_EQ(emulator.Control({"event", "0x1811"}).exitCode, 0);
    for (KorvidClient* client : {&first, &second}) {
        const std::optional<Notice> event = client->Received().NextEvent();
        ASSERT_TRUE(event);
        // Unlike replies, each event is delivered to both instances.
        EXPECT_EQ(event->bytes, Bytes("1118")) << "events go to every library";
    }
}

TEST(EmulatorLink, RestartKeepsTheMemoryAndTheLibraryFollows)
{
    EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Start());
    KorvidClient client;
    ASSERT_TRUE(client.Open());
    // 10 zero bytes, then 01 at byte 10, then 33 zero bytes: 44 bytes, a whole config block.
    std::string config = std::string(20, '0') + "01" + std::string(66, '0');
    // Address 512 + 3 is byte 3 of profile 1's table, since each table holds 512 bytes; it is read
    // back after the restart.
    ASSERT_TRUE(client.Transact(MakeReport(8, 3, 512 + 3, "020205")));
    ASSERT_TRUE(client.Transact(MakeReport(6, 2, 84 + 1, "0305")));
    ASSERT_TRUE(client.Transact(MakeReport(10, 2, 16382, "0102")));
    ASSERT_TRUE(client.Transact(MakeReport(17, 3, 0, "ff8000")));
    ASSERT_TRUE(client.Transact(MakeReport(4, 44, 0, config)));
    const QJsonObject before = KeyboardState(emulator.Dump());

    // The restarted emulator below reads its memory back from what this run leaves in its state
    // file.
    emulator.Stop();
    std::optional<Notice> status = client.Received().NextStatus();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->value, 0u) << "a hang-up is a disconnect";
    EXPECT_EQ(client.DeviceCount(), 0);

    ASSERT_TRUE(emulator.Start());
    status = client.Received().NextStatus();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->value, 1u) << "the library notices the emulator starting";
    const QJsonObject after = emulator.Dump();
    // Memory is compared without reports, because the counter restarts with each run.
    EXPECT_EQ(KeyboardState(after), before);
    EXPECT_EQ(after.value("active_profile").toInt(), 1);
    EXPECT_EQ(DumpBytes(after, "key_tables", 1, 3, 3), "020205");
    EXPECT_EQ(after.value("reports").toInt(), 0) << "a new run counts anew";
    ASSERT_TRUE(client.Transact(MakeReport(1, 0, 0)));
}

// The first run writes a state file. The second run loads it with options given on the command
// line, and the options must override the matching stored values.
TEST(EmulatorLink, OptionsGivenExplicitlyWinOverTheStateFile)
{
    QByteArray state;
    {
        EmulatorProcess first;
        ASSERT_TRUE(first.Start());
        KorvidClient client;
        ASSERT_TRUE(client.Open());
        // Writes 3 macro bytes at addresses 126 to 128.
        ASSERT_TRUE(client.Transact(MakeReport(10, 3, 126, "aabbcc")));
        ASSERT_TRUE(client.Transact(MakeReport(6, 1, 0, "09")));
        client.Close();
        first.Stop();
        QFile file(first.StatePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        state = file.readAll();
    }
    EmulatorProcess second({"--firmware", "0x0200", "--macro-units", "1", "--modes", "3,1"});
    {
        // The state file is written before Start, so the second run loads it.
        QFile file(second.StatePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(state), state.size());
    }
    ASSERT_TRUE(second.Start());
    const QJsonObject dump = second.Dump();
    EXPECT_EQ(dump.value("firmware").toInt(), 0x0200);
    // One macro unit gives 128 bytes here.
    EXPECT_EQ(dump.value("macro_capacity").toInt(), 128);
    // With 128 bytes, only addresses 126 and 127 still fit: 126 × 2 = 252 digits of ff, then aabb,
    // with cc dropped.
    EXPECT_EQ(dump.value("macro_buffer").toString().toStdString(), std::string(252, 'f') + "aabb")
        << "what still fits is kept";
    // Config bytes 8 to 14 must hold 0x0200 low byte first, then 00, 01, the modes 03 01, and 00.
    EXPECT_EQ(DumpBytes(dump, "config_block", -1, 8, 7), "0002"
                                                         "00"
                                                         "01"
                                                         "0301"
                                                         "00");
    EXPECT_EQ(DumpBytes(dump, "lighting", 0, 0, 1), "09") << "not described by an option, so kept";
}

TEST(EmulatorLink, LibraryWithoutEmulatorCountsNoneThenFindsIt)
{
    // The emulator starts with its keyboard unplugged.
    EmulatorProcess emulator({"--unplugged"});
    KorvidClient client;
    // Init must succeed even though the emulator has not started.
    ASSERT_TRUE(client.Open()) << "Init succeeds with no emulator running";
    EXPECT_EQ(client.DeviceCount(), 0);
    EXPECT_EQ(client.WriteOne(MakeReport(1, 0, 0)), 0);
    ASSERT_TRUE(emulator.Start());
    // Starting the emulator alone sends no status, so the first status received is the one from
    // this plug.
    ASSERT_EQ(emulator.Control({"plug"}).exitCode, 0);
    // Connecting to an unplugged keyboard changes nothing; only the plug does.
    const std::optional<Notice> status = client.Received().NextStatus();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->value, 1u);
    EXPECT_EQ(client.DeviceCount(), 1);
}

// Close(false) skips End, yet dlclose must still unload the library, which the RTLD_NOLOAD probe
// confirms. This is done twice to show it loads again cleanly.
TEST(EmulatorLink, LibraryUnloadsWithoutEndAndLoadsAgain)
{
    EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Start());
    for (int round = 0; round < 2; ++round) {
        KorvidClient client;
        ASSERT_TRUE(client.Open());
        ASSERT_TRUE(client.Transact(MakeReport(1, 0, 0)));
        client.Close(false);
        EXPECT_EQ(::dlopen(KorvidClient::LibraryPath().c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "unloaded";
    }
    KorvidClient client;
    ASSERT_TRUE(client.Open());
    // End reports 1 the first time and 0 once already ended. After End, the count and writes both
    // give 0.
    EXPECT_EQ(client.end(), 1);
    EXPECT_EQ(client.end(), 0) << "already ended";
    EXPECT_EQ(client.DeviceCount(), 0);
    EXPECT_EQ(client.WriteOne(MakeReport(1, 0, 0)), 0);
}

}  // namespace
}  // namespace emutest
