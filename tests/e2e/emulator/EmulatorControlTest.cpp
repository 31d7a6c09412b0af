// tx90-emu as a program: control commands and their exit codes, the dump and the trace, the default key
// table it reports, state files it refuses, and peers that break the socket protocol.
#include "EmulatorFixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace emutest {
namespace {

// Runs the emulator executable directly, without an EmulatorProcess around it, and waits up to 10
// s. On timeout the process is killed and the Result is returned as default-constructed, so
// callers must not read its fields as a real exit. A crash or any other abnormal exit is reported
// as -1, so it can never pass for 0, 1 or 2.
EmulatorProcess::Result RunEmulator(const QStringList& arguments)
{
    QProcess process;
    process.start(EmulatorProcess::Executable(), arguments);
    EmulatorProcess::Result result;
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// Exit code 1 means the command parsed but found no emulator, and 2 means the arguments were
// refused. Since nothing listens here, every row of 2 shows that bad arguments are rejected before
// any connection attempt.
TEST(EmulatorControl, ExitCodesTellNoEmulatorFromBadArguments)
{
    // Control still aims at this object's socket path, where nothing is listening.
    EmulatorProcess nobody;  // never started
    struct Case {
        QStringList arguments;
        int exitCode;
    };
    // Lighting has 42 bytes per profile (84 digits in the dump), so "0 41 ffff" needs bytes 41 and
    // 42 and runs one past the end, while "2 41 ff" is in range. Likewise 0x10000 needs 17 bits,
    // "abc" is an odd count of hex digits, and profile 3 is beyond the three profiles, 0 to 2.
    const Case cases[] = {
        {{"dump"}, 1},
        {{"plug"}, 1},
        {{"quit"}, 1},
        {{"event", "0x0401"}, 1},
        {{"fault", "drop", "3"}, 1},
        {{"poke", "lighting", "2", "41", "ff"}, 1},
        {{"flash", "0x0106"}, 1},
        {{"frobnicate"}, 2},
        {{"event"}, 2},
        {{"event", "0x10000"}, 2},
        {{"event", "twelve"}, 2},
        {{"fault", "bogus"}, 2},
        {{"fault", "drop", "0"}, 2},
        {{"poke", "lighting", "3", "0", "ff"}, 2},
        {{"poke", "lighting", "0", "41", "ffff"}, 2},
        {{"poke", "lighting", "0", "0", "abc"}, 2},
        {{"poke", "keys", "0", "0", "ff"}, 2},
        {{"dump", "extra"}, 2},
        {{"flash"}, 2},
        {{"flash", "0x10000"}, 2},
        {{"flash", "1", "2"}, 2},
        {{"dump", "--socket"}, 2},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.arguments.join(' ').toStdString());
        const EmulatorProcess::Result result = nobody.Control(row.arguments);
        EXPECT_EQ(result.exitCode, row.exitCode);
        // Both failure kinds must give exactly one diagnostic line on stderr.
        EXPECT_EQ(result.err.count('\n'), 1) << "one line on stderr: " << result.err.toStdString();
    }
    // Each argument error must exit at once with 2, not start serving. A serve that did start
    // would block until RunEmulator's 10 s timeout. The last row, an empty list, gives no command
    // at all.
    for (const QStringList& serve :
         {QStringList{"serve", "--latency-us", "soon"}, QStringList{"serve", "--modes", "0"},
          QStringList{"serve", "--modes", "1-40"}, QStringList{"serve", "--bogus"},
          QStringList{"serve", "--macro-units", "256"}, QStringList{"serve", "--hidraw", ""},
          QStringList{"serve", "--hid-ids", "12345:1"}, QStringList{"serve", "--hid-ids", "1234"}, QStringList{}}) {
        SCOPED_TRACE(serve.join(' ').toStdString());
        EXPECT_EQ(RunEmulator(serve).exitCode, 2);
    }
}

// Help wins even after another option, goes to stdout with exit 0, and leaves stderr empty.
TEST(EmulatorControl, HelpIsPrintedWhereverItIsAskedFor)
{
    for (const QStringList& arguments : {QStringList{"--help"}, QStringList{"help"}, QStringList{"serve", "--help"},
                                         QStringList{"serve", "-h"}, QStringList{"serve", "--unplugged", "--help"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const EmulatorProcess::Result result = RunEmulator(arguments);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_TRUE(result.out.contains("Options of serve:")) << result.out.toStdString();
        EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
    }
}

// Only the permission bits are compared, so the mode must be exactly 0600. A second serve on the
// same path must fail with 1 and leave the first server's socket usable.
TEST_F(EmulatorTest, SocketIsTheUsersAloneAndServesOneEmulator)
{
    struct stat info {};
    ASSERT_EQ(::stat(emulator.SocketPath().toLocal8Bit().constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const EmulatorProcess::Result second = RunEmulator({"serve", "--socket", emulator.SocketPath()});
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(emulator.Control({"dump"}).exitCode, 0) << "the first one keeps its socket";
}

// Hex fields hold two lowercase digits per byte. For example, config_block's 88 digits are 44
// bytes, each key table's 1024 digits are 512 bytes, and macro_buffer's 32768 digits are the 16384
// bytes that macro_capacity reports.
TEST_F(EmulatorTest, DumpHasEveryFieldInItsShape)
{
    const QJsonObject dump = emulator.Dump();
    EXPECT_TRUE(dump.value("connected").toBool());
    EXPECT_FALSE(dump.value("boot_mode").toBool());
    // Needed because toBool on a missing field also yields false.
    EXPECT_TRUE(dump.value("boot_mode").isBool());
    EXPECT_EQ(dump.value("firmware").toInt(), 0x0105);
    EXPECT_EQ(dump.value("active_profile").toInt(), 0);
    EXPECT_EQ(dump.value("macro_capacity").toInt(), 16384);
    EXPECT_EQ(dump.value("reports").toInt(), 0);
    // QJsonValue holds every JSON number as a double, so this proves the field is a number and not
    // a string.
    EXPECT_TRUE(dump.value("reports").isDouble());
    const struct {
        const char* field;
        // A nonzero count is the number of per-profile strings in the field's array.
        int strings;  // 0: one plain string
        int digits;
    } shapes[] = {
        {"config_block", 0, 88}, {"default_key_table", 0, 1024}, {"key_tables", 3, 1024}, {"macro_buffer", 0, 32768},
        {"lighting", 3, 84},     {"key_colours", 3, 1024},       {"status_bytes", 0, 4},
    };
    const QRegularExpression lowerHex("^[0-9a-f]*$");
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.field);
        QStringList strings;
        if (shape.strings == 0) {
            ASSERT_TRUE(dump.value(shape.field).isString());
            strings << dump.value(shape.field).toString();
        } else {
            ASSERT_EQ(dump.value(shape.field).toArray().size(), shape.strings);
            for (const QJsonValue& value : dump.value(shape.field).toArray())
                strings << value.toString();
        }
        for (const QString& text : strings) {
            EXPECT_EQ(text.size(), shape.digits);
            EXPECT_TRUE(lowerHex.match(text).hasMatch());
        }
    }
    // Seven hex fields plus connected, boot_mode, firmware, active_profile, macro_capacity and
    // reports make 13, so an added or dropped field fails here.
    EXPECT_EQ(dump.size(), 13);
    // The firmware's own bytes 0-7 are non-zero, so a host that writes them back can be seen doing so.
    for (int i = 0; i < 8; ++i)
        EXPECT_NE(DumpBytes(dump, "config_block", -1, i, 1), "00") << "byte " << i;
}

// Each key position holds a 3-byte descriptor, so position k starts at byte k × 3. For example, Q
// at 43 occupies bytes 129 to 131.
TEST_F(EmulatorTest, FactoryMemoryHoldsTheDefaultKeysAndLighting)
{
    const QJsonObject dump = emulator.Dump();
    const struct {
        const char* key;
        int index;
        const char* descriptor;
    } keys[] = {
        {"Esc", 0, "020229"},
        {"F1", 2, "02023a"},
        {"Pause", 16, "020248"},
        {"` ~", 21, "020235"},
        {"G1", 40, "06a201"},
        {"Q", 43, "020214"},
        {"G2", 61, "06a202"},
        {"A", 64, "020204"},
        {"Enter", 76, "020228"},
        {"G3", 82, "06a203"},
        {"left Shift", 84, "020102"},
        {"right Shift", 97, "020120"},
        {"G4", 103, "06a204"},
        {"left Ctrl", 105, "020101"},
        {"left Win", 106, "020108"},
        {"Space", 111, "02022c"},
        {"right Alt", 115, "020140"},
        {"Fn", 116, "0505fe"},
        {"right Ctrl", 118, "020110"},
        {"Right", 121, "02024f"},
        {"G5", 124, "06a205"},
        {"no key at 1", 1, "000000"},
        {"no key at 125", 125, "000000"},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(key.key);
        EXPECT_EQ(DumpBytes(dump, "default_key_table", -1, key.index * 3, 3), key.descriptor);
    }
    const QString table = dump.value("default_key_table").toString();
    // 126 positions × 3 bytes fill bytes 0 to 377, so the remaining 512 − 378 = 134 bytes (268
    // digits) must all be zero.
    EXPECT_EQ(table.mid(378 * 2).toStdString(), std::string(134 * 2, '0')) << "bytes 378-511";
    int positions = 0;
    // Each 6-digit slice of the string is one 3-byte position.
    for (int k = 0; k < 126; ++k)
        positions += table.mid(k * 6, 6) != "000000" ? 1 : 0;
    // 86 + 5 + 1 = 92 non-empty positions, so exactly 34 of the 126 stay empty.
    EXPECT_EQ(positions, 86 + 5 + 1) << "every key, the G keys and Fn";
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        // Asking for all 512 bytes returns the whole string, so each profile's table must equal
        // the default table.
        EXPECT_EQ(DumpBytes(dump, "key_tables", p, 0, 512), table.toStdString());
        // 8 given bytes plus 34 zero bytes (68 digits) cover the whole 42-byte record.
        EXPECT_EQ(DumpBytes(dump, "lighting", p, 0, 42), "0104020000ffffff" + std::string(68, '0'))
            << "mode 1, brightness 4, speed 2, white";
        EXPECT_EQ(DumpBytes(dump, "key_colours", p, 0, 512), std::string(1024, '0'));
    }
    // Each of the 16384 macro bytes reads 0xff.
    EXPECT_EQ(dump.value("macro_buffer").toString().toStdString(), std::string(32768, 'f'));
}

// Each trace line is one JSON object with exactly kind, hex and t_us, and the lines keep the order
// in which things happened.
TEST_F(EmulatorTest, TraceHasOneLinePerReportReplyEventStatusAndPlug)
{
    const Report request = MakeReport(5, 2, 0);
    const std::optional<Report> reply = client.Transact(request);
    ASSERT_TRUE(reply);
    ASSERT_EQ(client.WriteStatus(0x05, 0x02), 1);
    ASSERT_EQ(emulator.Control({"event", "0x0401"}).exitCode, 0);
    ASSERT_EQ(emulator.Control({"unplug"}).exitCode, 0);
    ASSERT_EQ(emulator.Control({"plug"}).exitCode, 0);

    const std::vector<QJsonObject> lines = emulator.Trace();
    const std::pair<QString, std::string> expected[] = {
        {"out", Hex(request)}, {"in", Hex(*reply)}, {"status", "0502"},
        {"event", "0104"},     {"plug", "00"},      {"plug", "01"},
    };
    ASSERT_EQ(lines.size(), std::size(expected));
    // Starting at -1 lets a first timestamp of 0 pass the non-decreasing check.
    double last = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].size(), 3);
        EXPECT_EQ(lines[i].value("kind").toString(), expected[i].first);
        EXPECT_EQ(lines[i].value("hex").toString().toStdString(), expected[i].second);
        ASSERT_TRUE(lines[i].value("t_us").isDouble());
        EXPECT_GE(lines[i].value("t_us").toDouble(), last);
        last = lines[i].value("t_us").toDouble();
    }

    // After the replug the library opens the keyboard's new device on its own; until then a report finds none.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls every 20 ms for up to 10 s without asserting; a timeout is caught by the ASSERT below.
    // The reports sent while polling are traced too, which is why the trace is cleared only
    // afterwards.
    while (!client.Transact(MakeReport(1, 0, 0)) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));

    // Truncated while the emulator runs, the file holds only what came after.
    emulator.ClearTrace();
    // One transaction gives exactly two trace lines: the request out and the reply in.
    ASSERT_TRUE(client.Transact(MakeReport(1, 0, 0)));
    const std::vector<QJsonObject> after = emulator.Trace();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].value("kind").toString(), "out");
    EXPECT_EQ(after[1].value("kind").toString(), "in");
}

