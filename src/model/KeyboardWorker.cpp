#include "model/KeyboardWorker.h"

#include "model/KeyboardSeriesLock.h"

#include <QMetaObject>

KeyboardWorker::KeyboardWorker(std::chrono::milliseconds seriesWait)
    : m_seriesWait(seriesWait), m_thread([this] { Run(); })
{
}

KeyboardWorker::~KeyboardWorker()
{
    Stop();
}

void KeyboardWorker::Submit(QObject* context, Job job)
{
    Queued queued{context, std::move(job)};
    bool accepted = false;
    bool becameBusy = false;
    {
        const std::lock_guard lock(m_mutex);
        if (!m_stopping) {
            accepted = true;
            if (!queued.job.field.isEmpty()) {
                // The superseded job never runs and is never reported: its value is out of date.
                std::erase_if(m_queue, [&](const Queued& old) {
                    return old.job.field == queued.job.field && old.job.target == queued.job.target;
                });
            }
            becameBusy = m_queue.empty() && !m_running;
            m_queue.push_back(std::move(queued));
        }
    }
    if (!accepted) {
        Deliver(queued, Outcome::Stopped);
        return;
    }
    if (becameBusy)
        emit BusyChanged(true);
    m_wake.notify_all();
}

void KeyboardWorker::Stop()
{
    std::deque<Queued> dropped;
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        dropped.swap(m_queue);
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    for (Queued& queued : dropped)
        Deliver(queued, Outcome::Stopped);
    m_idle.notify_all();
}

void KeyboardWorker::WaitIdle()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_running; });
}

bool KeyboardWorker::Busy() const
{
    const std::lock_guard lock(m_mutex);
    return m_running || !m_queue.empty();
}

bool KeyboardWorker::Stopping() const
{
    const std::lock_guard lock(m_mutex);
    return m_stopping;
}

void KeyboardWorker::Run()
{
    for (;;) {
        Queued queued;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            queued = std::move(m_queue.front());
            m_queue.pop_front();
            m_running = true;
        }
        Execute(queued);
        bool idle = false;
        {
            const std::lock_guard lock(m_mutex);
            m_running = false;
            idle = m_queue.empty();
        }
        if (idle)
            emit BusyChanged(false);
        m_idle.notify_all();
    }
}

void KeyboardWorker::Execute(Queued& queued)
{
    Outcome outcome = Outcome::SeriesBusy;
    {
        const KeyboardSeriesLock series(m_seriesWait);
        if (series.Held()) {
            const SeriesProgress progress = [this](int sent, int planned) { emit Progress(sent, planned); };
            if (queued.job.run)
                queued.job.run(progress);
            outcome = Outcome::Ran;
        }
    }
    Deliver(queued, outcome);
}

void KeyboardWorker::Deliver(Queued& queued, Outcome outcome)
{
    if (!queued.job.done || queued.context.isNull())
        return;
    QMetaObject::invokeMethod(
        queued.context.data(), [done = std::move(queued.job.done), outcome] { done(outcome); },
        Qt::QueuedConnection);
}
