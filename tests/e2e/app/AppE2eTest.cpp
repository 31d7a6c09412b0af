// The real program on the offscreen platform with the test's own emulated keyboard: one main instance
// per user, a second start that opens the first one's window, "/Kill" that ends it, and a lock left by a
// killed instance taken over.
#include "ChildProcess.h"
#include "EmulatorProcess.h"
#include "KorvidBackend.h"
#include "ProgramRuns.h"

#include "emu/ControlClient.h"
#include "model/KeyboardSeriesLock.h"
#include "platform/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

const QString kProgram = QStringLiteral(TESSEL_BIN_DIR "/tessel");
const QString kTesselctl = QStringLiteral(TESSEL_BIN_DIR "/tesselctl");
constexpr int kHangGuardMs = ProgramRuns::kHangGuardMs;
// Far below the series lock's own wait of 20 s, far above what stopping the threads takes.
constexpr int kExitBoundMs = 3000;

constexpr int kReadConfigBlock = 3;
constexpr int kBegin = 1;
constexpr int kEnd = 2;
constexpr int kReadAt = 5;
constexpr int kReadDefaultKeyTable = 7;
constexpr int kReadKeyTable = 15;
constexpr int kWriteKeyColours = 17;

// The command codes of the reports the keyboard got after it was last plugged in.
std::vector<int> CommandsSinceTheLastPlug(const EmulatorProcess& emulator)
{
    std::vector<int> commands;
    for (const QJsonObject& line : emulator.Trace()) {
        const QString kind = line.value("kind").toString();
        if (kind == u"plug" && line.value("hex").toString() == u"01") {
            commands.clear();
        } else if (kind == u"out") {
            const QByteArray report = QByteArray::fromHex(line.value("hex").toString().toLatin1());
            if (report.size() > 3)
                commands.push_back(static_cast<uint8_t>(report[3]));
        }
    }
    return commands;
}

// Where `pattern` first appears in `commands`, at or after `from`.
std::optional<std::size_t> Find(const std::vector<int>& commands, const std::vector<int>& pattern, std::size_t from = 0)
{
    const auto found = std::search(commands.begin() + std::ptrdiff_t(std::min(from, commands.size())), commands.end(),
                                   pattern.begin(), pattern.end());
    if (found == commands.end())
        return std::nullopt;
    return std::size_t(found - commands.begin());
}

class ProgramE2eTest : public testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("QT_LOGGING_RULES", "tessel.app.debug=true", 1);
        ASSERT_TRUE(emulator.Start());
    }
    void TearDown() override { ::unsetenv("QT_LOGGING_RULES"); }

    pid_t Start(const QString& log, const QStringList& arguments = {}) { return runs.Start(log, arguments); }
    static QString Log(const QString& log) { return ProgramRuns::Log(log); }
    bool WaitForLog(pid_t pid, const QString& log, const QString& text) { return runs.WaitForLog(pid, log, text); }
    int WaitForExit(pid_t pid) { return runs.WaitForExit(pid); }

    EmulatorProcess emulator;
    QTemporaryDir dir;
    ProgramRuns runs{kProgram};
};

TEST_F(ProgramE2eTest, SecondStartOpensTheFirstAndKillEndsIt)
{
    const QString log = dir.filePath("first.log");
    const pid_t first = Start(log);
    ASSERT_TRUE(WaitForLog(first, log, "started: in the tray")) << Log(log).toStdString();
    ASSERT_TRUE(WaitForLog(first, log, "window opened")) << "the keyboard was there: it opens once by itself";
    const int openedBefore = int(Log(log).count("window opened"));

    const ProcessResult second = RunProcess(kProgram, {}, kHangGuardMs);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_TRUE(second.err.contains("asked the running instance to open")) << second.err.toStdString();
    EXPECT_FALSE(second.err.contains("started: in the tray")) << "no second instance";
    EXPECT_EQ(Log(log).count("window opened"), openedBefore + 1);

    const ProcessResult third = RunProcess(kProgram, {QStringLiteral("/kIlL")}, kHangGuardMs);
    EXPECT_EQ(third.exitCode, 0);
    EXPECT_TRUE(third.err.contains("asked the running instance to exit")) << third.err.toStdString();
    EXPECT_EQ(WaitForExit(first), 0);
    EXPECT_TRUE(Log(log).contains("exiting"));
}

