// Figures for the program's start with the emulated keyboard present: the time from starting the process
// to its icon in the tray (its start-up message handled), and its resident memory once the keyboard has
// been read. Each run starts the real program on the offscreen platform and ends it with "/Kill".
#include "ChildProcess.h"
#include "EmulatorProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const QString kProgram = QStringLiteral(TESSEL_BIN_DIR "/tessel");
constexpr int kRuns = 10;
constexpr auto kGiveUp = std::chrono::seconds(30);
// After the tray: time for the presence thread to read the keyboard before memory is measured.
constexpr auto kSettle = std::chrono::milliseconds(1500);

bool LogHas(const QString& log, const char* text)
{
    QFile file(log);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
}

// VmRSS of the process in KiB; -1 when it cannot be read.
long ResidentKiB(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

struct Run {
    double secondsToTray = 0;
    long residentKiB = 0;
};

bool OneRun(const QTemporaryDir& dir, int index, Run& run)
{
    const QString log = dir.filePath(QStringLiteral("run%1.log").arg(index));
    const auto start = Clock::now();
    const pid_t pid = StartProcess(QStringLiteral("/bin/sh"), {"-c", "exec \"$0\" /Start 2>\"$1\"", kProgram, log});
    if (pid == 0)
        return false;
    while (!LogHas(log, "started: in the tray")) {
        if (Clock::now() - start > kGiveUp || waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "run %d: the program did not reach the tray\n", index);
            EndProcess(pid, 0);
            return false;
        }
        QThread::usleep(200);
    }
    run.secondsToTray = std::chrono::duration<double>(Clock::now() - start).count();
    QThread::msleep(std::chrono::duration_cast<std::chrono::milliseconds>(kSettle).count());
    run.residentKiB = ResidentKiB(pid);
    RunProcess(kProgram, {QStringLiteral("/Kill")});
    EndProcess(pid, 5000);
    return true;
}

template <typename T>
T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main()
{
    QTemporaryDir dir;
    // A user folder of its own, so that a program the user runs is neither found nor disturbed.
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = dir.filePath(QString::fromLatin1(variable));
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        ::setenv(variable, folder.toLocal8Bit().constData(), 1);
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("QT_LOGGING_RULES", "tessel.app.debug=true", 1);

    EmulatorProcess emulator;
    if (!emulator.Start()) {
        std::fprintf(stderr, "the emulated keyboard did not start\n");
        return 1;
    }
    std::vector<double> seconds;
    std::vector<long> memory;
    for (int i = 0; i < kRuns; ++i) {
        Run run;
        if (!OneRun(dir, i, run))
            return 1;
        seconds.push_back(run.secondsToTray);
        memory.push_back(run.residentKiB);
    }
    std::printf("start to tray, keyboard present, %d runs: median %.1f ms, min %.1f ms, max %.1f ms\n", kRuns,
                Median(seconds) * 1e3, *std::min_element(seconds.begin(), seconds.end()) * 1e3,
                *std::max_element(seconds.begin(), seconds.end()) * 1e3);
    std::printf("resident memory after start: median %.1f MiB, max %.1f MiB\n", Median(memory) / 1024.0,
                *std::max_element(memory.begin(), memory.end()) / 1024.0);
    return 0;
}
