/*
 * Starts a private headless sway for Wayland focus tests, plus helper windows that run as child
 * processes on it. The constructor writes a config, starts sway under env with a cleared
 * environment, and dropping to an unprivileged user when run as root. It then polls until the
 * display and IPC sockets exist and swaymsg gets an answer. Any failure leaves the display empty
 * and a reason in problem_. Command, FocusedAppId and WaitForFocus all go through swaymsg on the
 * IPC socket.
 */
#include "HeadlessSway.h"

#include "ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// sway refuses to run as root; under root the test hands it to this unprivileged user, whose socket root
// may still open.
constexpr uid_t kSwayUser = 65534;

// The first entry of the folder whose name matches, as a full path; empty when there is none yet.
QString EntryMatching(const QString& folder, const QString& pattern)
{
    // System is included so that sockets, which are not regular files, are listed too.
    const QStringList names = QDir(folder).entryList({pattern}, QDir::System | QDir::Files);
    return names.isEmpty() ? QString() : folder + QLatin1Char('/') + names.first();
}

// The focused node of a sway tree, searched depth first.
QJsonObject FocusedNode(const QJsonObject& node)
{
    // Nodes are searched before floating nodes; an empty object means nothing is focused, which
    // FocusedAppId turns into an empty string.
    if (node.value(QStringLiteral("focused")).toBool())
        return node;
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue child : node.value(QLatin1String(children)).toArray()) {
            const QJsonObject found = FocusedNode(child.toObject());
            if (!found.isEmpty())
                return found;
        }
    }
    return {};
}

}  // namespace

HeadlessSway::HeadlessSway()
{
    const QString sway = QStandardPaths::findExecutable(QStringLiteral("sway"));
    if (sway.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("swaymsg")).isEmpty()) {
        problem_ = QStringLiteral("needs sway and swaymsg (Debian package sway)");
        return;
    }
    const QString folder = runtimeDir_.path();
    QFile config(folder + QStringLiteral("/config"));
    // The configuration turns off Xwayland.
    if (!config.open(QIODevice::WriteOnly) || config.write("xwayland disable\n") < 0) {
        problem_ = QStringLiteral("cannot write sway's configuration");
        return;
    }
    config.close();
    QStringList arguments;
    QString program = QStringLiteral("/usr/bin/env");
    if (geteuid() == 0) {
        // The folder goes to that user so sway can make its sockets there, and the config is made
        // world-readable so sway can read it.
        if (chown(QFile::encodeName(folder).constData(), kSwayUser, kSwayUser) != 0 ||
            chmod(QFile::encodeName(config.fileName()).constData(), 0644) != 0) {
            problem_ = QStringLiteral("cannot hand the runtime folder to sway's user");
            return;
        }
        program = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        // setpriv switches the real and effective ids and drops the extra groups, then runs env,
        // so both paths end in the same env call.
        arguments = {QStringLiteral("--reuid=%1").arg(kSwayUser), QStringLiteral("--regid=%1").arg(kSwayUser),
                     QStringLiteral("--clear-groups"), QStringLiteral("env")};
    }
    // env -i clears the inherited environment, so sway sees only these variables: the headless
    // backend, the pixman renderer, no input devices and the private runtime folder.
    arguments << QStringLiteral("-i") << QStringLiteral("WLR_BACKENDS=headless")
              << QStringLiteral("WLR_RENDERER=pixman") << QStringLiteral("WLR_LIBINPUT_NO_DEVICES=1")
              << QStringLiteral("XDG_RUNTIME_DIR=") + folder << sway << QStringLiteral("-c") << config.fileName();
    pid_ = StartProcess(program, arguments);
    if (pid_ == 0) {
        problem_ = QStringLiteral("could not start sway");
        return;
    }
    // sway takes clients once both sockets are there; it names them after itself.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        const QString display = EntryMatching(folder, QStringLiteral("wayland-[0-9]"));
        ipcSocket_ = EntryMatching(folder, QStringLiteral("sway-ipc.*.sock"));
        // Sockets on disk are not enough by themselves; a get_version that exits with 0 shows the
        // IPC socket answers.
        if (!display.isEmpty() && !ipcSocket_.isEmpty() &&
            RunProcess(QStringLiteral("/usr/bin/env"), {QStringLiteral("swaymsg"), QStringLiteral("-s"), ipcSocket_,
                                                        QStringLiteral("-t"), QStringLiteral("get_version")})
                    .exitCode == 0) {
            waylandDisplay_ = display;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    problem_ = QStringLiteral("sway did not open its sockets");
}

HeadlessSway::~HeadlessSway()
{
    // A sway that never started has nothing to stop.
    if (pid_ == 0)
        return;
    kill(pid_, SIGTERM);
    EndProcess(pid_, 10000);
}

bool HeadlessSway::Command(const QString& command) const
{
    return RunProcess(QStringLiteral("/usr/bin/env"),
                      {QStringLiteral("swaymsg"), QStringLiteral("-s"), ipcSocket_, command})
               .exitCode == 0;
}

QString HeadlessSway::FocusedAppId() const
{
    const ProcessResult tree = RunProcess(QStringLiteral("/usr/bin/env"),
                                          {QStringLiteral("swaymsg"), QStringLiteral("-s"), ipcSocket_,
                                           QStringLiteral("-r"), QStringLiteral("-t"), QStringLiteral("get_tree")});
    // Output that does not parse gives an empty object, so the result is empty.
    return FocusedNode(QJsonDocument::fromJson(tree.out.toUtf8()).object()).value(QStringLiteral("app_id")).toString();
}

bool HeadlessSway::WaitForFocus(const QString& appId, int timeoutMs) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Checked before the deadline, so a window already focused counts even when timeoutMs is 0.
    while (FocusedAppId() != appId) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

SwayTestWindow::SwayTestWindow(const HeadlessSway& sway, const QString& appId, const QString& title,
                               const QString& secondTitle)
{
    // The helper gets the display, app id and both titles as its arguments.
    pid_ = StartProcess(QStringLiteral(TESSEL_BIN_DIR "/wayland_test_window"),
                        {sway.WaylandDisplay(), appId, title, secondTitle});
}

SwayTestWindow::~SwayTestWindow()
{
    if (pid_ == 0)
        return;
    kill(pid_, SIGTERM);
    EndProcess(pid_, 10000);
}

bool SwayTestWindow::Retitle() const
{
    // False when the helper never started or the signal could not be sent.
    return pid_ != 0 && kill(pid_, SIGUSR1) == 0;
}
