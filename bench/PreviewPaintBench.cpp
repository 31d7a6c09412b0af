// Figures for the lighting preview in the shown window (offscreen, or the X server of DISPLAY with
// QT_QPA_PLATFORM=xcb): per lighting mode, the process's CPU share while the preview runs on its own
// timer, and percentiles of one preview step plus the repaint it causes, timed on extra steps driven here.
// Usage: preview_paint_bench [SECONDS_PER_MODE] (default 2).
#include "LightingBenchWindow.h"
#include "PrivateFolders.h"

#include "app/CTesselDlg.h"
#include "app/LightingPanel.h"
#include "lighting/LightingRecord.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWaitLimitMs = LightingBenchWindow::kWaitLimitMs;
constexpr int kTimedSteps = 400;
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

}  // namespace

int main(int argc, char** argv)
{
    const int secondsPerMode = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2;
    QTemporaryDir dir;
    UsePrivateFolders(dir);
    QApplication app(argc, argv);

    LightingBenchWindow bench;
    if (!bench.Start())
        return 1;
    EmulatorProcess& emulator = bench.Emulator();
    CTesselDlg& window = bench.Window();
    const auto lightingSettled = [&] { return !window.Lighting().Busy(); };
    if (!QTest::qWaitFor([&] { return window.isVisible() && window.PreviewRunning(); }, kWaitLimitMs)) {
        std::fprintf(stderr, "the preview does not run\n");
        return 1;
    }

    std::printf("platform %s, %d s per mode, %d timed steps per mode\n", qPrintable(QApplication::platformName()),
                secondsPerMode, kTimedSteps);
    std::printf("mode  cpu%%   step+paint p50 ms  p99 ms  max ms\n");
    for (int mode = 0; mode <= kLastMode; ++mode) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", mode);
        const bool told =
            emulator.Control({"poke", "lighting", "0", QString::number(kLightingModeOffset), QString::fromLatin1(hex)}).exitCode == 0 &&
            emulator.Control({"event", "0x0401"}).exitCode == 0;
        if (!told || !QTest::qWaitFor([&] { return window.Lighting().State().mode == mode && lightingSettled(); }, kWaitLimitMs)) {
            std::fprintf(stderr, "the window did not show mode %d\n", mode);
            return 1;
        }

        const double cpuBefore = CpuSeconds();
        const Clock::time_point wallBefore = Clock::now();
        QTest::qWait(secondsPerMode * 1000);
        const double cpuShare = (CpuSeconds() - cpuBefore) / std::chrono::duration<double>(Clock::now() - wallBefore).count();

        std::vector<double> steps;
        steps.reserve(kTimedSteps);
        for (int i = 0; i < kTimedSteps; ++i) {
            const Clock::time_point before = Clock::now();
            emit window.PreviewStep();
            QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
            steps.push_back(Milliseconds(Clock::now() - before));
        }
        std::printf("%4d  %5.2f  %17.3f  %6.3f  %6.3f\n", mode, 100.0 * cpuShare, Percentile(steps, 0.5),
                    Percentile(steps, 0.99), Percentile(steps, 1.0));
    }
    return 0;
}
