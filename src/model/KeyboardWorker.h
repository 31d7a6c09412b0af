// The one thread that sends the window's series to the keyboard: applies, restore defaults, profile
// switches, read-backs, and the lighting, colour and update writes. The window hands it jobs and carries
// on; the outcome of each job comes back on the window's thread, so the window never waits for the keyboard.
//
// Jobs run one at a time in the order submitted. Each runs holding the per-user series lock (taken first,
// before any model lock the job takes), so a series of another program never mixes with it. A job that
// writes one field (a slider position) may name that field and the profile or preset it writes: when a
// newer job for the same field and target arrives before the older one started, only the newer one runs,
// at the back of the queue, so jobs for different fields or targets keep their order.
#pragma once

#include "model/KeyboardSeriesLock.h"
#include "model/KeyboardWrite.h"
#include "platform/SerialWorker.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

class KeyboardWorker final : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Ran,         // the job ran; what it achieved is in whatever the job recorded
        SeriesBusy,  // another program kept the keyboard busy for the whole wait: nothing was sent
        Stopped,     // the worker stopped before the job ran, or while it waited for another program's series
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

    explicit KeyboardWorker(std::chrono::milliseconds seriesWait = KeyboardSeriesLock::kWait);
    ~KeyboardWorker() override;  // Stop()
    KeyboardWorker(const KeyboardWorker&) = delete;
    KeyboardWorker& operator=(const KeyboardWorker&) = delete;

    // Queues `job`; its `done` runs on `context`'s thread through its event loop, and not at all once
    // `context` has been destroyed. Jobs submitted after Stop() end as Stopped at once.
    void Submit(QObject* context, Job job);

    // Lets the running job finish (a keyboard that stopped answering ends it within the link's own
    // time-outs; a wait for another program's series ends at once, as Stopped), drops the queued ones, and
    // joins the thread. Their `done` still runs, as Stopped, when their context handles events again.
    void Stop();

signals:
    // From the worker thread; connect with a queued connection to reach the window.
    void Progress(int sent, int planned);

private:
    friend class SerialWorkerTestPeer;

    // Where a job's `done` goes. `alive` and the posts to `context` are both guarded by the mutex, and the
    // context's destruction clears `alive` under it: a context is never posted to once it is being destroyed.
    struct Receiver {
        QObject* context = nullptr;
        bool alive = false;
    };
    using Done = std::function<void(Outcome)>;

    std::shared_ptr<Receiver> ReceiverOf(QObject* context);
    void Forget(QObject* context);
    Outcome Execute(const std::stop_token& stop, const std::function<void(const SeriesProgress&)>& run);
    void Deliver(const Receiver& receiver, Done done, Outcome outcome);

    const std::chrono::milliseconds m_seriesWait;
    std::mutex m_mutex;
    std::unordered_map<QObject*, std::shared_ptr<Receiver>> m_receivers;
    SerialWorker m_serial;  // last: stopped before the receivers go
};
