// Figures for the lighting preview in the shown window (offscreen, or the X server of DISPLAY with
// QT_QPA_PLATFORM=xcb): per lighting mode, the process's CPU share while the preview runs on its own
// timer, and percentiles of one preview step plus the repaint it causes, timed on extra steps driven here.
// Usage: preview_paint_bench [SECONDS_PER_MODE [MODE...]] (default 2 s, every mode 0-21).
#include "CTesselDlgTestPeer.h"
#include "LightingPanelTestPeer.h"
#include "LightingBenchWindow.h"
#include "PrivateFolders.h"

#include "app/CTesselDlg.h"
#include "lighting/panel/LightingPanel.h"
#include "lighting/LightingRecord.h"

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWaitLimitMs = LightingBenchWindow::kWaitLimitMs;
// Paced steps come as the window's timer brings them, with the event loop (and the display server) idle
// between; back-to-back steps also show what a backlog costs.
constexpr int kPacedSteps = 100;
constexpr auto kPace = std::chrono::milliseconds(25);
constexpr int kBurstSteps = 400;
constexpr int kLastMode = 21;

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(fraction * double(values.size())))];
}

// The program's own event loop, as the tray runs it (QTest::qWait would wake every 10 ms).
void RunEventLoop(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

int main(int argc, char** argv)
{
    const int secondsPerMode = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2;
    std::vector<int> modes;
    for (int i = 2; i < argc; ++i)
        modes.push_back(std::clamp(std::atoi(argv[i]), 0, kLastMode));
    if (modes.empty()) {
        for (int mode = 0; mode <= kLastMode; ++mode)
            modes.push_back(mode);
    }
    QTemporaryDir dir;
    UsePrivateFolders(dir);
    QApplication app(argc, argv);

    LightingBenchWindow bench;
    if (!bench.Start())
        return 1;
    EmulatorProcess& emulator = bench.Emulator();
    CTesselDlg& window = bench.Window();
    const auto lightingSettled = [&] { return !LightingPanelTestPeer::Busy(CTesselDlgTestPeer::Lighting(window)); };
    if (!QTest::qWaitFor([&] { return window.isVisible() && CTesselDlgTestPeer::PreviewRunning(window); },
                         kWaitLimitMs)) {
        std::fprintf(stderr, "the preview does not run\n");
        return 1;
    }

    std::printf("platform %s, %d s per mode; step+paint in ms: %d steps paced by the event loop, %d back to back\n",
                qPrintable(QApplication::platformName()), secondsPerMode, kPacedSteps, kBurstSteps);
    std::printf("mode  cpu%%   paced p50       p99  burst p50       p99       max\n");
    for (int mode : modes) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", mode);
        const bool told =
            emulator.Control({"poke", "lighting", "0", QString::number(kLightingModeOffset), QString::fromLatin1(hex)})
                    .exitCode == 0 &&
            emulator.Control({"event", "0x0401"}).exitCode == 0;
        if (!told || !QTest::qWaitFor(
                         [&] { return CTesselDlgTestPeer::Lighting(window).State().mode == mode && lightingSettled(); },
                         kWaitLimitMs)) {
            std::fprintf(stderr, "the window did not show mode %d\n", mode);
            return 1;
        }

        const double cpuBefore = CpuSeconds();
        const Clock::time_point wallBefore = Clock::now();
        RunEventLoop(std::chrono::seconds(secondsPerMode));
        const double cpuShare =
            (CpuSeconds() - cpuBefore) / std::chrono::duration<double>(Clock::now() - wallBefore).count();

        const auto timedStep = [&] {
            const Clock::time_point before = Clock::now();
            emit window.PreviewStep();
            QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
            return Milliseconds(Clock::now() - before);
        };
        std::vector<double> paced;
        for (int i = 0; i < kPacedSteps; ++i) {
            paced.push_back(timedStep());
            RunEventLoop(kPace);
        }
        std::vector<double> burst;
        for (int i = 0; i < kBurstSteps; ++i)
            burst.push_back(timedStep());
        std::printf("%4d  %5.2f  %8.3f  %8.3f  %8.3f  %8.3f  %8.3f\n", mode, 100.0 * cpuShare, Percentile(paced, 0.5),
                    Percentile(paced, 0.99), Percentile(burst, 0.5), Percentile(burst, 0.99), Percentile(burst, 1.0));
    }
    return 0;
}
