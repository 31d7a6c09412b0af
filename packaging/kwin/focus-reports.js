// Loaded into KWin by tessel (through KWin's scripting interface on the session bus) so the keyboard's
// profile can follow the window in focus: KWin alone knows it on Wayland. Each activation, and each new
// caption of the active window, is sent to tessel's org.tessel.FocusReports interface.

function reportFocus(window) {
    if (!window)
        return;
    callDBus("org.tessel.FocusReports", "/org/tessel/FocusReports", "org.tessel.FocusReports",
             "WindowFocused", String(window.resourceClass), String(window.caption));
}

// Plasma 6 speaks of windows, Plasma 5 of clients.
const activated = workspace.windowActivated || workspace.clientActivated;
function activeWindow() {
    return workspace.activeWindow !== undefined ? workspace.activeWindow : workspace.activeClient;
}

let followed = null;
function reportCaption() {
    reportFocus(followed);
}

function follow(window) {
    if (followed) {
        try {
            followed.captionChanged.disconnect(reportCaption);
        } catch (gone) {
            // The window closed; its signals went with it.
        }
    }
    followed = window;
    if (followed)
        followed.captionChanged.connect(reportCaption);
    reportFocus(followed);
}

activated.connect(follow);
follow(activeWindow());
