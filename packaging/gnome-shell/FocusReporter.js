// Tells tessel which window has the focus, so the keyboard's profile can follow it: on Wayland only the
// shell knows. Each focus change, and each new title of the focused window, is sent to tessel's
// org.tessel.FocusReports interface on the session bus; nothing is sent while tessel is not running.
class FocusReporter {
    enable() {
        this._focusHandler = global.display.connect('notify::focus-window',
            () => this._follow(global.display.focus_window));
        // tessel may start after the shell, or start again: it learns the focused window as it appears.
        this._nameWatch = Gio.bus_watch_name(Gio.BusType.SESSION, 'org.tessel.FocusReports',
            Gio.BusNameWatcherFlags.NONE, () => this._report(), null);
        this._follow(global.display.focus_window);
    }

    disable() {
        global.display.disconnect(this._focusHandler);
        Gio.bus_unwatch_name(this._nameWatch);
        this._follow(null);
    }

    _follow(window) {
        if (this._window) {
            try {
                this._window.disconnect(this._titleHandler);
            } catch (gone) {
                // The window was closed; its handlers went with it.
            }
        }
        this._window = window;
        this._titleHandler = window ? window.connect('notify::title', () => this._report()) : 0;
        this._report();
    }

    _report() {
        const window = this._window;
        if (!window)
            return;
        // A Wayland window's class is its app id; an X11 window's is its WM_CLASS class.
        const appId = window.get_wm_class() ?? window.get_gtk_application_id() ?? '';
        Gio.DBus.session.call('org.tessel.FocusReports', '/org/tessel/FocusReports', 'org.tessel.FocusReports',
            'WindowFocused', new GLib.Variant('(ss)', [appId, window.get_title() ?? '']), null,
            Gio.DBusCallFlags.NO_AUTO_START, -1, null, null);
    }
}
