// The keyboard worker: jobs in order under the series lock, outcomes back on the submitting thread, a
// newer value of one field replacing a queued older one, another holder of the series lock, and a stop that
// lets the running job end.
#include "SerialWorkerTestPeer.h"

#include "model/KeyboardSeriesLock.h"
#include "model/KeyboardWorker.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

QCoreApplication& App()
{
    static int argc = 1;
    static char name[] = "worker_unit_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Runs the submitting thread's events until `done` holds; false after a generous limit.
template <typename Predicate>
bool HandleEventsUntil(Predicate done)
{
    const QDeadlineTimer deadline(20000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// A gate a job waits at until the test opens it.
class Gate {
public:
    void Wait()
    {
        std::unique_lock lock(m_mutex);
        m_reached = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
    }
    void WaitReached()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_reached; });
    }
    void Open()
    {
        const std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_reached = false;
    bool m_open = false;
};

class KeyboardWorkerTest : public testing::Test {
protected:
    void SetUp() override { App(); }

    // A job that records its name when it runs and when its outcome arrives.
    KeyboardWorker::Job Recorded(const std::string& name, QString field = {}, int target = -1)
    {
        KeyboardWorker::Job job;
        job.field = std::move(field);
        job.target = target;
        job.run = [this, name](const SeriesProgress&) {
            const std::lock_guard lock(m_mutex);
            ran.push_back(name);
        };
        job.done = [this, name](KeyboardWorker::Outcome outcome) {
            EXPECT_EQ(QThread::currentThread(), App().thread()) << "outcomes arrive on the submitting thread";
            reported.emplace_back(name, outcome);
        };
        return job;
    }
    std::vector<std::string> Ran()
    {
        const std::lock_guard lock(m_mutex);
        return ran;
    }

    QObject context;
    std::mutex m_mutex;
    std::vector<std::string> ran;
    std::vector<std::pair<std::string, KeyboardWorker::Outcome>> reported;
};

TEST_F(KeyboardWorkerTest, JobsRunInOrderHoldingTheSeriesLockAndReportOnTheSubmittingThread)
{
    KeyboardWorker worker;
    std::atomic<bool> lockHeldElsewhere{true};
    KeyboardWorker::Job probe;
    probe.run = [&](const SeriesProgress& progress) {
        // Another thread of this process cannot take the series lock while a job runs.
        std::thread other([&] { lockHeldElsewhere = KeyboardSeriesLock(std::chrono::milliseconds(0)).Held(); });
        other.join();
        progress(1, 2);
    };
    std::vector<std::pair<int, int>> progress;
    QObject::connect(&worker, &KeyboardWorker::Progress, &context,
                     [&](int sent, int planned) { progress.emplace_back(sent, planned); });
    worker.Submit(&context, std::move(probe));
    for (const char* name : {"first", "second", "third"})
        worker.Submit(&context, Recorded(name));

    ASSERT_TRUE(HandleEventsUntil([&] { return reported.size() == 3; }));
    EXPECT_EQ(Ran(), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_FALSE(lockHeldElsewhere);
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 2}}));
    for (const auto& [name, outcome] : reported)
        EXPECT_EQ(outcome, KeyboardWorker::Outcome::Ran) << name;
    EXPECT_TRUE(KeyboardSeriesLock(std::chrono::milliseconds(0)).Held()) << "released after the last job";
}

TEST_F(KeyboardWorkerTest, ANewerValueOfAFieldReplacesTheQueuedOneOfTheSameTargetOnly)
{
    KeyboardWorker worker;
    Gate gate;
    KeyboardWorker::Job blocker;
    blocker.run = [&](const SeriesProgress&) { gate.Wait(); };
    worker.Submit(&context, std::move(blocker));
    gate.WaitReached();

    worker.Submit(&context, Recorded("brightness 1", "brightness"));
    worker.Submit(&context, Recorded("speed 2", "speed"));
    worker.Submit(&context, Recorded("profile 1 brightness", "brightness", 1));
    worker.Submit(&context, Recorded("brightness 3", "brightness"));
    worker.Submit(&context, Recorded("colour"));
    worker.Submit(&context, Recorded("profile 2 brightness", "brightness", 2));
    worker.Submit(&context, Recorded("speed 4", "speed"));
    gate.Open();
    SerialWorkerTestPeer::WaitIdle(worker);

    EXPECT_EQ(Ran(), (std::vector<std::string>{"profile 1 brightness", "brightness 3", "colour", "profile 2 brightness",
                                               "speed 4"}));
    ASSERT_TRUE(HandleEventsUntil([&] { return reported.size() == 5; }));
    std::vector<std::string> reportedNames;
    for (const auto& [name, outcome] : reported)
        reportedNames.push_back(name);
    EXPECT_EQ(reportedNames, Ran()) << "a replaced job is never reported";
}

