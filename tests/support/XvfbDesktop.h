// An X server of the test's own (Xvfb) with the test in the window manager's part on it: what the tests of
// the profile following the X11 focus start before anything else.
#pragma once

#include "OwnXServer.h"
#include "X11Desktop.h"

#include <QString>

#include <memory>

class XvfbDesktop {
public:
    // Starts nothing when Xvfb is not installed.
    XvfbDesktop();

    [[nodiscard]] static bool Installed() { return !OwnXServer::Program().isEmpty(); }
    // The server takes clients and the test is connected to it as the window manager.
    [[nodiscard]] bool Running() const { return m_desktop && m_desktop->Connected(); }
    // Empty when the server did not start.
    [[nodiscard]] QString Display() const { return m_server ? m_server->Display() : QString(); }
    // Only while Running().
    [[nodiscard]] X11Desktop& Desktop() { return *m_desktop; }

private:
    std::unique_ptr<OwnXServer> m_server;
    std::unique_ptr<X11Desktop> m_desktop;
};