TEST_F(ProgramE2eTest, KillWithoutARunningInstanceStartsOne)
{
    const QString log = dir.filePath("alone.log");
    const pid_t pid = Start(log, {QStringLiteral("/Kill"), QStringLiteral("/Start")});
    ASSERT_TRUE(WaitForLog(pid, log, "started: in the tray")) << Log(log).toStdString();
    EXPECT_EQ(RunProcess(kProgram, {QStringLiteral("/Kill")}, kHangGuardMs).exitCode, 0);
    EXPECT_EQ(WaitForExit(pid), 0);
    EXPECT_FALSE(Log(log).contains("window opened")) << "started with /Start";
}

TEST_F(ProgramE2eTest, UpdateOpensTheRunningInstancesUpdateDialog)
{
    const QString log = dir.filePath("running.log");
    const pid_t first = Start(log, {QStringLiteral("/Start")});
    ASSERT_TRUE(WaitForLog(first, log, "started: in the tray")) << Log(log).toStdString();
    EXPECT_FALSE(Log(log).contains("update dialog opened"));

    const ProcessResult second = RunProcess(kProgram, {QStringLiteral("/uPdAtE")}, kHangGuardMs);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_TRUE(second.err.contains("asked the running instance for the update dialog")) << second.err.toStdString();
    EXPECT_FALSE(second.err.contains("started: in the tray")) << "no second instance";
    EXPECT_TRUE(WaitForLog(first, log, "update dialog opened")) << Log(log).toStdString();
    EXPECT_FALSE(emulator.Dump().value("boot_mode").toBool()) << "opening the dialog asks nothing of the keyboard";

    EXPECT_EQ(RunProcess(kProgram, {QStringLiteral("/Kill")}, kHangGuardMs).exitCode, 0);
    EXPECT_EQ(WaitForExit(first), 0) << "the open dialog does not hold the exit";
}

TEST_F(ProgramE2eTest, LockOfAKilledInstanceIsTakenOver)
{
    const QString killedLog = dir.filePath("killed.log");
    const pid_t killed = Start(killedLog);
    ASSERT_TRUE(WaitForLog(killed, killedLog, "started: in the tray"));
    ::kill(killed, SIGKILL);
    EXPECT_EQ(WaitForExit(killed), -1);

    const QString log = dir.filePath("next.log");
    const pid_t next = Start(log);
    ASSERT_TRUE(WaitForLog(next, log, "started: in the tray")) << Log(log).toStdString();
    const ProcessResult second = RunProcess(kProgram, {}, kHangGuardMs);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_TRUE(second.err.contains("asked the running instance to open"));
    EXPECT_EQ(RunProcess(kProgram, {QStringLiteral("/Kill")}, kHangGuardMs).exitCode, 0);
    EXPECT_EQ(WaitForExit(next), 0);
}

TEST_F(ProgramE2eTest, ALiveInstanceThatDoesNotAnswerIsNeverJoinedByASecondMainOne)
{
    // This test holds the instance lock as a live process that never listens on the channel.
    SingleInstance holder(QStringLiteral("tessel"));
    ASSERT_EQ(holder.ClaimMainInstance(), SingleInstance::Claim::Main);

    const ProcessResult second = RunProcess(kProgram, {}, kHangGuardMs);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_TRUE(second.err.contains("another instance is running but does not answer")) << second.err.toStdString();
    EXPECT_FALSE(second.err.contains("started: in the tray")) << "no second main instance";
}

