// What following the focus costs, on an X server of the bench's own (Xvfb) where the bench plays the
// window manager: the program's wake-ups per second in the tray with rules active and the focus not
// moving, and the time from the end of the 250 ms settle to the profile switch reaching the emulated
// keyboard (seen in its trace of reports).
//
// focus_switch_bench [--idle-seconds N] [--switches N]   (20 s and 20 switches unless told)
#include "ChildProcess.h"
#include "EmulatorProcess.h"
#include "OwnXServer.h"
#include "PrivateFolders.h"
#include "X11Desktop.h"

#include "model/FocusRules.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include <csignal>
#include <sys/wait.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kSettleTime = std::chrono::milliseconds(250);
constexpr auto kGiveUp = std::chrono::seconds(30);

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

long VoluntarySwitches(pid_t pid)
{
    long sum = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QByteArray& line : ReadFile(tasks + u'/' + task + QStringLiteral("/status")).split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:"))
                sum += line.mid(24).trimmed().toLong();
        }
    }
    return sum;
}

bool WaitFor(const std::function<bool()>& done)
{
    const auto start = Clock::now();
    while (!done()) {
        if (Clock::now() - start > kGiveUp)
            return false;
        QThread::usleep(200);
    }
    return true;
}

int Fail(const char* what)
{
    std::fprintf(stderr, "focus_switch_bench: %s\n", what);
    return 1;
}

int Argument(int argc, char** argv, const char* name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return std::atoi(argv[i + 1]);
    }
    return fallback;
}

}  // namespace

int main(int argc, char** argv)
{
    const int idleSeconds = Argument(argc, argv, "--idle-seconds", 20);
    const int switches = Argument(argc, argv, "--switches", 20);
    QTemporaryDir dir;
    UsePrivateFolders(dir);
    OwnXServer server(QStandardPaths::findExecutable(QStringLiteral("Xvfb")));
    if (server.Display().isEmpty()) {
        std::fprintf(stderr, "focus_switch_bench: Xvfb did not start\n");
        return 1;
    }
    X11Desktop desktop(server.Display());
    const xcb_window_t windows[] = {desktop.OpenWindow("game", "Game", QStringLiteral("Level 1")),
                                    desktop.OpenWindow("editor", "Editor", QStringLiteral("notes.txt"))};
    FocusRules rules;
    rules.rules = {{QStringLiteral("game"), QString(), 3}, {QStringLiteral("editor"), QString(), 2}};
    if (!SaveFocusRules(rules))
        return Fail("the rules could not be written");
    EmulatorProcess emulator;
    if (!emulator.Start())
        return Fail("the emulated keyboard did not start");

    ::setenv("DISPLAY", server.Display().toLocal8Bit().constData(), 1);
    ::setenv("XDG_SESSION_TYPE", "x11", 1);
    const QString log = dir.filePath(QStringLiteral("tessel.log"));
    ::setenv("LOG", log.toLocal8Bit().constData(), 1);
    ::setenv("QT_LOGGING_RULES", "tessel.app.debug=true", 1);
    const pid_t pid = StartProcess(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec \"$0\" /Start 2>>\"$LOG\""),
                                                               QStringLiteral(TESSEL_BIN_DIR "/tessel")});
    if (pid == 0 || !WaitFor([&] { return ReadFile(log).contains("started: in the tray"); }))
        return Fail("the program did not reach the tray");
    desktop.Activate(windows[1]);
    if (!WaitFor([&] { return emulator.Dump().value("active_profile").toInt() == 1; }))
        return Fail("the first focus change did not switch the keyboard");
    QThread::sleep(2);  // the start's own work over

    const long before = VoluntarySwitches(pid);
    QThread::sleep(unsigned(idleSeconds));
    const double wakeUps = double(VoluntarySwitches(pid) - before) / idleSeconds;

    std::vector<double> latencies;
    for (int i = 0; i < switches; ++i) {
        const int next = i % 2 == 0 ? 0 : 1;  // game (profile index 2), then editor (1)
        const int wanted = next == 0 ? 2 : 1;
        const qsizetype traced = ReadFile(emulator.TracePath()).size();
        const auto activated = Clock::now();
        desktop.Activate(windows[next]);
        // The switch is the first report written to the keyboard after the focus moved.
        if (!WaitFor([&] { return ReadFile(emulator.TracePath()).mid(traced).contains("\"out\""); }))
            return Fail("no report reached the keyboard after a focus change");
        const auto seen = Clock::now();
        latencies.push_back(std::chrono::duration<double, std::milli>(seen - activated - kSettleTime).count());
        if (!WaitFor([&] { return emulator.Dump().value("active_profile").toInt() == wanted; }))
            return Fail("a focus change did not switch the keyboard");
        QThread::msleep(300);
    }
    std::sort(latencies.begin(), latencies.end());
    std::printf("wake-ups per second in the tray, rules active, focus still (%d s): %.2f\n", idleSeconds, wakeUps);
    std::printf("end of the settle to the switch at the keyboard, %zu switches: min %.1f ms, median %.1f ms, max %.1f ms\n",
                latencies.size(), latencies.front(), latencies[latencies.size() / 2], latencies.back());
    ::kill(pid, SIGTERM);
    EndProcess(pid, 10000);
    return 0;
}
