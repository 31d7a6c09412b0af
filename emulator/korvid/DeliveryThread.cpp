/*
 * Runs posted work one item at a time, in posting order, on its own thread. Stop drops the queue
 * and joins.
 */
#include "korvid/DeliveryThread.h"

namespace tx90 {

DeliveryThread::~DeliveryThread()
{
    Stop();
}

void DeliveryThread::Start()
{
    m_thread = std::thread(&DeliveryThread::Loop, this);
}

void DeliveryThread::Post(std::function<void()> work)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stop)
            return;
        m_queue.push_back(std::move(work));
    }
    m_wake.notify_one();
}

void DeliveryThread::Stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_queue.clear();
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

bool DeliveryThread::IsCurrent() const
{
    // Returns false until Loop has stored its thread's id.
    return m_id.load() == std::this_thread::get_id();
}

void DeliveryThread::Loop()
{
    m_id.store(std::this_thread::get_id());
    std::unique_lock lock(m_mutex);
    for (;;) {
        // Stop is checked before the queue, so once it is set no further work starts.
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_stop)
            return;
        std::function<void()> work = std::move(m_queue.front());
        m_queue.pop_front();
        // The lock is released while the work runs, so a Post from another thread, or from the
        // work itself, neither waits nor deadlocks.
        lock.unlock();
        work();
        lock.lock();
    }
}

}  // namespace tx90
