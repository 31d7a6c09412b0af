#pragma once
// The focused window on X11: the window manager keeps it in _NET_ACTIVE_WINDOW on the root window, whose
// changes the X server sends as PropertyNotify events; the focused window's own title changes come the
// same way. The connection's socket wakes the program only when the server sends something.

#include "focus/FocusSource.h"

#include <QByteArray>

#include <xcb/xcb.h>

#include <memory>

class QSocketNotifier;

class X11FocusSource final : public FocusSource {
    Q_OBJECT
public:
    // display: an X display name such as ":0"; empty takes $DISPLAY.
    explicit X11FocusSource(QByteArray display = {}, QObject* parent = nullptr);
    ~X11FocusSource() override;

    [[nodiscard]] bool Start() override;
    [[nodiscard]] QString Problem() const override { return m_problem; }
    [[nodiscard]] QList<FocusedWindow> OpenWindows() const override;

private:
    struct Atoms {
        xcb_atom_t activeWindow = XCB_ATOM_NONE;
        xcb_atom_t clientList = XCB_ATOM_NONE;
        xcb_atom_t wmName = XCB_ATOM_NONE;
        xcb_atom_t utf8String = XCB_ATOM_NONE;
    };

    // The connection, the root window and the atoms; false, with the problem said, without a server.
    [[nodiscard]] bool Connect();
    void ReadEvents();
    void ReadActiveWindow();
    void ReportTitleChange();
    [[nodiscard]] FocusedWindow Describe(xcb_window_t window) const;
    [[nodiscard]] QByteArray Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const;
    [[nodiscard]] xcb_atom_t Intern(const char* name) const;
    void Lost();

    QByteArray m_display;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_window_t m_active = XCB_WINDOW_NONE;
    Atoms m_atoms;
    FocusedWindow m_reported;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QString m_problem;
};