// This test process is the other program: it holds the series lock while the program starts, so the
// keyboard's arrival waits for it. The exit does not sit out that wait.
TEST_F(ProgramE2eTest, KillEndsTheProgramAtOnceWhileAnotherProgramHoldsTheKeyboard)
{
    const KeyboardSeriesLock other;
    ASSERT_TRUE(other.Held());
    const QString log = dir.filePath("held.log");
    const pid_t pid = Start(log);
    ASSERT_TRUE(WaitForLog(pid, log, "started: in the tray")) << Log(log).toStdString();

    EXPECT_EQ(RunProcess(kProgram, {QStringLiteral("/Kill")}, kHangGuardMs).exitCode, 0);
    QElapsedTimer sinceTheAnswer;
    sinceTheAnswer.start();
    EXPECT_EQ(WaitForExit(pid), 0);
    EXPECT_LT(sinceTheAnswer.elapsed(), kExitBoundMs) << "the exit waited for the series lock";
    EXPECT_FALSE(Log(log).contains("window opened")) << "the arrival was still waiting for the keyboard";
}

class ArrivalReportsE2eTest : public ProgramE2eTest {
protected:
    // The command codes from the last plug until the program has settled: once an arrival has ended, lighting
    // re-reads are asked for (the keyboard's "lighting changed" event) until two in a row come back with
    // nothing an arrival reads or writes before them. A re-read is the only series that reads the lighting without
    // loading the key colours first.
    std::optional<std::vector<int>> ReportsUntilSettled()
    {
        const std::vector<int> reread{kReadConfigBlock, kBegin, kReadAt};
        const bool arrived = WaitFor([&] {
            const std::vector<int> commands = CommandsSinceTheLastPlug(emulator);
            const std::optional<std::size_t> written = Find(commands, {kWriteKeyColours});
            return written && Find(commands, {kEnd}, *written);
        });
        if (!arrived)
            return std::nullopt;
        std::vector<int> commands;
        std::size_t from = 0;
        for (int quiet = 0; quiet < 2;) {
            std::optional<std::size_t> marker;
            if (!Control({"event", "0x0401"}) || !WaitFor([&] {
                    return (marker = Find(commands = CommandsSinceTheLastPlug(emulator), reread, from)).has_value();
                }))
                return std::nullopt;
            const bool worked =
                std::any_of(commands.begin() + std::ptrdiff_t(from), commands.begin() + std::ptrdiff_t(*marker),
                            [](int command) { return ArrivalWork(command); });
            quiet = worked ? 0 : quiet + 1;
            from = *marker + reread.size();
        }
        return commands;
    }
    static bool ArrivalWork(int command)
    {
        return command == kReadDefaultKeyTable || command == kReadKeyTable || command == kWriteKeyColours;
    }
    bool Control(const QStringList& arguments) const { return emulator.Control(arguments).exitCode == 0; }
    // Straight to the emulator's socket rather than through a process of its own: the changes come as
    // fast as a loose plug makes them.
    bool Replug() const
    {
        const std::string socket = emulator.SocketPath().toStdString();
        return tx90::AskEmulator(socket, {"unplug"}).code == 0 && tx90::AskEmulator(socket, {"plug"}).code == 0;
    }
    template <typename Predicate>
    static bool WaitFor(Predicate done)
    {
        const QDeadlineTimer deadline(kHangGuardMs);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(20);
        }
        return true;
    }
};

// A burst of unplugs and plugs ends in the reports of one arrival, not of one arrival per plug.
TEST_F(ArrivalReportsE2eTest, ABurstOfPlugChangesCostsTheReportsOfOneArrival)
{
    const QString log = dir.filePath("plugs.log");
    const pid_t pid = Start(log, {QStringLiteral("/Start")});
    ASSERT_TRUE(WaitForLog(pid, log, "started: in the tray")) << Log(log).toStdString();
    ASSERT_TRUE(ReportsUntilSettled().has_value()) << "the arrival at start-up";

    ASSERT_TRUE(Replug());
    const std::optional<std::vector<int>> one = ReportsUntilSettled();
    ASSERT_TRUE(one.has_value());

    {
        // Another program's series keeps the program from handling the burst as it comes, however fast the
        // machine: every change of it is waiting when the series ends.
        const KeyboardSeriesLock other;
        ASSERT_TRUE(other.Held());
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(Replug());
    }
    const std::optional<std::vector<int>> burst = ReportsUntilSettled();
    ASSERT_TRUE(burst.has_value());
    // What an arrival reads and writes, counted rather than every report: a bracket of a series cut short
    // by the unplugging may still reach the keyboard.
    for (const auto& [command, what] :
         {std::pair{kReadDefaultKeyTable, "default key table reads"}, std::pair{kReadKeyTable, "key table reads"},
          std::pair{kWriteKeyColours, "key colour writes"}}) {
        const auto count = [command = command](const std::vector<int>& commands) {
            return std::count(commands.begin(), commands.end(), command);
        };
        EXPECT_GT(count(*one), 0) << what << " in one arrival";
        EXPECT_LE(count(*burst), count(*one)) << what;
    }

    EXPECT_EQ(RunProcess(kProgram, {QStringLiteral("/Kill")}, kHangGuardMs).exitCode, 0);
    EXPECT_EQ(WaitForExit(pid), 0);
}

