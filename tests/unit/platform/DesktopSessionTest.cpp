// Which focus watcher a session gets is decided from its environment alone; a Wayland session that also
// offers an X server must not be taken for X11 (XWayland sees only its own clients).
#include "platform/DesktopSession.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

struct SessionCase {
    std::initializer_list<std::pair<const char*, const char*>> variables;
    DesktopSession expected;
};

// Starts from an empty environment rather than the test's own, so only the listed variables exist.
QProcessEnvironment EnvironmentOf(const SessionCase& c)
{
    QProcessEnvironment environment;
    for (const auto& [name, value] : c.variables)
        environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    return environment;
}

TEST(DesktopSession, EnvironmentDecidesTheWatcher)
{
    // XDG_SESSION_TYPE=wayland outweighs DISPLAY, and DISPLAY alone means X11. XDG_CURRENT_DESKTOP
    // may be a colon list such as ubuntu:GNOME. WAYLAND_DISPLAY or SWAYSOCK marks Wayland without
    // a session type. Hyprland counts as Wlroots. An unknown desktop, a tty or nothing at all
    // gives Other.
    const SessionCase cases[] = {
        {{{"XDG_SESSION_TYPE", "x11"}, {"DISPLAY", ":0"}, {"XDG_CURRENT_DESKTOP", "KDE"}}, DesktopSession::X11},
        {{{"DISPLAY", ":77"}}, DesktopSession::X11},
        {{{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", ":0"}, {"XDG_CURRENT_DESKTOP", "KDE"}},
         DesktopSession::KdeWayland},
        {{{"XDG_SESSION_TYPE", "wayland"}, {"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"}}, DesktopSession::GnomeWayland},
        {{{"WAYLAND_DISPLAY", "wayland-1"}, {"XDG_CURRENT_DESKTOP", "sway"}}, DesktopSession::Wlroots},
        {{{"WAYLAND_DISPLAY", "wayland-1"}, {"SWAYSOCK", "/run/user/1000/sway.sock"}}, DesktopSession::Wlroots},
        {{{"XDG_SESSION_TYPE", "wayland"}, {"XDG_CURRENT_DESKTOP", "Hyprland"}}, DesktopSession::Wlroots},
        {{{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", ":0"}, {"XDG_CURRENT_DESKTOP", "Enlightenment"}},
         DesktopSession::Other},
        {{{"XDG_SESSION_TYPE", "tty"}}, DesktopSession::Other},
        {{}, DesktopSession::Other},
    };
    for (const SessionCase& c : cases) {
        const QProcessEnvironment environment = EnvironmentOf(c);
        // On failure, the message lists the environment of the row.
        EXPECT_EQ(DetectDesktopSession(environment), c.expected)
            << environment.toStringList().join(QLatin1Char(' ')).toStdString();
    }
}

}  // namespace