TEST_F(KeyboardWorkerTest, AnotherHolderOfTheSeriesLockLeavesTheJobUnrun)
{
    Gate release;
    Gate held;
    std::thread holder([&] {
        const KeyboardSeriesLock lock;
        ASSERT_TRUE(lock.Held());
        held.Wait();  // tells the test it holds the lock; goes on when the test opens it
        release.Wait();
    });
    held.WaitReached();
    held.Open();

    KeyboardWorker worker(std::chrono::milliseconds(50));
    worker.Submit(&context, Recorded("blocked"));
    ASSERT_TRUE(HandleEventsUntil([&] { return reported.size() == 1; }));
    EXPECT_TRUE(Ran().empty());
    EXPECT_EQ(reported[0].second, KeyboardWorker::Outcome::SeriesBusy);

    release.Open();
    holder.join();
}

// Another program's series is not this program's to finish: a stop ends the wait for it however long the
// wait would be, and the job that waited sends nothing.
TEST_F(KeyboardWorkerTest, StopEndsAWaitForAnotherProgramsSeries)
{
    Gate release;
    Gate held;
    std::thread holder([&] {
        const KeyboardSeriesLock lock;
        ASSERT_TRUE(lock.Held());
        held.Wait();
        release.Wait();
    });
    held.WaitReached();
    held.Open();

    KeyboardWorker worker(std::chrono::hours(1));
    worker.Submit(&context, Recorded("waiting"));
    ASSERT_TRUE(HandleEventsUntil([&] { return SerialWorkerTestPeer::RunningTheLast(worker); }))
        << "the job waits for the series lock";
    worker.Stop();
    ASSERT_TRUE(HandleEventsUntil([&] { return reported.size() == 1; }));
    EXPECT_TRUE(Ran().empty());
    EXPECT_EQ(reported[0].second, KeyboardWorker::Outcome::Stopped);

    release.Open();
    holder.join();
}

TEST_F(KeyboardWorkerTest, StopLetsTheRunningJobEndAndDropsTheQueuedOnes)
{
    KeyboardWorker worker;
    Gate gate;
    std::atomic<bool> finished{false};
    KeyboardWorker::Job running = Recorded("running");
    running.run = [&](const SeriesProgress&) {
        gate.Wait();
        finished = true;
    };
    worker.Submit(&context, std::move(running));
    gate.WaitReached();
    worker.Submit(&context, Recorded("queued"));

    std::thread stopper([&] { worker.Stop(); });
    EXPECT_TRUE(HandleEventsUntil([&] { return SerialWorkerTestPeer::Stopping(worker); }));
    gate.Open();
    stopper.join();
    EXPECT_TRUE(finished) << "Stop returned only after the running job ended";
    EXPECT_TRUE(SerialWorkerTestPeer::Idle(worker));
    worker.Submit(&context, Recorded("after the stop"));

    ASSERT_TRUE(HandleEventsUntil([&] { return reported.size() == 3; }));
    EXPECT_TRUE(Ran().empty()) << "neither the queued job nor a later one ran";
    std::vector<std::pair<std::string, KeyboardWorker::Outcome>> expected{
        {"running", KeyboardWorker::Outcome::Ran},
        {"queued", KeyboardWorker::Outcome::Stopped},
        {"after the stop", KeyboardWorker::Outcome::Stopped},
    };
    EXPECT_EQ(reported, expected);
}

// A receiver destroyed while its job waits or runs gets no outcome, and the job still reaches the keyboard:
// what the user set is sent even when the panel that asked for it went away.
TEST_F(KeyboardWorkerTest, AReceiverDestroyedBeforeItsOutcomeGetsNoneAndItsJobStillRuns)
{
    for (const bool whileRunning : {false, true}) {
        SCOPED_TRACE(whileRunning ? "destroyed while its job runs" : "destroyed while its job waits");
        KeyboardWorker worker;
        Gate gate;
        KeyboardWorker::Job blocker;
        blocker.run = [&](const SeriesProgress&) { gate.Wait(); };
        auto receiver = std::make_unique<QObject>();
        std::atomic<bool> jobRan{false};
        bool outcome = false;
        KeyboardWorker::Job job;
        job.run = [&](const SeriesProgress&) {
            if (whileRunning)
                gate.Wait();
            jobRan = true;
        };
        job.done = [&](KeyboardWorker::Outcome) { outcome = true; };
        if (!whileRunning)
            worker.Submit(&context, std::move(blocker));
        worker.Submit(receiver.get(), std::move(job));
        worker.Submit(&context, Recorded("marker"));
        gate.WaitReached();
        receiver.reset();
        gate.Open();

        // The marker's outcome comes after the destroyed receiver's would have.
        ASSERT_TRUE(HandleEventsUntil([&] { return !reported.empty(); }));
        EXPECT_TRUE(jobRan);
        EXPECT_FALSE(outcome);
        reported.clear();
    }
}

}  // namespace
