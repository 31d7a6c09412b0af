// A D-Bus session bus of the test's own (dbus-daemon), for the tests of what the program offers and asks
// on the session bus: connect with QDBusConnection::connectToBus(Address(), name).
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <sys/types.h>

class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Empty when dbus-daemon is not installed or did not start; Problem() then says which.
    [[nodiscard]] const QString& Address() const { return address_; }
    [[nodiscard]] const QString& Problem() const { return problem_; }

private:
    QTemporaryDir folder_;
    pid_t pid_ = 0;
    QString address_;
    QString problem_;
};