// A fresh emulator started and stopped leaves a valid state file, which serves as a template. Each
// case breaks one thing in it. The emulator must exit 1, name the state path on stderr, and leave
// the file byte for byte as written.
TEST(EmulatorControl, MalformedStateFileIsRefusedAndLeftAlone)
{
    QJsonObject valid;
    {
        EmulatorProcess emulator;
        ASSERT_TRUE(emulator.Start());
        emulator.Stop();
        QFile file(emulator.StatePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        valid = QJsonDocument::fromJson(file.readAll()).object();
        ASSERT_FALSE(valid.isEmpty());
    }
    // Copies the template and sets one field, adding it if absent.
    const auto with = [&valid](const char* field, QJsonValue value) {
        QJsonObject state = valid;
        state[field] = value;
        return QJsonDocument(state).toJson();
    };
    const auto without = [&valid](const char* field) {
        QJsonObject state = valid;
        state.remove(field);
        return QJsonDocument(state).toJson();
    };
    // Dropping the last table leaves two where three are required.
    QJsonArray shortTables = valid.value("key_tables").toArray();
    shortTables.removeLast();
    const struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"not JSON", "{\"format\": 1, "},
        {"a list", "[1, 2, 3]"},
        {"no firmware", without("firmware")},
        {"negative firmware", with("firmware", -1)},
        {"firmware above 16 bits", with("firmware", 0x10000)},
        {"active profile 3", with("active_profile", 3)},
        {"mode 0", with("modes", QJsonArray{1, 0})},
        {"odd hex in the lighting", with("lighting", valid.value("lighting").toString() + "0")},
        {"macro memory shorter than its units", with("macro_units", 129)},
        {"two key tables", with("key_tables", shortTables)},
        {"not hex", with("key_colours", QJsonArray{QString(1024, 'z'), QString(1024, '0'), QString(1024, '0')})},
        {"unknown format", with("format", 2)},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Used only for its socket and state paths and never started, so RunEmulator sees the
        // serve command's exit code directly.
        EmulatorProcess emulator;
        {
            QFile file(emulator.StatePath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(row.text);
        }
        const EmulatorProcess::Result result =
            RunEmulator({"serve", "--socket", emulator.SocketPath(), "--state", emulator.StatePath()});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(emulator.StatePath())) << result.err.toStdString();
        QFile file(emulator.StatePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Refusing a file must not rewrite it.
        EXPECT_EQ(file.readAll(), row.text);
    }
}

