/*
 * Offers the focus-report object and its service name on the session bus, and accepts a report
 * only from the connection that owns the desktop's bus name at that moment. Offer() must succeed
 * before any report can arrive. It sets offered_, which the destructor checks before giving the
 * object and name back. It also starts a watcher that keeps desktopOwner_ current.
 */
#include "focus/FocusReportsInterface.h"

#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>

FocusReportsInterface::FocusReportsInterface(const QDBusConnection& bus, const QString& desktopService, QObject* parent)
    : QObject(parent), bus_(bus), desktopService_(desktopService)
{
}

FocusReportsInterface::~FocusReportsInterface()
{
    if (!offered_)
        return;
    bus_.unregisterObject(QLatin1String(kPath));
    bus_.unregisterService(QLatin1String(kService));
}

bool FocusReportsInterface::Offer(QString& problem)
{
    // A second call keeps the registrations from the first and reports success.
    if (offered_)
        return true;
    if (!bus_.isConnected() || bus_.interface() == nullptr) {
        problem = tr("The session bus is not reachable.");
        return false;
    }
    if (!bus_.registerObject(QLatin1String(kPath), this, QDBusConnection::ExportScriptableSlots)) {
        problem = tr("The focus reports' object could not be offered on the session bus.");
        return false;
    }
    if (!bus_.registerService(QLatin1String(kService))) {
        // The object is unregistered again, so a failed Offer leaves nothing on the bus and a
        // later call can register both afresh.
        bus_.unregisterObject(QLatin1String(kPath));
        problem = tr("Another program already receives the focus reports (%1) on the session bus.")
                      .arg(QLatin1String(kService));
        return false;
    }
    offered_ = true;
    // The desktop side may restart (a new KWin, a reloaded shell) under a new unique name.
    auto* watcher = new QDBusServiceWatcher(desktopService_, bus_, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) { desktopOwner_ = newOwner; });
    // The watcher only sees later changes, so the current owner is read once here. If nobody owns
    // the name, the owner is empty and every report is refused until an owner appears.
    desktopOwner_ = bus_.interface()->serviceOwner(desktopService_).value();
    return true;
}

void FocusReportsInterface::WindowFocused(const QString& appId, const QString& title)
{
    // message() is the caller's message from QDBusContext; comparing its sender with the owner's
    // unique name refuses any other process calling the method.
    if (desktopOwner_.isEmpty() || message().service() != desktopOwner_) {
        sendErrorReply(QDBusError::AccessDenied,
                       tr("Only %1 reports the focused window to this program.").arg(desktopService_));
        return;
    }
    emit Reported(FocusedWindow{appId, title});
}
