// A sway of the test's own on the headless backend, with nothing but its Wayland and IPC sockets, and
// small Wayland windows to put on it: for the tests of the focus watching that wlroots compositors offer.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <sys/types.h>

class HeadlessSway {
public:
    HeadlessSway();
    ~HeadlessSway();
    HeadlessSway(const HeadlessSway&) = delete;
    HeadlessSway& operator=(const HeadlessSway&) = delete;

    // Empty when sway is not installed or did not start; Problem() then says which.
    [[nodiscard]] const QString& WaylandDisplay() const { return waylandDisplay_; }
    [[nodiscard]] const QString& Problem() const { return problem_; }
    // Runs one sway command through swaymsg, e.g. [app_id="x"] focus; true when sway carried it out.
    [[nodiscard]] bool Command(const QString& command) const;
    // The app id of the window sway has focused now, read from its tree; empty when none.
    [[nodiscard]] QString FocusedAppId() const;
    // Until sway has focused the window with this app id; false when it has not within timeoutMs.
    [[nodiscard]] bool WaitForFocus(const QString& appId, int timeoutMs) const;

private:
    QTemporaryDir runtimeDir_;
    pid_t pid_ = 0;
    QString waylandDisplay_;
    QString ipcSocket_;
    QString problem_;
};

// A window on that sway with the app id and title given (tests/support/WaylandTestWindow.cpp); it closes
// when this ends. Retitle() makes it take its second title.
class SwayTestWindow {
public:
    SwayTestWindow(const HeadlessSway& sway, const QString& appId, const QString& title,
                   const QString& secondTitle = {});
    ~SwayTestWindow();
    SwayTestWindow(const SwayTestWindow&) = delete;
    SwayTestWindow& operator=(const SwayTestWindow&) = delete;

    [[nodiscard]] bool Retitle() const;

private:
    pid_t pid_ = 0;
};
