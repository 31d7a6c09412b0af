// A long run of plug cycles: the program runs on the offscreen platform with its window shown and the
// lighting preview on, while the emulated keyboard is pulled out and plugged in again, each time after the
// program has read its arrival, and the window opened again (a removal hides it). The program's resident
// memory, open files and threads are printed at the start, every 100 cycles and at the end: a leak shows
// as a column that keeps growing.
//
// plug_cycle_soak [--cycles N]   (1000 unless told)
#include "ChildProcess.h"
#include "EmulatorProcess.h"
#include "PrivateFolders.h"
#include "ProcessFigures.h"

#include "platform/SingleInstance.h"
#include "storage/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>

#include <sys/wait.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDefaultCycles = 1000;
constexpr int kSampleEvery = 100;
constexpr auto kGiveUp = std::chrono::seconds(60);
// The keyboard has answered nothing for this long: the program's reads of an arrival have ended.
constexpr auto kQuiet = std::chrono::milliseconds(200);
const QString kProgram = QStringLiteral(TESSEL_BIN_DIR "/tessel");

int Cycles(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--cycles") == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    }
    return kDefaultCycles;
}

bool WaitFor(const std::function<bool()>& done)
{
    const auto start = Clock::now();
    while (!done()) {
        if (Clock::now() - start > kGiveUp)
            return false;
        QThread::msleep(5);
    }
    return true;
}

// The lighting switch on, as the user leaves it: the preview runs whenever the window shows.
bool SwitchLightingOn()
{
    AppPaths paths = ComputeAppPaths(kProgram);
    ComputeUserPaths(paths);
    QFile ini(paths.UserIni);
    return QDir().mkpath(paths.UserDir) && ini.open(QIODevice::WriteOnly) && ini.write("[KEYCOLOR]\nDengCheck=1\n") > 0;
}

class Soak {
public:
    Soak(EmulatorProcess& emulator, QString log) : m_emulator(emulator), m_log(std::move(log)) {}

    bool Start()
    {
        ::setenv("LOG", m_log.toLocal8Bit().constData(), 1);
        // Started by hand with a keyboard present: the window opens by itself.
        m_pid = StartProcess(QStringLiteral("/bin/sh"),
                             {QStringLiteral("-c"), QStringLiteral("exec \"$0\" 2>>\"$LOG\""), kProgram});
        return m_pid != 0 && WaitFor([&] { return LogCount(m_log, "window opened") == 1; }) && WaitForQuiet();
    }

    bool Cycle()
    {
        const int opened = LogCount(m_log, "window opened");
        // The trace would otherwise grow by every report of every cycle.
        m_emulator.ClearTrace();
        if (!Control("unplug") || !Control("plug"))
            return false;
        // The arrival has been read when the keyboard got reports and then none for a while.
        if (!WaitFor([&] { return LogCount(m_emulator.TracePath(), R"("kind": "out")") > 0; }) || !WaitForQuiet())
            return false;
        // What a second start of the program sends, without the start.
        return m_instance.SendToRunningInstance(kTagOpen) &&
               WaitFor([&] { return LogCount(m_log, "window opened") > opened; });
    }

    void Sample(int cycle) const
    {
        std::printf("%8d %14.1f %10ld %10ld %14.1f\n", cycle, ResidentMiB(m_pid), OpenFileCount(m_pid),
                    ThreadCount(m_pid), CpuSeconds(m_pid));
        std::fflush(stdout);
    }

    bool Running() const { return m_pid != 0 && waitpid(m_pid, nullptr, WNOHANG) == 0; }

    void Stop()
    {
        if (m_pid == 0)
            return;
        RunProcess(kProgram, {QStringLiteral("/Kill")});
        EndProcess(std::exchange(m_pid, 0), 5000);
    }

private:
    bool Control(const char* command) const { return m_emulator.Control({QString::fromLatin1(command)}).exitCode == 0; }
    // Every report and reply adds a line to the trace: its size is read without asking the emulator.
    qint64 TraceSize() const { return QFileInfo(m_emulator.TracePath()).size(); }

    bool WaitForQuiet() const
    {
        qint64 last = TraceSize();
        auto since = Clock::now();
        return WaitFor([&] {
            const qint64 now = TraceSize();
            if (now != last) {
                last = now;
                since = Clock::now();
            }
            return Clock::now() - since >= kQuiet;
        });
    }

    EmulatorProcess& m_emulator;
    QString m_log;
    SingleInstance m_instance{QStringLiteral("tessel")};
    pid_t m_pid = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int cycles = Cycles(argc, argv);
    QTemporaryDir dir;
    // A program the user runs is neither found nor disturbed.
    UsePrivateFolders(dir);
    ::setenv("QT_LOGGING_RULES", "tessel.app.debug=true", 1);
    if (!SwitchLightingOn()) {
        std::fprintf(stderr, "the lighting switch could not be set\n");
        return 1;
    }
    EmulatorProcess emulator;
    if (!emulator.Start()) {
        std::fprintf(stderr, "the emulated keyboard did not start\n");
        return 1;
    }
    Soak soak(emulator, dir.filePath(QStringLiteral("tessel.log")));
    if (!soak.Start()) {
        std::fprintf(stderr, "the program did not open its window\n");
        return 1;
    }
    const auto started = Clock::now();
    std::printf("%8s %14s %10s %10s %14s\n", "cycles", "resident MiB", "open fds", "threads", "CPU seconds");
    soak.Sample(0);
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        if (!soak.Cycle() || !soak.Running()) {
            std::fprintf(stderr, "cycle %d did not end: the program %s\n", cycle,
                         soak.Running() ? "did not read the keyboard or open its window" : "has ended");
            return 1;
        }
        if (cycle % kSampleEvery == 0 || cycle == cycles)
            soak.Sample(cycle);
    }
    std::printf("%d cycles in %.0f s\n", cycles, std::chrono::duration<double>(Clock::now() - started).count());
    soak.Stop();
    return 0;
}
