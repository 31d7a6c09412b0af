// What following the focus costs, on a desktop of the bench's own with two windows of different
// applications: the program's wake-ups per second in the tray with rules active and the focus not moving,
// and the time from the end of the 250 ms settle to the profile switch reaching the emulated keyboard (seen
// in its trace of reports). The desktop is an X server (Xvfb) where the bench plays the window manager, or a
// headless sway whose focus swaymsg moves. The program runs on the offscreen platform unless
// QT_QPA_PLATFORM names another; its watcher talks to the desktop either way. On the wayland platform the
// program's tray is a stand-in notification area on a session bus of the bench's own, as a panel offers it.
//
// focus_switch_bench [--desktop x11|sway] [--idle-seconds N] [--switches N]   (x11, 20 s and 20 switches
// unless told)
#include "ChildProcess.h"
#include "EmulatorProcess.h"
#include "HeadlessSway.h"
#include "OwnXServer.h"
#include "PrivateFolders.h"
#include "PrivateSessionBus.h"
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
#include <map>
#include <memory>
#include <optional>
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

// Voluntary context switches by thread id: each is a wake-up after the thread slept.
std::map<QString, long> VoluntarySwitches(pid_t pid)
{
    std::map<QString, long> counts;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QByteArray& line : ReadFile(tasks + u'/' + task + QStringLiteral("/status")).split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:"))
                counts[task] = line.mid(24).trimmed().toLong();
        }
    }
    return counts;
}

struct IdleWakeUps {
    long wakeUps = 0;
    int threadsEnded = 0;
};

// The process's wake-ups over `seconds`. A thread that ends takes its count with it, so the counts are read
// every 20 ms and an ended thread's last one is kept (what it did in its last 20 ms is lost); a thread that
// starts counts from nothing.
IdleWakeUps CountWakeUps(pid_t pid, int seconds)
{
    const std::map<QString, long> first = VoluntarySwitches(pid);
    std::map<QString, long> last = first;
    std::map<QString, long> now = first;
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
        QThread::msleep(20);
        now = VoluntarySwitches(pid);
        for (const auto& [thread, count] : now)
            last[thread] = count;
    }
    IdleWakeUps idle;
    for (const auto& [thread, count] : last) {
        const auto before = first.find(thread);
        idle.wakeUps += count - (before == first.end() ? 0 : before->second);
        idle.threadsEnded += now.count(thread) == 0 ? 1 : 0;
    }
    return idle;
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

const char* Argument(int argc, char** argv, const char* name, const char* fallback)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return argv[i + 1];
    }
    return fallback;
}

// The bench's desktop: a game (window 0) and an editor (window 1), and the session's environment set for
// the program.
class BenchDesktop {
public:
    virtual ~BenchDesktop() = default;
    // Empty once the desktop is up with both windows on it.
    [[nodiscard]] const QString& Problem() const { return m_problem; }
    // The application id or window class the program sees for the window.
    [[nodiscard]] virtual QString AppId(int window) const = 0;
    // Moves the focus as the desktop's window manager would; true once the desktop has taken the move.
    [[nodiscard]] virtual bool Focus(int window) = 0;

protected:
    QString m_problem;
};

class X11BenchDesktop final : public BenchDesktop {
public:
    X11BenchDesktop() : m_server(QStandardPaths::findExecutable(QStringLiteral("Xvfb")))
    {
        if (m_server.Display().isEmpty()) {
            m_problem = QStringLiteral("Xvfb did not start");
            return;
        }
        m_desktop.emplace(m_server.Display());
        m_windows[0] = m_desktop->OpenWindow("game", "Game", QStringLiteral("Level 1"));
        m_windows[1] = m_desktop->OpenWindow("editor", "Editor", QStringLiteral("notes.txt"));
        ::setenv("DISPLAY", m_server.Display().toLocal8Bit().constData(), 1);
        ::setenv("XDG_SESSION_TYPE", "x11", 1);
    }
    QString AppId(int window) const override { return window == 0 ? QStringLiteral("game") : QStringLiteral("editor"); }
    bool Focus(int window) override
    {
        m_desktop->Activate(m_windows[window]);
        return true;
    }

private:
    OwnXServer m_server;
    std::optional<X11Desktop> m_desktop;
    xcb_window_t m_windows[2] = {XCB_WINDOW_NONE, XCB_WINDOW_NONE};
};

class SwayBenchDesktop final : public BenchDesktop {
public:
    SwayBenchDesktop()
    {
        m_problem = m_sway.Problem();
        for (int window = 0; window < 2 && m_problem.isEmpty(); ++window) {
            // A new window takes the focus once it is up.
            m_windows[window] = std::make_unique<SwayTestWindow>(m_sway, AppId(window), AppId(window));
            if (!m_sway.WaitForFocus(AppId(window), 20000))
                m_problem = QStringLiteral("the windows did not come up on sway");
        }
        ::setenv("WAYLAND_DISPLAY", m_sway.WaylandDisplay().toLocal8Bit().constData(), 1);
        ::setenv("XDG_SESSION_TYPE", "wayland", 1);
        ::setenv("XDG_CURRENT_DESKTOP", "sway", 1);
        ::unsetenv("DISPLAY");
    }
    QString AppId(int window) const override
    {
        return window == 0 ? QStringLiteral("org.tessel.bench.Game") : QStringLiteral("org.tessel.bench.Editor");
    }
    bool Focus(int window) override
    {
        return m_sway.Command(QStringLiteral("[app_id=\"%1\"] focus").arg(AppId(window)));
    }

private:
    HeadlessSway m_sway;
    std::unique_ptr<SwayTestWindow> m_windows[2];
};

