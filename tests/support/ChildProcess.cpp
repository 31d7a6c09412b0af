/*
 * Starts test children with fork and execv and reaps them itself. RunProcess sends the child's
 * stdout and stderr into two pipes and drains both with poll until each reaches end of file or the
 * deadline passes. It then kills the child on timeout and waits for it. StartProcess sends all
 * output to /dev/null and asks the kernel for SIGTERM if the test dies. EndProcess gives the child
 * a grace period, then kills and reaps it. Argv builds the argument vector before fork, so the
 * child only calls open, dup2, prctl, getppid, execv and _exit.
 */
#include "ChildProcess.h"

#include <QFile>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Everything the child needs is prepared before fork: between fork and exec only async-signal-safe
// calls are made.
struct Argv {
    std::vector<QByteArray> storage;
    std::vector<char*> pointers;
    // The pointers are taken only after storage holds every item, and a null ends the list as
    // execv requires.
    Argv(const QString& program, const QStringList& arguments)
    {
        storage.push_back(QFile::encodeName(program));
        for (const QString& argument : arguments)
            storage.push_back(argument.toLocal8Bit());
        for (QByteArray& item : storage)
            pointers.push_back(item.data());
        pointers.push_back(nullptr);
    }
};

int ExitCodeOf(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ProcessResult RunProcess(const QString& program, const QStringList& arguments, int timeoutMs)
{
    ProcessResult result;
    Argv argv(program, arguments);
    int outPipe[2];
    int errPipe[2];
    // Close-on-exec keeps the original pipe ends out of the exec'd program; dup2 clears the flag
    // on the copies at 0, 1 and 2, so only those survive exec.
    if (pipe2(outPipe, O_CLOEXEC) != 0)
        return result;
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        return result;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        const int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, STDIN_FILENO);
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        execv(argv.pointers[0], argv.pointers.data());
        // Reached only when execv fails; _exit skips the atexit handlers and stdio buffers copied
        // from the test process.
        _exit(127);
    }
    // The parent must drop its write ends, or read would never see end of file while it still held
    // a writer.
    close(outPipe[1]);
    close(errPipe[1]);
    if (pid < 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        return result;
    }

    QByteArray out;
    QByteArray err;
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool timedOut = false;
    // A stream that ends is marked -1, which poll ignores; the loop runs until both streams have
    // ended.
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        // The wait is recomputed each pass, so repeated wakeups cannot stretch past the deadline.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        if (poll(fds, 2, static_cast<int>(left.count())) < 0)
            break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            // A return of 0 (hangup or end of file) or an error closes that stream only.
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                (i == 0 ? out : err).append(buffer, static_cast<int>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
            }
        }
    }
    for (const pollfd& fd : fds) {
        if (fd.fd >= 0)
            close(fd.fd);
    }
    // Without the kill, the blocking waitpid below would wait on a hung child for ever.
    if (timedOut)
        kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // A timeout gives -1 even if the child exited normally during the kill.
    result.exitCode = timedOut ? -1 : ExitCodeOf(status);
    result.out = QString::fromUtf8(out);
    result.err = QString::fromUtf8(err);
    return result;
}

pid_t StartProcess(const QString& program, const QStringList& arguments)
{
    Argv argv(program, arguments);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died between fork and prctl, the child has already been reparented and no
        // signal would come, so it quits.
        if (getppid() != parent)
            _exit(1);  // the test died before the request took hold
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execv(argv.pointers[0], argv.pointers.data());
        _exit(127);
    }
    return pid > 0 ? pid : 0;
}

void EndProcess(pid_t pid, int timeoutMs)
{
    if (pid <= 0)
        return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Checks every 5 ms with WNOHANG, so a child that ends early is reaped at once.
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}
