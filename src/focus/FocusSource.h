#pragma once
// Where the program learns which application has the keyboard focus, so a profile can follow it. One
// implementation per kind of desktop (platform/DesktopSession.h); none of them polls.

#include "platform/DesktopSession.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

// The focused window as the desktop names it: the Wayland app id or the X11 WM_CLASS class, and its title.
struct FocusedWindow {
    QString appId;
    QString title;
    friend bool operator==(const FocusedWindow&, const FocusedWindow&) = default;
};

class FocusSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Begins watching. False when the desktop refuses (no server, a compositor without the protocol, the
    // extension not enabled); Problem() then says why in a line the user can act on.
    [[nodiscard]] virtual bool Start() = 0;
    [[nodiscard]] virtual QString Problem() const = 0;
    // The windows open now, to pick a rule's application from; empty where the desktop does not tell.
    [[nodiscard]] virtual QList<FocusedWindow> OpenWindows() const = 0;

signals:
    // The focus moved to another window, or the focused window's title changed. Emitted on the thread the
    // source lives on; the first report after Start() is the window focused then.
    void FocusChanged(const FocusedWindow& window);
};

// The watcher for this session, or nullptr where the desktop offers no way to know the focused window.
[[nodiscard]] std::unique_ptr<FocusSource> MakeFocusSource(DesktopSession session);
