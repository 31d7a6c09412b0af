/*
 * Picks the focus watcher that fits the desktop session. The KDE watcher gets the session bus and
 * a KWin script path next to the executable, and the GNOME watcher gets only the bus.
 */
#include "focus/FocusSource.h"
#include "focus/GnomeFocusSource.h"
#include "focus/KdeFocusSource.h"
#include "focus/WlrootsFocusSource.h"
#include "focus/X11FocusSource.h"

#include <QCoreApplication>
#include <QDBusConnection>

std::unique_ptr<FocusSource> MakeFocusSource(DesktopSession session)
{
    switch (session) {
    case DesktopSession::X11:
        return std::make_unique<X11FocusSource>();
    case DesktopSession::Wlroots:
        return std::make_unique<WlrootsFocusSource>();
    case DesktopSession::KdeWayland:
        return std::make_unique<KdeFocusSource>(QDBusConnection::sessionBus(),
                                                QCoreApplication::applicationDirPath() +
                                                    QStringLiteral("/kwin/focus-reports.js"));
    case DesktopSession::GnomeWayland:
        return std::make_unique<GnomeFocusSource>(QDBusConnection::sessionBus());
    // Other sessions, and any value not listed, fall through to nullptr, meaning the focus cannot
    // be followed.
    case DesktopSession::Other:
        break;
    }
    return nullptr;
}
