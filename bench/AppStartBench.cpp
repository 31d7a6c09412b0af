// What the program costs in the tray, with the emulated keyboard present, each figure beside the same
// figure of a bare Qt tray program measured in the same run (bare_tray_program), so that a loaded machine
// shows as both growing rather than as the program getting slower: the time from starting the process to
// its icon in the tray, resident memory there, wake-ups and CPU while it idles there, the time from a
// second start (which opens the window) to the window's first paint, and resident memory with the window
// shown. Both run on the offscreen platform; "/Kill" ends them.
//
// app_start_bench [--idle-seconds N]   (the idle window, 60 s unless told)
#include "ChildProcess.h"
#include "EmulatorProcess.h"
#include "PrivateFolders.h"
#include "ProcessFigures.h"

#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 10;
constexpr auto kGiveUp = std::chrono::seconds(30);
// After the tray or an open: time for the presence thread to read the keyboard, and for the window to
// settle, before memory is measured.
constexpr auto kSettle = std::chrono::milliseconds(1500);
constexpr int kDefaultIdleSeconds = 60;

struct Program {
    const char* name;
    QString path;
    QStringList startArguments;
    const char* paintedMarker;  // what its log says at the window's first paint
};

const std::array kPrograms{
    Program{"tessel", QStringLiteral(TESSEL_BIN_DIR "/tessel"), {QStringLiteral("/Start")}, "CTesselDlg painted"},
    Program{"bare Qt tray", QStringLiteral(BARE_TRAY_PROGRAM), {}, "window painted"},
};

// Milliseconds from `start` until the log says `text`; nullopt when the process ended or it took too long.
std::optional<double> WaitForLog(pid_t pid, const QString& log, const char* text, Clock::time_point start)
{
    while (LogCount(log, text) == 0) {
        if (Clock::now() - start > kGiveUp || waitpid(pid, nullptr, WNOHANG) == pid)
            return std::nullopt;
        QThread::usleep(200);
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Voluntary context switches of every thread: each is a wake-up after the thread slept.
long WakeUps(pid_t pid)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    long sum = 0;
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        sum += std::max(
            0L, StatusField(ProcFile(tasks.filePath(task + QStringLiteral("/status"))), "voluntary_ctxt_switches:"));
    return sum;
}

class RunningProgram {
public:
    RunningProgram(const Program& program, QString log) : m_program(program), m_log(std::move(log)) {}
    ~RunningProgram() { Stop(); }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Milliseconds from the start of the process to its icon in the tray.
    std::optional<double> StartToTray()
    {
        QStringList arguments{QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$@\" 2>>\"$LOG\"")};
        arguments += m_program.path;
        arguments += m_program.startArguments;
        ::setenv("LOG", m_log.toLocal8Bit().constData(), 1);
        const auto start = Clock::now();
        m_pid = StartProcess(QStringLiteral("/bin/sh"), arguments);
        if (m_pid == 0)
            return std::nullopt;
        return WaitForLog(m_pid, m_log, "started: in the tray", start);
    }

    // Milliseconds from a second start of the program to the first paint of the running one's window.
    std::optional<double> OpenToFirstPaint() const
    {
        const auto start = Clock::now();
        if (RunProcess(m_program.path, {}).exitCode != 0)
            return std::nullopt;
        return WaitForLog(m_pid, m_log, m_program.paintedMarker, start);
    }

    void Stop()
    {
        if (m_pid == 0)
            return;
        RunProcess(m_program.path, {QStringLiteral("/Kill")});
        EndProcess(std::exchange(m_pid, 0), 5000);
    }

    pid_t Pid() const { return m_pid; }

private:
    const Program& m_program;
    QString m_log;
    pid_t m_pid = 0;
};

void Settle()
{
    QThread::msleep(std::chrono::duration_cast<std::chrono::milliseconds>(kSettle).count());
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Figures {
    std::vector<double> toTrayMs;
    std::vector<double> trayMiB;
    double wakeUpsPerSecond = -1;
    double idleCpuPercent = -1;
    std::vector<double> openToPaintMs;
    std::vector<double> shownMiB;
};

void PrintRow(const char* figure, double program, double reference)
{
    const auto cell = [](double value) {
        return value < 0 ? QStringLiteral("not measured") : QString::number(value, 'f', 2);
    };
    const QString ratio =
        program < 0 || reference <= 0 ? QStringLiteral("-") : QString::number(program / reference, 'f', 2);
    std::printf("%-52s %14s %14s %8s\n", figure, qPrintable(cell(program)), qPrintable(cell(reference)),
                qPrintable(ratio));
}

QByteArray LoadAverage()
{
    return ProcFile(QStringLiteral("/proc/loadavg")).trimmed();
}

int IdleSeconds(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--idle-seconds") == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    }
    return kDefaultIdleSeconds;
}

}  // namespace

