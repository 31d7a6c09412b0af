/*
 * Acts toward the focus watcher as a window manager would: windows get WM_CLASS and _NET_WM_NAME,
 * their ids are gathered in m_clients and written whole to _NET_CLIENT_LIST, and
 * _NET_ACTIVE_WINDOW is set on the root. Each public change ends with Sync, so the server has
 * applied it when the call returns.
 */
#include "X11Desktop.h"

#include <cstdlib>
#include <cstring>

X11Desktop::X11Desktop(const QString& display)
{
    const QByteArray name = display.toLocal8Bit();
    m_connection = xcb_connect(name.constData(), nullptr);
    // The root is read only from a working connection; otherwise it stays XCB_WINDOW_NONE.
    if (!Connected())
        return;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

X11Desktop::~X11Desktop()
{
    xcb_disconnect(m_connection);
}

bool X11Desktop::Connected() const
{
    return m_connection != nullptr && xcb_connection_has_error(m_connection) == 0;
}

xcb_atom_t X11Desktop::Intern(const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    // A failed request gives a null reply, which becomes XCB_ATOM_NONE; xcb allocates replies with
    // malloc, hence free.
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

void X11Desktop::SetProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, int format, const void* data,
                             uint32_t units)
{
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, property, type, uint8_t(format), units, data);
}

void X11Desktop::Sync()
{
    // A round trip: the reply comes only after the server has handled every earlier request on
    // this connection.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

xcb_window_t X11Desktop::OpenWindow(const QByteArray& instance, const QByteArray& className, const QString& title)
{
    const xcb_window_t window = xcb_generate_id(m_connection);
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, 0, 0, 64, 64, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    // Two null-terminated strings, e.g. "term" and "Term" give the 10 bytes "term\0Term\0".
    const QByteArray wmClass = instance + '\0' + className + '\0';
    SetProperty(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, wmClass.constData(), uint32_t(wmClass.size()));
    xcb_map_window(m_connection, window);
    SetTitle(window, title);
    // The raw 32-bit ids of every window opened so far; the whole list replaces the property, and
    // size / sizeof window is the count, e.g. 12 bytes give 3 windows.
    m_clients.append(reinterpret_cast<const char*>(&window), sizeof window);
    SetProperty(m_root, Intern("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 32, m_clients.constData(),
                uint32_t(m_clients.size() / sizeof window));
    Sync();
    return window;
}

void X11Desktop::SetTitle(xcb_window_t window, const QString& title)
{
    const QByteArray utf8 = title.toUtf8();
    SetProperty(window, Intern("_NET_WM_NAME"), Intern("UTF8_STRING"), 8, utf8.constData(), uint32_t(utf8.size()));
    Sync();
}

void X11Desktop::Activate(xcb_window_t window)
{
    SetProperty(m_root, Intern("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32, &window, 1);
    Sync();
}
