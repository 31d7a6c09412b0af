/*
 * Classifies the session from environment variables alone. It first decides between Wayland and
 * X11, then for Wayland looks for the desktop named in XDG_CURRENT_DESKTOP or a compositor's own
 * variable, and gives Other when none matches.
 */
#include "platform/DesktopSession.h"

#include <QStringList>

namespace {

bool DesktopIs(const QStringList& desktops, const char* name)
{
    return desktops.contains(QString::fromLatin1(name), Qt::CaseInsensitive);
}

}  // namespace

DesktopSession DetectDesktopSession(const QProcessEnvironment& environment)
{
    const QString type = environment.value(QStringLiteral("XDG_SESSION_TYPE")).toLower();
    // An empty XDG_SESSION_TYPE falls back to WAYLAND_DISPLAY; any other type that is set, such as
    // "tty", is not Wayland even when WAYLAND_DISPLAY is set.
    const bool wayland = type == QLatin1String("wayland") ||
                         (type.isEmpty() && !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty());
    if (!wayland) {
        // Any non-empty DISPLAY counts as X11 whatever the type, so XDG_SESSION_TYPE=tty with
        // DISPLAY=:0 gives X11.
        const bool x11 = type == QLatin1String("x11") || !environment.value(QStringLiteral("DISPLAY")).isEmpty();
        return x11 ? DesktopSession::X11 : DesktopSession::Other;
    }
    // XDG_CURRENT_DESKTOP is a colon-separated list, e.g. "ubuntu:GNOME" or "KDE".
    const QStringList desktops = environment.value(QStringLiteral("XDG_CURRENT_DESKTOP")).split(QLatin1Char(':'));
    // KDE is tested before GNOME, so "KDE:GNOME" gives KdeWayland; each entry must equal a name
    // whole, ignoring case, so "kde" matches but "KDE-foo" does not.
    if (DesktopIs(desktops, "KDE"))
        return DesktopSession::KdeWayland;
    if (DesktopIs(desktops, "GNOME"))
        return DesktopSession::GnomeWayland;
    for (const char* name : {"sway", "Hyprland", "river", "labwc", "wlroots", "Wayfire", "niri"}) {
        if (DesktopIs(desktops, name))
            return DesktopSession::Wlroots;
    }
    // sway sets SWAYSOCK even where XDG_CURRENT_DESKTOP is not set (a bare `sway` started by hand).
    if (!environment.value(QStringLiteral("SWAYSOCK")).isEmpty() ||
        !environment.value(QStringLiteral("HYPRLAND_INSTANCE_SIGNATURE")).isEmpty())
        return DesktopSession::Wlroots;
    return DesktopSession::Other;
}

const char* DesktopSessionName(DesktopSession session)
{
    switch (session) {
    case DesktopSession::X11:
        return "X11";
    case DesktopSession::Wlroots:
        return "wlroots";
    case DesktopSession::KdeWayland:
        return "KDE Plasma (Wayland)";
    case DesktopSession::GnomeWayland:
        return "GNOME (Wayland)";
    case DesktopSession::Other:
        break;
    }
    // Other, and any value outside the enum, fall through to "unknown".
    return "unknown";
}
