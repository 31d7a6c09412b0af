// Figures for the wlroots focus watcher under a headless sway:
//   (a) wake-ups per second of the watching process while the focus does not change;
//   (b) the time from a focus move (swaymsg has returned) to the watcher's report, over several moves.
#include "HeadlessSway.h"

#include "focus/WlrootsFocusSource.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kIdleSeconds = 10;
constexpr int kMoves = 20;

// Voluntary context switches of every thread of this process: each is a wake-up after the thread slept.
long OwnWakeUps()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    long sum = 0;
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:"))
                sum += line.mid(24).trimmed().toLong();
        }
    }
    return sum;
}

// Runs the event loop until the watcher reports `appId`, or 5 s pass; the milliseconds it took, or -1.
double WaitForReport(FocusSource& source, const QString& appId)
{
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    const auto connection =
        QObject::connect(&source, &FocusSource::FocusChanged, &loop, [&](const FocusedWindow& window) {
            if (window.appId == appId)
                loop.quit();
        });
    QTimer::singleShot(5000, &loop, [&] { loop.exit(1); });
    const bool reported = loop.exec() == 0;
    QObject::disconnect(connection);
    return reported ? double(clock.nsecsElapsed()) / 1e6 : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    HeadlessSway sway;
    if (!sway.Problem().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(sway.Problem()));
        return 1;
    }
    qputenv("WAYLAND_DISPLAY", sway.WaylandDisplay().toUtf8());
    const QStringList appIds{QStringLiteral("org.tessel.bench.One"), QStringLiteral("org.tessel.bench.Two")};
    // A new window takes the focus once it is up.
    const auto openWindow = [&sway](const QString& appId) {
        auto window = std::make_unique<SwayTestWindow>(sway, appId, appId);
        QElapsedTimer waited;
        waited.start();
        while (sway.FocusedAppId() != appId) {
            if (waited.elapsed() > 20000)
                return std::unique_ptr<SwayTestWindow>();
            QThread::msleep(20);
        }
        return window;
    };
    const auto one = openWindow(appIds[0]);
    const auto two = openWindow(appIds[1]);
    if (!one || !two) {
        std::fprintf(stderr, "the windows did not come up on sway\n");
        return 1;
    }

    WlrootsFocusSource source;
    if (!source.Start()) {
        std::fprintf(stderr, "%s\n", qPrintable(source.Problem()));
        return 1;
    }
    if (WaitForReport(source, appIds[1]) < 0) {
        std::fprintf(stderr, "no first report\n");
        return 1;
    }

    QEventLoop idle;
    const long before = OwnWakeUps();
    QTimer::singleShot(kIdleSeconds * 1000, &idle, &QEventLoop::quit);
    idle.exec();
    const double wakeUpsPerSecond = double(OwnWakeUps() - before - 1) / kIdleSeconds;  // less the timer's own

    std::vector<double> latencies;
    for (int i = 0; i < kMoves; ++i) {
        const QString& appId = appIds[i % 2];
        if (!sway.Command(QStringLiteral("[app_id=\"%1\"] focus").arg(appId)))
            return 1;
        latencies.push_back(WaitForReport(source, appId));
    }
    std::sort(latencies.begin(), latencies.end());
    std::printf("idle, focus unchanged for %d s: %.2f wake-ups per second\n", kIdleSeconds, wakeUpsPerSecond);
    std::printf("report after a focus move (%d moves): median %.2f ms, worst %.2f ms\n", kMoves,
                latencies[latencies.size() / 2], latencies.back());
    return 0;
}