// Opens a plain stream connection to the emulator's socket, bypassing the library, so arbitrary
// bytes can be sent. Returns -1 if the connect fails.
int ConnectRaw(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = path.toLocal8Bit();
    // The size + 1 copies the terminating NUL that toLocal8Bit keeps after the data.
    std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()) + 1);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads until the emulator closes the connection; false when it keeps it open.
bool ClosedByPeer(int fd)
{
    char buffer[256];
    for (;;) {
        pollfd readable{fd, POLLIN, 0};
        // Five seconds without readable data counts as the connection kept open.
        if (::poll(&readable, 1, 5000) <= 0)
            return false;
        const ssize_t received = ::recv(fd, buffer, sizeof(buffer), 0);
        // A return of 0 (orderly close) or an error means the peer hung up. Any data received is
        // discarded and reading continues.
        if (received <= 0)
            return true;
    }
}

// After each bad frame the emulator must drop that connection yet keep serving control commands
// and the library's own connection.
TEST_F(EmulatorTest, MalformedPeerMessagesCloseThatPeerOnly)
{
    // A frame is a 32-bit little-endian body length, then the body: a type byte and its payload.
    const struct {
        const char* name;
        std::string hex;
    } cases[] = {
        {"body length of 4 GiB", "ffffffff52"},
        {"body length of 1 MiB", "0000100052"},
        {"empty body", "00000000"},
        {"unknown type", "020000005a00"},
        {"report before hello", "4500000052" + std::string(136, '0')},
        {"hello of another protocol version", "020000004809"},
        {"short report after hello", "0200000048010300000052000000"},
        {"control words without their final zero", "0500000043"
                                                   "64756d70"},
        {"reply frame sent to the emulator", "4100000059" + std::string(128, '0')},
        {"text", "68656c6c6f20776f726c640a"},
    };
    // Each case gets a fresh connection, so one closed peer cannot hide the next case's result.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const int fd = ConnectRaw(emulator.SocketPath());
        ASSERT_GE(fd, 0);
        const std::vector<uint8_t> bytes = Bytes(row.hex);
        // MSG_NOSIGNAL turns a write to an already closed peer into an error return instead of a
        // SIGPIPE that would end the test binary.
        ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
        EXPECT_TRUE(ClosedByPeer(fd));
        ::close(fd);
        EXPECT_EQ(emulator.Control({"dump"}).exitCode, 0) << "the emulator still answers";
    }
    // The fixture's library connection must have survived all ten cases.
    EXPECT_EQ(client.DeviceCount(), 1);
    const std::optional<Report> reply = client.Transact(MakeReport(3, 44, 0));
    ASSERT_TRUE(reply) << "the well-behaved library kept its connection";
    EXPECT_EQ((*reply)[7], 0);
}

}  // namespace
}  // namespace emutest
