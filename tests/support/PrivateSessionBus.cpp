/*
 * Runs a private dbus-daemon listening on a socket in its own temporary folder. The constructor
 * polls until a connect succeeds and only then sets the address; otherwise problem_ holds the
 * reason. The destructor stops the daemon.
 */
#include "PrivateSessionBus.h"

#include "ChildProcess.h"

#include <QFile>
#include <QStandardPaths>

#include <chrono>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// True once something listens on the socket: it exists from bind(), before the daemon listens.
bool Listening(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path that would fill sun_path leaves no room for the terminator, so it counts as not
    // listening.
    if (name.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Only a connect that succeeds counts; the socket is closed either way.
    const bool connected = fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        close(fd);
    return connected;
}

}  // namespace

PrivateSessionBus::PrivateSessionBus()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) {
        problem_ = QStringLiteral("needs dbus-daemon (Debian package dbus-daemon)");
        return;
    }
    const QString socket = folder_.path() + QStringLiteral("/bus");
    const QString address = QStringLiteral("unix:path=") + socket;
    // With --nofork the daemon stays the started child, so its pid is the one later signalled.
    pid_ = StartProcess(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                                 QStringLiteral("--address=") + address});
    if (pid_ == 0) {
        problem_ = QStringLiteral("could not start dbus-daemon");
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Polls every 10 ms for up to 20 s. address_ is set only once a connect succeeds, so an empty
    // address means the bus is not usable.
    while (std::chrono::steady_clock::now() < deadline) {
        if (Listening(socket)) {
            address_ = address;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    problem_ = QStringLiteral("dbus-daemon did not open its socket");
}

PrivateSessionBus::~PrivateSessionBus()
{
    if (pid_ == 0)
        return;
    // The daemon is sent SIGTERM and then handed to EndProcess.
    kill(pid_, SIGTERM);
    EndProcess(pid_, 10000);
}
