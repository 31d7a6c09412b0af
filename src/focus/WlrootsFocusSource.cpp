/*
 * Follows the focused window over a Wayland connection of its own, through the wlr
 * foreign-toplevel protocol. Start connects, binds the manager from the registry and makes two
 * round trips so that the windows open now are known; after that, a socket notifier dispatches
 * events whenever the compositor writes. The static WaylandListeners callbacks store each window's
 * title, app id and activated state as pending. On each window's done event, OnToplevelDone
 * commits those values and decides whether focus changed, setting report_, which the notifier's
 * handler emits only after dispatching ends. Disconnect tears everything down and is used on every
 * failure.
 */
#include "focus/WlrootsFocusSource.h"

#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

#include <QMetaObject>
#include <QSocketNotifier>

#include <algorithm>
#include <cstring>
#include <utility>
#include <wayland-client.h>

namespace {

// The version whose events this program knows; a newer compositor speaks this one to it.
constexpr uint32_t kManagerVersion = 3;

}  // namespace

// One per window the compositor announced; its address is the listener data, so it must stay in
// toplevels_ until the window closes or the source disconnects.
struct WlrootsFocusSource::Toplevel {
    WlrootsFocusSource* source = nullptr;
    zwlr_foreign_toplevel_handle_v1* handle = nullptr;
    // What the compositor said up to its last "done", and what it is saying now.
    FocusedWindow window;
    bool activated = false;
    FocusedWindow pendingWindow;
    bool pendingActivated = false;
};

