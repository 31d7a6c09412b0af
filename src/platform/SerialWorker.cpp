/*
 * Runs submitted tasks on one thread it owns, first in first out, with all shared state guarded by
 * m_mutex. Submit queues a task and wakes Run. Run runs each task without the lock and signals
 * m_idle when it is done. Stop empties the queue and joins the thread, then calls the dropped
 * callbacks outside the lock.
 */
#include "platform/SerialWorker.h"

#include <algorithm>

SerialWorker::SerialWorker() : m_thread([this] { Run(); })
{
}

SerialWorker::~SerialWorker()
{
    Stop();
}

void SerialWorker::Submit(Task task)
{
    {
        const std::lock_guard lock(m_mutex);
        // After Stop, the task is not queued; its dropped callback runs below, on the caller's
        // thread and outside the lock.
        if (!m_stopping) {
            if (!task.key.isEmpty())
                std::erase_if(m_queue, [&](const Task& queued) { return queued.key == task.key; });
            m_queue.push_back(std::move(task));
            m_wake.notify_all();
            return;
        }
    }
    if (task.dropped)
        task.dropped();
}

void SerialWorker::Stop()
{
    std::deque<Task> dropped;
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        dropped.swap(m_queue);
        m_stop.request_stop();
        m_wake.notify_all();
    }
    if (m_thread.joinable())
        m_thread.join();
    for (Task& task : dropped) {
        if (task.dropped)
            task.dropped();
    }
    // This wakes WaitIdle callers, whose predicate now holds through m_stopping.
    m_idle.notify_all();
}

bool SerialWorker::Stopping() const
{
    const std::lock_guard lock(m_mutex);
    return m_stopping;
}

bool SerialWorker::Idle() const
{
    const std::lock_guard lock(m_mutex);
    return m_stopping || (m_queue.empty() && !m_running);
}

void SerialWorker::WaitIdle()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_stopping || (m_queue.empty() && !m_running); });
}

void SerialWorker::Run()
{
    for (;;) {
        Task task;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            // Once stopping, the thread exits without taking a task.
            if (m_stopping)
                return;
            task = std::move(m_queue.front());
            m_queue.pop_front();
            m_running = true;
        }
        if (task.run)
            task.run(m_stop.get_token());
        // Whatever the task holds goes before it counts as done: a test that waits for the worker to be idle
        // may then free what the task referred to.
        task = {};
        {
            const std::lock_guard lock(m_mutex);
            m_running = false;
        }
        // The notify comes after the flag is cleared under the lock, so a woken WaitIdle sees
        // m_running false.
        m_idle.notify_all();
    }
}