int main(int argc, char** argv)
{
    const int idleSeconds = IdleSeconds(argc, argv);
    QTemporaryDir dir;
    // A program the user runs is neither found nor disturbed.
    UsePrivateFolders(dir);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("QT_LOGGING_RULES", "tessel.app.debug=true\ntessel.skin.debug=true", 1);

    EmulatorProcess emulator;
    if (!emulator.Start()) {
        std::fprintf(stderr, "the emulated keyboard did not start\n");
        return 1;
    }
    const QByteArray loadBefore = LoadAverage();
    std::array<Figures, kPrograms.size()> figures;
    int logIndex = 0;
    const auto nextLog = [&] { return dir.filePath(QStringLiteral("run%1.log").arg(logIndex++)); };

    // Turn about, so that a busy moment of the machine falls on both.
    for (int i = 0; i < kRuns; ++i) {
        for (std::size_t p = 0; p < kPrograms.size(); ++p) {
            RunningProgram running(kPrograms[p], nextLog());
            const std::optional<double> ms = running.StartToTray();
            if (!ms) {
                std::fprintf(stderr, "%s did not reach the tray\n", kPrograms[p].name);
                return 1;
            }
            figures[p].toTrayMs.push_back(*ms);
            Settle();
            figures[p].trayMiB.push_back(ResidentMiB(running.Pid()));
            const std::optional<double> openMs = running.OpenToFirstPaint();
            if (!openMs) {
                std::fprintf(stderr, "%s: no first paint seen after a second start\n", kPrograms[p].name);
                return 1;
            }
            figures[p].openToPaintMs.push_back(*openMs);
            Settle();
            figures[p].shownMiB.push_back(ResidentMiB(running.Pid()));
        }
    }

    // Both idle side by side over the same window.
    std::vector<std::unique_ptr<RunningProgram>> idle;
    for (const Program& program : kPrograms) {
        idle.push_back(std::make_unique<RunningProgram>(program, nextLog()));
        if (!idle.back()->StartToTray()) {
            std::fprintf(stderr, "%s did not reach the tray\n", program.name);
            return 1;
        }
    }
    Settle();
    std::array<long, kPrograms.size()> wakeUps{};
    std::array<double, kPrograms.size()> cpu{};
    for (std::size_t p = 0; p < kPrograms.size(); ++p) {
        wakeUps[p] = WakeUps(idle[p]->Pid());
        cpu[p] = CpuSeconds(idle[p]->Pid());
    }
    QThread::sleep(static_cast<unsigned long>(idleSeconds));
    for (std::size_t p = 0; p < kPrograms.size(); ++p) {
        figures[p].wakeUpsPerSecond = double(WakeUps(idle[p]->Pid()) - wakeUps[p]) / idleSeconds;
        figures[p].idleCpuPercent = (CpuSeconds(idle[p]->Pid()) - cpu[p]) * 100.0 / idleSeconds;
    }
    idle.clear();

    const Figures& program = figures[0];
    const Figures& reference = figures[1];
    std::printf("load average before: %s, after: %s (a shared machine: read the ratios)\n", loadBefore.constData(),
                LoadAverage().constData());
    std::printf("%-52s %14s %14s %8s\n", "figure", kPrograms[0].name, kPrograms[1].name, "ratio");
    PrintRow(qPrintable(QStringLiteral("start to tray, median of %1 (ms)").arg(kRuns)), Median(program.toTrayMs),
             Median(reference.toTrayMs));
    PrintRow("resident memory in the tray, median (MiB)", Median(program.trayMiB), Median(reference.trayMiB));
    PrintRow("wake-ups per second in the tray", program.wakeUpsPerSecond, reference.wakeUpsPerSecond);
    PrintRow(qPrintable(QStringLiteral("CPU in the tray over %1 s (%)").arg(idleSeconds)), program.idleCpuPercent,
             reference.idleCpuPercent);
    PrintRow(qPrintable(QStringLiteral("second start to first paint, median of %1 (ms)").arg(kRuns)),
             Median(program.openToPaintMs), Median(reference.openToPaintMs));
    PrintRow("resident memory with the window shown, median (MiB)", Median(program.shownMiB),
             Median(reference.shownMiB));
    return 0;
}
