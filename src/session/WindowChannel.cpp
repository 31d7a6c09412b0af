#include "session/WindowChannel.h"

#include <QMetaObject>
#include <QThread>

#include <memory>

// One send's state, shared between the sender and the queued call, so whichever of them finishes last
// frees it; a closed channel lets the sender go while the call may still be in the queue.
struct WindowChannel::Pending {
    std::function<void()> work;
    bool done = false;
};

bool WindowChannel::Send(std::function<void()> work)
{
    if (m_window == nullptr || Closed())
        return false;
    if (QThread::currentThread() == m_window->thread()) {
        work();
        return true;
    }
    auto pending = std::make_shared<Pending>();
    pending->work = std::move(work);
    QMetaObject::invokeMethod(
        m_window,
        [this, pending] {
            {
                const std::lock_guard lock(m_mutex);
                if (m_closed)
                    return;
            }
            pending->work();
            {
                const std::lock_guard lock(m_mutex);
                pending->done = true;
            }
            m_changed.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return pending->done || m_closed; });
    return pending->done;
}

void WindowChannel::Post(std::function<void()> work)
{
    if (m_window == nullptr || Closed())
        return;
    QMetaObject::invokeMethod(
        m_window,
        [this, work = std::move(work)] {
            if (!Closed())
                work();
        },
        Qt::QueuedConnection);
}

void WindowChannel::Close()
{
    {
        const std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_changed.notify_all();
}

bool WindowChannel::Closed() const
{
    const std::lock_guard lock(m_mutex);
    return m_closed;
}
