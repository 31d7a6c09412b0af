// One thread that runs tasks one at a time, in the order they were handed over. A task may carry a
// replacement key: a newer task with the same key replaces a queued older one, which then never runs, and
// takes its place at the back of the queue; so at most one task per key ever waits, however often it is
// handed over. Tasks without a key keep every place they were given.
//
// Stop() asks the running task to end through its stop token (a task that waits for something checks it
// in short slices), drops the queued tasks and joins the thread.
#pragma once

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

class SerialWorkerTestPeer;

class SerialWorker {
public:
    struct Task {
        // Empty: never replaced.
        QString key;
        // On the worker thread; `stop` is requested once Stop() has been called.
        std::function<void(std::stop_token stop)> run;
        // Instead of `run`, on the thread that called Stop() or Submit(), when the task was dropped by a stop
        // or handed over after it. Never called for a replaced task.
        std::function<void()> dropped;
    };

    SerialWorker();
    ~SerialWorker();  // Stop()
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    void Submit(Task task);
    // Requests the running task's stop, drops the queued tasks and joins the thread. Returns once the
    // running task ended.
    void Stop();
    // Stop() has been called.
    [[nodiscard]] bool Stopping() const;

private:
    friend class SerialWorkerTestPeer;

    void Run();
    // Nothing queued or running (or stopped); for the tests, through their peer.
    bool Idle() const;
    void WaitIdle();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Task> m_queue;
    bool m_running = false;
    bool m_stopping = false;
    std::stop_source m_stop;
    std::thread m_thread;  // last: started once everything above exists
};
