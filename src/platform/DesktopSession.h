#pragma once
// Which kind of desktop session the program runs in, as far as watching the focused window goes. Read
// once at start from the session's environment; each kind has its own way (or none) to learn which
// application has the focus.

#include <QProcessEnvironment>

enum class DesktopSession {
    X11,           // any X11 session: the window manager's _NET_ACTIVE_WINDOW on the root window
    Wlroots,       // sway, Hyprland, river, labwc, ...: the foreign-toplevel management protocol
    KdeWayland,    // KDE Plasma on Wayland: a KWin script reporting over the session bus
    GnomeWayland,  // GNOME on Wayland: the shipped Shell extension reporting over the session bus
    Other,         // no known way to learn the focused window
};

// XDG_SESSION_TYPE, WAYLAND_DISPLAY, DISPLAY and XDG_CURRENT_DESKTOP decide; a Wayland session wins over
// the X11 server it may also offer (XWayland sees only its own clients).
[[nodiscard]] DesktopSession DetectDesktopSession(const QProcessEnvironment& environment);

// A short English name for messages and tesselctl ("X11", "wlroots", ...).
[[nodiscard]] const char* DesktopSessionName(DesktopSession session);