// libwayland calls plain functions; these forward to the source and its windows.
struct WaylandListeners {
    static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
    {
        auto* source = static_cast<WlrootsFocusSource*>(data);
        // Only the first foreign-toplevel manager global is bound; every other global is ignored.
        if (source->manager_ != nullptr || std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) != 0)
            return;
        source->manager_ = static_cast<zwlr_foreign_toplevel_manager_v1*>(wl_registry_bind(
            registry, name, &zwlr_foreign_toplevel_manager_v1_interface, std::min(version, kManagerVersion)));
        zwlr_foreign_toplevel_manager_v1_add_listener(source->manager_, &kManager, source);
    }
    static void GlobalRemove(void*, wl_registry*, uint32_t) {}

    static void NewToplevel(void* data, zwlr_foreign_toplevel_manager_v1*, zwlr_foreign_toplevel_handle_v1* handle)
    {
        auto* source = static_cast<WlrootsFocusSource*>(data);
        auto toplevel = std::make_unique<WlrootsFocusSource::Toplevel>();
        toplevel->source = source;
        toplevel->handle = handle;
        zwlr_foreign_toplevel_handle_v1_add_listener(handle, &kToplevel, toplevel.get());
        // The vector owns the Toplevel, and the unique_ptr keeps its address stable when the
        // vector grows, which the listener data relies on.
        source->toplevels_.push_back(std::move(toplevel));
    }
    static void ManagerFinished(void* data, zwlr_foreign_toplevel_manager_v1* manager)
    {
        auto* source = static_cast<WlrootsFocusSource*>(data);
        // The compositor sends nothing more on the manager. The pointer is cleared so that
        // Disconnect does not destroy it a second time; known windows stay.
        zwlr_foreign_toplevel_manager_v1_destroy(manager);
        source->manager_ = nullptr;
    }

    // Valid only for handle listeners, whose data is the Toplevel registered in NewToplevel.
    static WlrootsFocusSource::Toplevel& Of(void* data) { return *static_cast<WlrootsFocusSource::Toplevel*>(data); }
    static void Title(void* data, zwlr_foreign_toplevel_handle_v1*, const char* title)
    {
        Of(data).pendingWindow.title = QString::fromUtf8(title);
    }
    static void AppId(void* data, zwlr_foreign_toplevel_handle_v1*, const char* appId)
    {
        Of(data).pendingWindow.appId = QString::fromUtf8(appId);
    }
    static void OutputEnter(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
    static void OutputLeave(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
    static void State(void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* states)
    {
        // The states array is a byte buffer of 32-bit values; only whether the activated value
        // appears among them matters.
        const auto* begin = static_cast<const uint32_t*>(states->data);
        const auto* end = begin + states->size / sizeof(uint32_t);
        Of(data).pendingActivated =
            std::find(begin, end, uint32_t{ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED}) != end;
    }
    static void Done(void* data, zwlr_foreign_toplevel_handle_v1*) { Of(data).source->OnToplevelDone(Of(data)); }
    static void Closed(void* data, zwlr_foreign_toplevel_handle_v1*) { Of(data).source->OnToplevelClosed(Of(data)); }
    static void Parent(void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {}

    // The registry and manager listeners get the source as their data, and the handle listener
    // gets a Toplevel.
    static constexpr wl_registry_listener kRegistry{.global = Global, .global_remove = GlobalRemove};
    static constexpr zwlr_foreign_toplevel_manager_v1_listener kManager{.toplevel = NewToplevel,
                                                                        .finished = ManagerFinished};
    static constexpr zwlr_foreign_toplevel_handle_v1_listener kToplevel{.title = Title,
                                                                        .app_id = AppId,
                                                                        .output_enter = OutputEnter,
                                                                        .output_leave = OutputLeave,
                                                                        .state = State,
                                                                        .done = Done,
                                                                        .closed = Closed,
                                                                        .parent = Parent};
};

WlrootsFocusSource::WlrootsFocusSource(QObject* parent) : FocusSource(parent)
{
}

WlrootsFocusSource::~WlrootsFocusSource()
{
    Disconnect();
}

bool WlrootsFocusSource::Start()
{
    // A second call on a live connection does nothing.
    if (display_ != nullptr)
        return true;
    // A connection of the watcher's own: the program's windows may be on XWayland or on no display at all,
    // and the compositor's socket is all the protocol needs.
    display_ = wl_display_connect(nullptr);
    if (display_ == nullptr) {
        problem_ = tr("No Wayland compositor answers at WAYLAND_DISPLAY.");
        return false;
    }
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &WaylandListeners::kRegistry, this);
    // The first round trip lists the globals; the second brings the windows open now and their states.
    if (wl_display_roundtrip(display_) < 0 || manager_ == nullptr || wl_display_roundtrip(display_) < 0) {
        problem_ = manager_ == nullptr
                       ? tr("This compositor does not tell other programs which window has the focus (it lacks "
                            "the foreign-toplevel management protocol).")
                       : tr("The connection to the Wayland compositor broke.");
        Disconnect();
        return false;
    }
    // Parented to the source; it watches the display's socket for readable data.
    notifier_ = new QSocketNotifier(wl_display_get_fd(display_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        if (!DispatchEvents()) {
            problem_ = tr("The connection to the Wayland compositor broke.");
            Disconnect();
            return;
        }
        // Reported once libwayland is done with its callbacks, whatever a receiver then does to this source.
        if (std::optional<FocusedWindow> report = std::exchange(report_, std::nullopt))
            emit FocusChanged(*report);
    });
    problem_.clear();
    // Changes seen during the start-up round trips are dropped here; the queued signal below
    // reports the focused window instead.
    report_.reset();
    // Queued, so a receiver connected right after Start() still learns the window focused now.
    if (focused_ != nullptr)
        QMetaObject::invokeMethod(
            this, [this, window = focused_->window] { emit FocusChanged(window); }, Qt::QueuedConnection);
    return true;
}

// Gives each window as last committed by a done event, in the order the compositor announced them;
// windows with equal descriptions are each listed.
QList<FocusedWindow> WlrootsFocusSource::OpenWindows() const
{
    QList<FocusedWindow> windows;
    for (const auto& toplevel : toplevels_)
        windows.append(toplevel->window);
    return windows;
}

bool WlrootsFocusSource::DispatchEvents()
{
    // Reads what the socket holds and runs the listeners for it.
    if (wl_display_dispatch(display_) < 0)
        return false;
    // Requests made while dispatching (a closed window's destroy) leave now: nothing else would send them.
    return wl_display_flush(display_) >= 0;
}

void WlrootsFocusSource::OnToplevelDone(Toplevel& toplevel)
{
    // Compares the whole description, both title and app id.
    const bool changed = toplevel.pendingWindow != toplevel.window;
    const bool becameActive = toplevel.pendingActivated && !toplevel.activated;
    toplevel.window = toplevel.pendingWindow;
    toplevel.activated = toplevel.pendingActivated;
    // A window is reported when it has just become active, or when it is the focused window and
    // its title or app id changed. Example: B is activated while A was focused. B's done event
    // sets focused_ to B and reports B. A's later done event finds focused_ no longer pointing at
    // A and does nothing. Had A's done event come first, it would clear focused_ before B's set
    // it.
    if (toplevel.activated && (becameActive || (changed && focused_ == &toplevel))) {
        focused_ = &toplevel;
        report_ = toplevel.window;
    } else if (!toplevel.activated && focused_ == &toplevel) {
        focused_ = nullptr;
    }
}

void WlrootsFocusSource::OnToplevelClosed(Toplevel& toplevel)
{
    if (focused_ == &toplevel)
        focused_ = nullptr;
    // The handle is destroyed before the Toplevel holding it is erased; after the erase, the
    // reference passed in no longer points to a live object.
    zwlr_foreign_toplevel_handle_v1_destroy(toplevel.handle);
    std::erase_if(toplevels_, [&toplevel](const auto& item) { return item.get() == &toplevel; });
}

void WlrootsFocusSource::Disconnect()
{
    // Disconnect() may run inside the notifier's own signal, so it is deleted once that has returned.
    if (notifier_ != nullptr) {
        notifier_->setEnabled(false);
        notifier_->deleteLater();
        notifier_ = nullptr;
    }
    // focused_ points into toplevels_, so it is cleared before they go.
    focused_ = nullptr;
    // Window handles, manager and registry are all proxies on the display, so they are destroyed
    // before the display is disconnected.
    for (const auto& toplevel : toplevels_)
        zwlr_foreign_toplevel_handle_v1_destroy(toplevel->handle);
    toplevels_.clear();
    if (manager_ != nullptr) {
        zwlr_foreign_toplevel_manager_v1_destroy(manager_);
        manager_ = nullptr;
    }
    if (registry_ != nullptr) {
        wl_registry_destroy(registry_);
        registry_ = nullptr;
    }
    if (display_ != nullptr) {
        wl_display_disconnect(display_);
        display_ = nullptr;
    }
}
