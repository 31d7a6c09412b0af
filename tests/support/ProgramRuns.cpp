/*
 * Starts each run through /bin/sh so its stderr goes to its own log, keeps the pid, and polls the
 * log and exit status every kPollMs for up to kHangGuardMs; pids that WaitForExit has not reaped
 * are ended by the destructor.
 */
#include "ProgramRuns.h"

#include "ChildProcess.h"

#include <QFile>
#include <QThread>

#include <sys/wait.h>

namespace {

constexpr int kPollMs = 20;

}  // namespace

ProgramRuns::ProgramRuns(QString program) : m_program(std::move(program))
{
}

ProgramRuns::~ProgramRuns()
{
    for (pid_t pid : m_started)
        EndProcess(pid, 0);
}

pid_t ProgramRuns::Start(const QString& log, const QStringList& arguments)
{
    // $0 is the program and $1 the log; the log is shifted off before exec, so the returned pid is
    // the program's own and the remaining arguments reach it unchanged.
    const QStringList shellArguments =
        QStringList{"-c", "log=$1; shift; exec \"$0\" \"$@\" 2>\"$log\"", m_program, log} + arguments;
    const pid_t pid = StartProcess(QStringLiteral("/bin/sh"), shellArguments);
    if (pid != 0)
        m_started.push_back(pid);
    return pid;
}

QString ProgramRuns::Log(const QString& log)
{
    QFile file(log);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool ProgramRuns::WaitForLog(pid_t pid, const QString& log, const QString& text) const
{
    for (int waited = 0; waited < kHangGuardMs; waited += kPollMs) {
        if (Log(log).contains(text))
            return true;
        siginfo_t info{};
        // WNOWAIT leaves the ended run for WaitForExit to reap; the log is read once more because
        // the text may have come just before the end.
        if (waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid)
            return Log(log).contains(text);
        QThread::msleep(kPollMs);
    }
    return false;
}

int ProgramRuns::WaitForExit(pid_t pid)
{
    for (int waited = 0; waited < kHangGuardMs; waited += kPollMs) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            // It is reaped now, so the destructor must not end this pid.
            std::erase(m_started, pid);
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        QThread::msleep(kPollMs);
    }
    return -1;
}
