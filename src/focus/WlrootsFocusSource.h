#pragma once
// The focused window on wlroots compositors (sway, Hyprland, river, labwc, ...): the foreign-toplevel
// management protocol tells every client that binds it each window's app id, title and activated state.

#include "focus/FocusSource.h"

#include <memory>
#include <optional>
#include <vector>

class QSocketNotifier;
struct wl_display;
struct wl_registry;
struct zwlr_foreign_toplevel_manager_v1;
struct zwlr_foreign_toplevel_handle_v1;

class WlrootsFocusSource final : public FocusSource {
    Q_OBJECT
public:
    explicit WlrootsFocusSource(QObject* parent = nullptr);
    ~WlrootsFocusSource() override;

    [[nodiscard]] bool Start() override;
    [[nodiscard]] QString Problem() const override { return problem_; }
    [[nodiscard]] QList<FocusedWindow> OpenWindows() const override;

private:
    struct Toplevel;
    friend struct WaylandListeners;

    // The compositor's events that arrived on the connection; false when the connection is gone.
    [[nodiscard]] bool DispatchEvents();
    void Disconnect();
    void OnToplevelDone(Toplevel& toplevel);
    void OnToplevelClosed(Toplevel& toplevel);

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    zwlr_foreign_toplevel_manager_v1* manager_ = nullptr;
    QSocketNotifier* notifier_ = nullptr;
    std::vector<std::unique_ptr<Toplevel>> toplevels_;
    const Toplevel* focused_ = nullptr;
    // The focus change the events being dispatched add up to, reported when they are all handled.
    std::optional<FocusedWindow> report_;
    QString problem_;
};
