/*
 * Follows the focused X11 window over an xcb connection. Start connects, asks for property changes
 * on the root window and lets a socket notifier call ReadEvents when the server writes. ReadEvents
 * drains xcb's queue. It then either rereads _NET_ACTIVE_WINDOW, which moves the property-change
 * selection to the new window, or rereads the focused window's title and class. Both paths emit
 * FocusChanged with a description that Describe builds from window properties; m_active holds the
 * window being watched and m_reported what was last sent. A lost connection drops the notifier and
 * records a problem.
 */
#include "focus/X11FocusSource.h"

#include <QMetaObject>
#include <QSocketNotifier>

#include <cstdlib>
#include <cstring>

namespace {

// Titles and class names are short; a property read stops here (in 32-bit units).
constexpr uint32_t kMostPropertyWords = 4096;

// xcb replies and events are allocated with malloc and freed by the caller; Reply frees them with
// free when it goes out of scope.
template <typename T>
struct Freed {
    void operator()(T* pointer) const { std::free(pointer); }
};
template <typename T>
using Reply = std::unique_ptr<T, Freed<T>>;

// WM_CLASS holds the instance name and the class name, each ended by a zero byte; the class names the
// application ("Firefox", "Steam"), the instance may be chosen per window.
QString ClassOf(const QByteArray& wmClass)
{
    // Example: the bytes xterm, zero, XTerm, zero split into xterm, XTerm and an empty tail,
    // giving XTerm; a value with no second name gives its first.
    const QList<QByteArray> names = wmClass.split('\0');
    if (names.size() >= 2 && !names[1].isEmpty())
        return QString::fromLocal8Bit(names[1]);
    return names.isEmpty() ? QString() : QString::fromLocal8Bit(names[0]);
}

}  // namespace

X11FocusSource::X11FocusSource(QByteArray display, QObject* parent) : FocusSource(parent), m_display(std::move(display))
{
}

X11FocusSource::~X11FocusSource()
{
    // The notifier goes before the connection that owns its socket descriptor.
    m_notifier.reset();
    if (m_connection != nullptr)
        xcb_disconnect(m_connection);
}

bool X11FocusSource::Start()
{
    // A source that is already connected does not reconnect; after Lost() it answers false.
    if (m_connection != nullptr)
        return m_problem.isEmpty();
    if (!Connect())
        return false;
    // Only property changes of the root are asked for, which is how _NET_ACTIVE_WINDOW changes
    // arrive.
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &events);
    xcb_flush(m_connection);
    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &X11FocusSource::ReadEvents);
    // The first report, the window focused now, reaches slots connected after Start() too.
    QMetaObject::invokeMethod(this, &X11FocusSource::ReadActiveWindow, Qt::QueuedConnection);
    return true;
}

bool X11FocusSource::Connect()
{
    int screenNumber = 0;
    // xcb_connect also fills in the screen number the display names, such as 1 for :0.1.
    m_connection = xcb_connect(m_display.isEmpty() ? nullptr : m_display.constData(), &screenNumber);
    if (xcb_connection_has_error(m_connection) != 0) {
        m_problem = QStringLiteral("No X server answers on display \"%1\".")
                        .arg(QString::fromLocal8Bit(m_display.isEmpty() ? qgetenv("DISPLAY") : m_display));
        return false;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    // Steps through the setup's screens to the one the display numbered.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    m_root = screens.data->root;
    // Each name is interned with a blocking round trip; a name that fails leaves XCB_ATOM_NONE.
    m_atoms = {Intern("_NET_ACTIVE_WINDOW"), Intern("_NET_CLIENT_LIST"), Intern("_NET_WM_NAME"), Intern("UTF8_STRING")};
    return true;
}

xcb_atom_t X11FocusSource::Intern(const char* name) const
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QByteArray X11FocusSource::Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const
{
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, property, type, 0, kMostPropertyWords), nullptr));
    // No reply, or type NONE, means the window or property is not there. A property of another
    // type comes back without its value and so gives an empty array.
    if (!reply || reply->type == XCB_ATOM_NONE)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

FocusedWindow X11FocusSource::Describe(xcb_window_t window) const
{
    if (window == XCB_WINDOW_NONE)
        return {};
    FocusedWindow described;
    described.appId = ClassOf(Property(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING));
    const QByteArray utf8Title = Property(window, m_atoms.wmName, m_atoms.utf8String);
    // The UTF-8 _NET_WM_NAME is preferred; without it, WM_NAME is read as Latin-1.
    described.title = utf8Title.isEmpty() ? QString::fromLatin1(Property(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING))
                                          : QString::fromUtf8(utf8Title);
    return described;
}

