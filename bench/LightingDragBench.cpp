// Figures for the lighting panel: the brightness slider dragged 0 -> 5 -> 0 one step per event, as fast as
// the events come, with the emulated keyboard answering each report after 1 ms. Per pass: the reports the
// keyboard got, the time from the last move until the keyboard holds the final value with nothing left to
// send, and the longest the window's thread spent on one move.
#include "CTesselDlgTestPeer.h"
#include "LightingPanelTestPeer.h"
#include "LightingBenchWindow.h"
#include "PrivateFolders.h"
#include "SerialWorkerTestPeer.h"

#include "app/CTesselDlg.h"
#include "session/KeyboardService.h"
#include "lighting/panel/LightingPanel.h"
#include "lighting/LightingRecord.h"
#include "model/KeyboardWorker.h"
#include "skin/CBitmapSlider.h"

#include <QApplication>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;
// Each of the five passes prints one line of figures, and any failed wait ends the run with exit
// code 1.
constexpr int kPasses = 5;
constexpr int kBrightnessSlider = 1178;
constexpr int kWaitLimitMs = LightingBenchWindow::kWaitLimitMs;

// Converts a steady_clock duration to fractional milliseconds, so 1500 us gives 1.5.
double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Takes the first string of the dump's "lighting" array, decodes it from hex and returns the byte
// at the brightness offset, or -1 when the decoded record is too short to hold that byte.
int HeldBrightness(const EmulatorProcess& emulator)
{
    const QByteArray record =
        QByteArray::fromHex(emulator.Dump().value("lighting").toArray().at(0).toString().toLatin1());
    return record.size() > kLightingBrightnessOffset ? record.at(kLightingBrightnessOffset) : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    // The folders and the platform variable must be set before QApplication is built, because the
    // application reads its environment when it is constructed.
    UsePrivateFolders(dir);
    QApplication app(argc, argv);

    LightingBenchWindow bench({"--latency-us", "1000"});
    if (!bench.Start())
        return 1;
    EmulatorProcess& emulator = bench.Emulator();
    KeyboardService& keyboard = bench.Keyboard();
    CTesselDlg& window = bench.Window();
    // Key clicks go to this widget, which is found by its control id in the window.
    auto& slider = *qobject_cast<CBitmapSlider*>(window.Control(kBrightnessSlider));

    for (int pass = 0; pass < kPasses; ++pass) {
        // Each pass starts from a known state: Home, then a wait until the panel is idle and the
        // keyboard holds 0, so that writes left over from the previous pass do not count here.
        QTest::keyClick(&slider, Qt::Key_Home);
        if (!QTest::qWaitFor(
                [&] {
                    return !LightingPanelTestPeer::Busy(CTesselDlgTestPeer::Lighting(window)) &&
                           HeldBrightness(emulator) == 0;
                },
                kWaitLimitMs))
            return 1;
        // The report counter is read before the moves, and the difference taken later gives only
        // this pass's reports.
        const int reportsBefore = emulator.Dump().value("reports").toInt();
        Clock::duration longest{};
        // Five steps up and five down make ten moves and end back at 0.
        const std::pair<Qt::Key, int> moves[] = {{Qt::Key_Right, 5}, {Qt::Key_Left, 5}};
        for (const auto& [key, count] : moves) {
            for (int i = 0; i < count; ++i) {
                const Clock::time_point before = Clock::now();
                QTest::keyClick(&slider, key);
                // Pending events are handled inside the timed span, so each move's work on this
                // thread counts toward the longest block.
                QCoreApplication::processEvents();
                longest = std::max(longest, Clock::now() - before);
            }
        }
        // This time is taken after the last move's events are handled, so the settle time leaves
        // out that handling.
        const Clock::time_point lastMove = Clock::now();
        // The wait needs both conditions because a panel that is no longer busy may still leave
        // reports queued in the worker.
        if (!QTest::qWaitFor(
                [&] {
                    return !LightingPanelTestPeer::Busy(CTesselDlgTestPeer::Lighting(window)) &&
                           SerialWorkerTestPeer::Idle(keyboard.Worker());
                },
                kWaitLimitMs))
            return 1;
        const Clock::time_point settled = Clock::now();
        if (HeldBrightness(emulator) != 0) {
            std::fprintf(stderr, "the keyboard holds %d, not 0\n", HeldBrightness(emulator));
            return 1;
        }
        // This counts every report sent since reportsBefore, including any sent during the settle
        // wait.
        const int reports = emulator.Dump().value("reports").toInt() - reportsBefore;
        std::printf("pass %d: 10 moves, %d reports, last move to final value held %.1f ms, longest window block "
                    "per move %.2f ms\n",
                    pass + 1, reports, Milliseconds(settled - lastMove), Milliseconds(longest));
    }
    return 0;
}
