#include "ChildProcess.h"
#include "HelperExit.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>

namespace {

const QString kHelper = QStringLiteral(INSTANCE_HELPER);
// Long enough for a start on a loaded machine; only a broken run ever waits this long.
constexpr int kHangGuardMs = 30000;

QString RuntimeFile(const QString& name)
{
    return qEnvironmentVariable("XDG_RUNTIME_DIR") + u'/' + name;
}

QStringList LogLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Waits until the process has written `line` to its log; false when it ended first or never wrote it.
bool WaitForLine(pid_t pid, const QString& log, const QString& line)
{
    for (int waited = 0; waited < kHangGuardMs; waited += 20) {
        if (LogLines(log).contains(line))
            return true;
        siginfo_t info{};
        if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid)
            return LogLines(log).contains(line);
        QThread::msleep(20);
    }
    return false;
}

bool WaitUntilExists(const QString& path)
{
    for (int waited = 0; waited < kHangGuardMs && !QFileInfo::exists(path); waited += 20)
        QThread::msleep(20);
    return QFileInfo::exists(path);
}

int RunHelper(const QString& program, const QString& mode)
{
    return RunProcess(program, {mode}, kHangGuardMs).exitCode;
}

class SingleInstanceE2eTest : public testing::Test {
protected:
    // Starts a main instance and waits until it listens; 0 when it did not get there.
    pid_t StartMain(const QString& log)
    {
        const pid_t pid = StartProcess(kHelper, {QStringLiteral("main"), log});
        if (pid != 0 && !WaitForLine(pid, log, QStringLiteral("ready"))) {
            EndProcess(pid, 0);
            return 0;
        }
        return pid;
    }

    // Sends KILL and waits for the main instance to end by itself.
    void KillMain(pid_t pid, const QString& log)
    {
        EXPECT_EQ(RunHelper(kHelper, QStringLiteral("kill")), kHelperDone);
        EXPECT_TRUE(WaitForLine(pid, log, QStringLiteral("exit")));
        EndProcess(pid, kHangGuardMs);
    }

    QTemporaryDir m_dir;
    const QString m_lock = RuntimeFile(QStringLiteral("ZR70M12C.lock"));
    const QString m_socket = RuntimeFile(QStringLiteral("instance-helper.instance"));
};

TEST_F(SingleInstanceE2eTest, SecondProcessFindsTheFirstAndKillEndsIt)
{
    ASSERT_TRUE(m_dir.isValid());
    const QString log = m_dir.filePath(QStringLiteral("main.log"));
    const pid_t main = StartMain(log);
    ASSERT_NE(main, 0);
    EXPECT_TRUE(QFileInfo::exists(m_lock));
    EXPECT_TRUE(QFileInfo::exists(m_socket));

    EXPECT_EQ(RunProcess(kHelper, {QStringLiteral("main"), m_dir.filePath(QStringLiteral("second.log"))}, kHangGuardMs)
                  .exitCode,
              kHelperAnotherRuns);
    EXPECT_EQ(RunHelper(kHelper, QStringLiteral("open")), kHelperDone);
    KillMain(main, log);
    EXPECT_EQ(LogLines(log), QStringList({"ready", "OPEN", "KILL", "exit"}));
    EXPECT_FALSE(QFileInfo::exists(m_lock));
    EXPECT_FALSE(QFileInfo::exists(m_socket));

    // With no instance left, KILL finds no one and the next start is the main instance.
    EXPECT_EQ(RunHelper(kHelper, QStringLiteral("kill")), kHelperNoAnswer);
    EXPECT_EQ(RunHelper(kHelper, QStringLiteral("open")), kHelperBecameMain);
}

TEST_F(SingleInstanceE2eTest, KilledInstanceIsTakenOverByTheNext)
{
    ASSERT_TRUE(m_dir.isValid());
    const QString firstLog = m_dir.filePath(QStringLiteral("first.log"));
    const pid_t first = StartMain(firstLog);
    ASSERT_NE(first, 0);
    ASSERT_EQ(kill(first, SIGKILL), 0);
    EndProcess(first, kHangGuardMs);
    EXPECT_TRUE(QFileInfo::exists(m_lock)) << "the killed instance left its lock";
    EXPECT_TRUE(QFileInfo::exists(m_socket)) << "and its socket";
    EXPECT_EQ(RunHelper(kHelper, QStringLiteral("kill")), kHelperNoAnswer);

    const QString nextLog = m_dir.filePath(QStringLiteral("next.log"));
    const pid_t next = StartMain(nextLog);
    ASSERT_NE(next, 0);
    EXPECT_EQ(RunHelper(kHelper, QStringLiteral("open")), kHelperDone);
    KillMain(next, nextLog);
    EXPECT_EQ(LogLines(nextLog), QStringList({"ready", "OPEN", "KILL", "exit"}));
    EXPECT_EQ(LogLines(firstLog), QStringList({"ready"}));
}

// A clean-up of the runtime folder takes the socket file from a running instance: the lock still decides
// who runs, and the instance takes its channel back, so a second start reaches it.
TEST_F(SingleInstanceE2eTest, SocketRemovedUnderARunningInstanceComesBack)
{
    ASSERT_TRUE(m_dir.isValid());
    const QString log = m_dir.filePath(QStringLiteral("main.log"));
    const pid_t main = StartMain(log);
    ASSERT_NE(main, 0);
    ASSERT_TRUE(QFile::remove(m_socket));
    EXPECT_TRUE(WaitUntilExists(m_socket));

    EXPECT_EQ(RunProcess(kHelper, {QStringLiteral("main"), m_dir.filePath(QStringLiteral("second.log"))}, kHangGuardMs)
                  .exitCode,
              kHelperAnotherRuns);
    EXPECT_EQ(RunHelper(kHelper, QStringLiteral("open")), kHelperDone);
    KillMain(main, log);
    EXPECT_EQ(LogLines(log), QStringList({"ready", "OPEN", "KILL", "exit"}));
}

TEST_F(SingleInstanceE2eTest, CopiesFindTheInstanceByExecutableName)
{
    ASSERT_TRUE(m_dir.isValid());
    const struct {
        const char* name;
        const char* copy;
        int openExit;
    } rows[] = {
        // The lock says an instance runs, but nothing of this name answers.
        {"renamed copy is another program", "instance-helper-renamed", kHelperNoAnswer},
        {"letter case aside, the same program", "INSTANCE-HELPER", kHelperDone},
    };
    const QString log = m_dir.filePath(QStringLiteral("main.log"));
    const pid_t main = StartMain(log);
    ASSERT_NE(main, 0);
    QStringList expected{"ready"};
    for (const auto& row : rows) {
        const QString copy = m_dir.filePath(QString::fromUtf8(row.copy));
        ASSERT_TRUE(QFile::copy(kHelper, copy)) << row.name;
        ASSERT_TRUE(QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner)) << row.name;
        EXPECT_EQ(RunHelper(copy, QStringLiteral("open")), row.openExit) << row.name;
        if (row.openExit == kHelperDone)
            expected << "OPEN";
        EXPECT_EQ(LogLines(log), expected) << row.name;
    }
    KillMain(main, log);
}

}  // namespace
