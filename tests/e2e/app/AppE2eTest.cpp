// The real program on the offscreen platform with the test's own emulated keyboard: one main instance
// per user, a second start that opens the first one's window, "/Kill" that ends it, and a lock left by a
// killed instance taken over.
#include "ChildProcess.h"
#include "EmulatorProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>

namespace {

const QString kProgram = QStringLiteral(TESSEL_BIN_DIR "/tessel");
constexpr int kHangGuardMs = 30000;

class ProgramE2eTest : public testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("QT_LOGGING_RULES", "tessel.app.debug=true", 1);
        ASSERT_TRUE(emulator.Start());
    }
    void TearDown() override
    {
        for (pid_t pid : started)
            EndProcess(pid, 0);
        ::unsetenv("QT_LOGGING_RULES");
    }

    // Starts the program with its diagnostics going to `log`.
    pid_t Start(const QString& log)
    {
        const pid_t pid = StartProcess(QStringLiteral("/bin/sh"), {"-c", "exec \"$0\" 2>\"$1\"", kProgram, log});
        if (pid != 0)
            started.push_back(pid);
        return pid;
    }
    QString Log(const QString& log) const
    {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Until the log holds `text`; false when the process ended first or it never came.
    bool WaitForLog(pid_t pid, const QString& log, const QString& text)
    {
        for (int waited = 0; waited < kHangGuardMs; waited += 20) {
            if (Log(log).contains(text))
                return true;
            siginfo_t info{};
            if (waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid)
                return Log(log).contains(text);
            QThread::msleep(20);
        }
        return false;
    }
    // The exit code once it ended; -1 when it was killed or did not end in time.
    int WaitForExit(pid_t pid)
    {
        for (int waited = 0; waited < kHangGuardMs; waited += 20) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                std::erase(started, pid);
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            QThread::msleep(20);
        }
        return -1;
    }

    EmulatorProcess emulator;
    QTemporaryDir dir;
    std::vector<pid_t> started;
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
    const pid_t pid = StartProcess(QStringLiteral("/bin/sh"), {"-c", "exec \"$0\" /Kill /Start 2>\"$1\"", kProgram, log});
    started.push_back(pid);
    ASSERT_TRUE(WaitForLog(pid, log, "started: in the tray")) << Log(log).toStdString();
    EXPECT_EQ(RunProcess(kProgram, {QStringLiteral("/Kill")}, kHangGuardMs).exitCode, 0);
    EXPECT_EQ(WaitForExit(pid), 0);
    EXPECT_FALSE(Log(log).contains("window opened")) << "started with /Start";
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

TEST_F(ProgramE2eTest, AnUnusableLibraryEndsTheProgramQuietlyWithExitCodeZero)
{
    const struct {
        const char* what;
        const char* library;  // beside the copy as libKorvid.so; none when null
        const char* named;
    } cases[] = {
        {"no library", nullptr, "libKorvid.so"},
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
            ASSERT_TRUE(QFile::link(QString::fromUtf8(c.library), QDir(folder).filePath("libKorvid.so")));
        }
        const ProcessResult run = RunProcess(copy, {}, kHangGuardMs);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.named))) << run.err.toStdString();
        EXPECT_EQ(run.err.count(u'\n'), 1) << "one line names what is missing";
    }
}

}  // namespace
