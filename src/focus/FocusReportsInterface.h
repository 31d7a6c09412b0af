#pragma once
// The session-bus interface through which a desktop's own side (the KWin script, the GNOME Shell
// extension) tells the program which window has the focus:
//   service and object org.tessel.FocusReports at /org/tessel/FocusReports,
//   method WindowFocused(s appId, s title)
// Any process of the user can call the session bus, so a report counts only when it comes from the
// connection that owns the desktop side's own bus name (org.kde.KWin, org.gnome.Shell); others are
// refused with org.freedesktop.DBus.Error.AccessDenied.

#include "focus/FocusSource.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>

class FocusReportsInterface : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tessel.FocusReports")
public:
    static constexpr const char* kService = "org.tessel.FocusReports";
    static constexpr const char* kPath = "/org/tessel/FocusReports";

    // Reports are taken from whichever connection owns `desktopService` at the time of the call.
    FocusReportsInterface(const QDBusConnection& bus, const QString& desktopService, QObject* parent = nullptr);
    ~FocusReportsInterface() override;

    // Takes the service name and offers the object; false, with the reason in `problem`, when the bus is
    // not there or another program holds the name.
    [[nodiscard]] bool Offer(QString& problem);

public slots:
    Q_SCRIPTABLE void WindowFocused(const QString& appId, const QString& title);

signals:
    void Reported(const FocusedWindow& window);

private:
    QDBusConnection bus_;
    QString desktopService_;
    QString desktopOwner_;  // the unique name that owns desktopService_, kept current by a watcher
    bool offered_ = false;
};