// The replies waited for while the properties are read may bring more events into xcb's queue, which the
// socket does not announce again: the queue is read until it stays empty.
void X11FocusSource::ReadEvents()
{
    for (;;) {
        bool activeChanged = false;
        bool titleChanged = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            const Reply<xcb_generic_event_t> owned(event);
            // The mask drops the bit the server sets on events sent by other clients, so those
            // count too.
            if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
                continue;
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            // Title changes count only for the window being watched; notifies for other windows
            // are skipped.
            if (change->window == m_root && change->atom == m_atoms.activeWindow)
                activeChanged = true;
            else if (change->window == m_active &&
                     (change->atom == m_atoms.wmName || change->atom == XCB_ATOM_WM_NAME ||
                      change->atom == XCB_ATOM_WM_CLASS))
                titleChanged = true;
        }
        if (xcb_connection_has_error(m_connection) != 0)
            return Lost();
        // An active-window change rereads everything, so it also covers a title change in the same
        // batch.
        if (activeChanged)
            ReadActiveWindow();
        else if (titleChanged)
            ReportTitleChange();
        else
            return;
    }
}

void X11FocusSource::ReadActiveWindow()
{
    const QByteArray value = Property(m_root, m_atoms.activeWindow, XCB_ATOM_WINDOW);
    xcb_window_t active = XCB_WINDOW_NONE;
    // A missing or short value leaves NONE, which Describe turns into an empty description.
    if (value.size() >= qsizetype(sizeof active))
        std::memcpy(&active, value.constData(), sizeof active);
    if (active != m_active) {
        // Only the focused window's title changes are wanted; the one that lost the focus is let go.
        const uint32_t none = XCB_EVENT_MASK_NO_EVENT;
        const uint32_t properties = XCB_EVENT_MASK_PROPERTY_CHANGE;
        // Event masks set here belong to this client only, so clearing one does not change what
        // other clients receive.
        if (m_active != XCB_WINDOW_NONE)
            xcb_change_window_attributes(m_connection, m_active, XCB_CW_EVENT_MASK, &none);
        if (active != XCB_WINDOW_NONE)
            xcb_change_window_attributes(m_connection, active, XCB_CW_EVENT_MASK, &properties);
        xcb_flush(m_connection);
        m_active = active;
    }
    // Emitted on every read, even when the active window has not changed.
    m_reported = Describe(m_active);
    emit FocusChanged(m_reported);
}

void X11FocusSource::ReportTitleChange()
{
    const FocusedWindow now = Describe(m_active);
    // Compares title and class together, so a notify that changes neither sends nothing.
    if (now == m_reported)
        return;
    m_reported = now;
    emit FocusChanged(m_reported);
}

void X11FocusSource::Lost()
{
    // The connection is kept until the destructor; only the notifier stops, so no more events are
    // read.
    m_notifier.reset();
    m_problem = QStringLiteral("The connection to the X server was lost.");
}

// Asked on a connection of its own: the replies waited for here would otherwise queue the watcher's events
// where its socket does not see them.
QList<FocusedWindow> X11FocusSource::OpenWindows() const
{
    QList<FocusedWindow> windows;
    // A temporary source on the same display; it is connected but never started, and its
    // destructor closes the connection.
    X11FocusSource reader(m_display);
    if (!reader.Connect())
        return windows;
    const QByteArray list = reader.Property(reader.m_root, reader.m_atoms.clientList, XCB_ATOM_WINDOW);
    // _NET_CLIENT_LIST is an array of window ids; trailing bytes too few for a whole id are
    // ignored.
    for (qsizetype at = 0; at + qsizetype(sizeof(xcb_window_t)) <= list.size(); at += sizeof(xcb_window_t)) {
        xcb_window_t window = XCB_WINDOW_NONE;
        std::memcpy(&window, list.constData() + at, sizeof window);
        const FocusedWindow described = reader.Describe(window);
        // Windows without a class are skipped, and two windows with the same class and title are
        // listed once.
        if (!described.appId.isEmpty() && !windows.contains(described))
            windows.append(described);
    }
    return windows;
}
