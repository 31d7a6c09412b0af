// The one thread that sends the window's series to the keyboard: applies, restore defaults, profile
// switches, read-backs, and later the lighting and colour writes. The window hands it jobs and carries on;
// the outcome of each job comes back on the window's thread, so the window never waits for the keyboard.
//
// Jobs run one at a time in the order submitted. Each runs holding the per-user series lock (taken first,
// before any model lock the job takes), so a series of another program never mixes with it. A job that
// writes one field (a slider position) may name that field and the profile or preset it writes: when a
// newer job for the same field and target arrives before the older one started, only the newer one runs,
// at the back of the queue, so jobs for different fields or targets keep their order.
#pragma once

#include "model/KeyboardWrite.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class KeyboardWorker final : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Ran,            // the job ran; what it achieved is in whatever the job recorded
        SeriesBusy,     // another program kept the keyboard busy for the whole wait: nothing was sent
        Stopped,        // the worker stopped before the job ran
    };

    struct Job {
        // Empty: never replaced. Otherwise a newer queued job with the same field and target replaces this
        // one; a change of profile 1 is never replaced by the same change of profile 2.
        QString field;
        // What the field belongs to (a profile, a preset); -1 when it belongs to nothing in particular.
        int target = -1;
        // On the worker thread, with the series lock held; `progress` reaches the Progress signal.
        std::function<void(const SeriesProgress& progress)> run;
        // On the thread of the context given to Submit, after `run` (or instead of it).
        std::function<void(Outcome)> done;
    };

    explicit KeyboardWorker(std::chrono::milliseconds seriesWait = std::chrono::milliseconds(20000));
    ~KeyboardWorker() override;  // Stop()
    KeyboardWorker(const KeyboardWorker&) = delete;
    KeyboardWorker& operator=(const KeyboardWorker&) = delete;

    // Queues `job`; its `done` runs on `context`'s thread through its event loop, and not at all when
    // `context` is gone by then. Jobs submitted after Stop() end as Stopped at once.
    void Submit(QObject* context, Job job);

    // Lets the running job finish (a keyboard that stopped answering ends it within the link's own
    // time-outs), drops the queued ones, and joins the thread. Their `done` still runs, as Stopped, when
    // their context handles events again.
    void Stop();
    // Until nothing is queued or running.
    void WaitIdle();
    // A job is queued or running.
    bool Busy() const;
    // Stop() has been called: nothing queued from now on runs.
    bool Stopping() const;

signals:
    // From the worker thread; connect with a queued connection to reach the window.
    void BusyChanged(bool busy);
    void Progress(int sent, int planned);

private:
    struct Queued {
        QPointer<QObject> context;
        Job job;
    };
    void Run();
    void Execute(Queued& queued);
    static void Deliver(Queued& queued, Outcome outcome);

    const std::chrono::milliseconds m_seriesWait;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Queued> m_queue;
    bool m_running = false;
    bool m_stopping = false;
    std::thread m_thread;  // last: started once everything above exists
};
