// What a window manager does on an X server of the test's own, as far as the focus goes: client windows
// with their class and title, the list of them and the active one on the root window.
#pragma once

#include <QByteArray>
#include <QString>

#include <xcb/xcb.h>

class X11Desktop {
public:
    explicit X11Desktop(const QString& display);
    ~X11Desktop();
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    [[nodiscard]] bool Connected() const;
    // A small mapped window with WM_CLASS "instance\0className\0" and the title as _NET_WM_NAME, added to
    // _NET_CLIENT_LIST.
    xcb_window_t OpenWindow(const QByteArray& instance, const QByteArray& className, const QString& title);
    void SetTitle(xcb_window_t window, const QString& title);
    // _NET_ACTIVE_WINDOW on the root window, as the window manager sets it when the focus moves.
    void Activate(xcb_window_t window);

private:
    xcb_atom_t Intern(const char* name);
    void SetProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, int format, const void* data,
                     uint32_t units);
    // Waits until the server handled everything sent.
    void Sync();

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    QByteArray m_clients;
};