// The session bus and the notification area a Wayland desktop gives a program in the tray.
class WaylandTray {
public:
    explicit WaylandTray(const QTemporaryDir& dir) : m_icons(dir.filePath(QStringLiteral("tray-icons")))
    {
        if (!m_bus.Problem().isEmpty()) {
            m_problem = m_bus.Problem();
            return;
        }
        ::setenv("DBUS_SESSION_BUS_ADDRESS", m_bus.Address().toLocal8Bit().constData(), 1);
        m_host = StartProcess(QStringLiteral(TRAY_HOST_STAND_IN), {m_icons});
        if (m_host == 0 || !WaitFor([&] { return QFile::exists(m_icons); }))
            m_problem = QStringLiteral("the stand-in notification area did not start");
    }
    ~WaylandTray()
    {
        if (m_host != 0) {
            ::kill(m_host, SIGTERM);
            EndProcess(m_host, 10000);
        }
    }
    WaylandTray(const WaylandTray&) = delete;
    WaylandTray& operator=(const WaylandTray&) = delete;
    [[nodiscard]] const QString& Problem() const { return m_problem; }
    // Until an icon was registered with the notification area; false when none was in time.
    [[nodiscard]] bool WaitForIcon() const
    {
        return WaitFor([&] { return !ReadFile(m_icons).isEmpty(); });
    }

private:
    QString m_icons;  // the stand-in's: made once it is up, a line for each icon registered
    PrivateSessionBus m_bus;
    pid_t m_host = 0;
    QString m_problem;
};

std::unique_ptr<BenchDesktop> MakeDesktop(const char* name)
{
    if (std::strcmp(name, "x11") == 0)
        return std::make_unique<X11BenchDesktop>();
    if (std::strcmp(name, "sway") == 0)
        return std::make_unique<SwayBenchDesktop>();
    return nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* desktopName = Argument(argc, argv, "--desktop", "x11");
    const int idleSeconds = std::atoi(Argument(argc, argv, "--idle-seconds", "20"));
    const int switches = std::atoi(Argument(argc, argv, "--switches", "20"));
    QTemporaryDir dir;
    UsePrivateFolders(dir);
    const std::unique_ptr<BenchDesktop> desktop = MakeDesktop(desktopName);
    if (!desktop)
        return Fail("the desktop is x11 or sway");
    if (!desktop->Problem().isEmpty())
        return Fail(qPrintable(desktop->Problem()));
    std::optional<WaylandTray> tray;
    if (qgetenv("QT_QPA_PLATFORM") == "wayland") {
        tray.emplace(dir);
        if (!tray->Problem().isEmpty())
            return Fail(qPrintable(tray->Problem()));
    }
    FocusRules rules;
    rules.rules = {{desktop->AppId(0), QString(), 3}, {desktop->AppId(1), QString(), 2}};
    if (!SaveFocusRules(rules))
        return Fail("the rules could not be written");
    EmulatorProcess emulator;
    if (!emulator.Start())
        return Fail("the emulated keyboard did not start");

    const QString log = dir.filePath(QStringLiteral("tessel.log"));
    ::setenv("LOG", log.toLocal8Bit().constData(), 1);
    ::setenv("QT_LOGGING_RULES", "tessel.app.debug=true", 1);
    const pid_t pid =
        StartProcess(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec \"$0\" /Start 2>>\"$LOG\""),
                                                 QStringLiteral(TESSEL_BIN_DIR "/tessel")});
    if (pid == 0 || !WaitFor([&] { return ReadFile(log).contains("started: in the tray"); }))
        return Fail("the program did not reach the tray");
    if (tray && !tray->WaitForIcon())
        return Fail("the program's icon did not reach the notification area");
    if (!desktop->Focus(1) || !WaitFor([&] { return emulator.Dump().value("active_profile").toInt() == 1; }))
        return Fail("the first focus change did not switch the keyboard");
    QThread::sleep(2);  // the start's own work over

    const IdleWakeUps idle = CountWakeUps(pid, idleSeconds);

    std::vector<double> latencies;
    for (int i = 0; i < switches; ++i) {
        const int next = i % 2 == 0 ? 0 : 1;  // game (profile index 2), then editor (1)
        const int wanted = next == 0 ? 2 : 1;
        const qsizetype traced = ReadFile(emulator.TracePath()).size();
        // From before the move: sway may tell the program while swaymsg is still on its way out.
        const auto activated = Clock::now();
        if (!desktop->Focus(next))
            return Fail("the desktop did not move the focus");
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
    std::printf("%s, Qt platform %s\n", desktopName, qgetenv("QT_QPA_PLATFORM").constData());
    std::printf("wake-ups per second in the tray, rules active, focus still (%d s): %.2f (%ld in all; threads ended "
                "meanwhile: %d)\n",
                idleSeconds, double(idle.wakeUps) / idleSeconds, idle.wakeUps, idle.threadsEnded);
    std::printf(
        "end of the settle to the switch at the keyboard, %zu switches: min %.1f ms, median %.1f ms, max %.1f ms\n",
        latencies.size(), latencies.front(), latencies[latencies.size() / 2], latencies.back());
    ::kill(pid, SIGTERM);
    EndProcess(pid, 10000);
    return 0;
}