// tesselctl switched the keyboard's profile behind the running program's back: the program reads the
// keyboard again, as on an arrival, rather than go on showing (and later applying) what it no longer holds.
TEST_F(ArrivalReportsE2eTest, AProfileSwitchByTesselctlIsReadByTheRunningProgram)
{
    if (TestBackend() == KorvidBackend::Hidraw)
        GTEST_SKIP() << "the virtual hidraw device serves one program at a time";
    const QString log = dir.filePath("switch.log");
    const pid_t pid = Start(log, {QStringLiteral("/Start")});
    ASSERT_TRUE(WaitForLog(pid, log, "started: in the tray")) << Log(log).toStdString();
    ASSERT_TRUE(ReportsUntilSettled().has_value()) << "the arrival at start-up";
    const std::size_t before = CommandsSinceTheLastPlug(emulator).size();

    const ProcessResult switched =
        RunProcess(kTesselctl, {QStringLiteral("profile"), QStringLiteral("2")}, kHangGuardMs);
    ASSERT_EQ(switched.exitCode, 0) << switched.err.toStdString();
    EXPECT_TRUE(WaitFor([&] { return Find(CommandsSinceTheLastPlug(emulator), {kReadKeyTable}, before).has_value(); }))
        << "the program read the keyboard's key tables again";
    EXPECT_EQ(emulator.Dump().value("active_profile").toInt(), 2);

    EXPECT_EQ(RunProcess(kProgram, {QStringLiteral("/Kill")}, kHangGuardMs).exitCode, 0);
    EXPECT_EQ(WaitForExit(pid), 0);
}

TEST_F(ProgramE2eTest, AnUnusableLibraryEndsTheProgramQuietlyWithExitCodeZero)
{
    // The file the program looks for: the library this test program runs against.
    const QString libraryName =
        TestBackend() == KorvidBackend::Hidraw ? QStringLiteral("libKorvidHidraw.so") : QStringLiteral("libKorvid.so");
    const struct {
        const char* what;
        const char* library;  // beside the copy under the looked-for name; none when null
        const char* named;    // null: the looked-for name
    } cases[] = {
        {"no library", nullptr, nullptr},
        {"a library that refuses the standing reads", TESSEL_REFUSING_LIBRARY, "standing read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy of the program beside its skin, in a folder of its own.
        const QString folder = dir.filePath(QString::fromLatin1(c.what));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString copy = QDir(folder).filePath("tessel");
        ASSERT_TRUE(QFile::copy(kProgram, copy));
        ASSERT_TRUE(QFile::link(QStringLiteral(TESSEL_BIN_DIR "/Skins"), QDir(folder).filePath("Skins")));
        if (c.library != nullptr) {
            ASSERT_TRUE(QFile::link(QString::fromUtf8(c.library), QDir(folder).filePath(libraryName)));
        }
        const ProcessResult run = RunProcess(copy, {}, kHangGuardMs);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.err.contains(c.named != nullptr ? QString::fromLatin1(c.named) : libraryName))
            << run.err.toStdString();
        // The fixture turns the program's diagnostics on; what the user sees are the other lines.
        const QStringList said =
            QString(run.err).split(u'\n', Qt::SkipEmptyParts).filter(QRegularExpression("^(?!tessel\\.app: )"));
        EXPECT_EQ(said.size(), 1) << "one line names what is missing: " << run.err.toStdString();
    }
}

}  // namespace
