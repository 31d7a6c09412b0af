// How threads other than the window's reach the main window: a synchronous send runs work on the window's
// thread and waits for it, a post runs it there later. Both stop at Close(), so a thread that is joined at
// shutdown is never left waiting for a window that no longer handles anything.
//
// The work runs from whatever event loop the window's thread is in, nested ones included: a message box, a
// file dialog or a drag. The code that opened that loop resumes afterwards, so work never deletes a
// widget in place (it closes it, or deletes it later) and never relies on no other handler being half-way.
#pragma once

#include <QObject>
#include <QPointer>

#include <condition_variable>
#include <functional>
#include <mutex>

class WindowChannel {
public:
    explicit WindowChannel(QObject* window) : m_window(window) {}
    WindowChannel(const WindowChannel&) = delete;
    WindowChannel& operator=(const WindowChannel&) = delete;

    // Runs `work` on the window's thread and returns once it has run: true. False when the channel closed
    // first: the work then never runs, or, when the channel closed while it ran (from a nested event
    // loop), it goes on after this returned, so work must own what it touches rather than refer to the
    // caller's locals. Called on the window's own thread, it runs the work at once.
    bool Send(std::function<void()> work);
    // Queues `work` for the window's thread; dropped when the channel is closed first.
    void Post(std::function<void()> work);
    // From now on nothing runs; waiting senders return false.
    void Close();
    bool Closed() const;

private:
    struct Pending;

    QPointer<QObject> m_window;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_closed = false;
};
