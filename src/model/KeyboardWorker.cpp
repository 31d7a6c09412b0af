/*
 * Each submitted job becomes a serial-worker task whose run handler and dropped handler both end
 * in Deliver, which passes the job's one `done` to its context. Receivers are shared per context.
 * The context's destroyed signal marks its receiver dead under the same mutex that Deliver checks
 * and posts under. Execute takes the series lock before the job runs and forwards the job's
 * progress to the Progress signal.
 */
#include "model/KeyboardWorker.h"

#include "model/KeyboardSeriesLock.h"

#include <QMetaObject>

KeyboardWorker::KeyboardWorker(std::chrono::milliseconds seriesWait) : m_seriesWait(seriesWait)
{
}

KeyboardWorker::~KeyboardWorker()
{
    Stop();
}

void KeyboardWorker::Submit(QObject* context, Job job)
{
    std::shared_ptr<Receiver> receiver = ReceiverOf(context);
    // Whichever of the two ends the task comes to hands it on.
    auto done = std::make_shared<Done>(std::move(job.done));
    SerialWorker::Task task;
    if (!job.field.isEmpty())
        task.key = job.field + QChar(0) + QString::number(job.target);
    // Capturing `this` relies on the destructor calling Stop, which joins the thread before any
    // member goes.
    task.run = [this, run = std::move(job.run), receiver, done](std::stop_token stop) {
        const Outcome outcome = Execute(stop, run);
        // Moving out of the shared `done` leaves it empty, so if the other handler also ran,
        // Deliver would skip the empty function.
        Deliver(*receiver, std::move(*done), outcome);
    };
    task.dropped = [this, receiver, done] { Deliver(*receiver, std::move(*done), Outcome::Stopped); };
    m_serial.Submit(std::move(task));
}

void KeyboardWorker::Stop()
{
    m_serial.Stop();
}

std::shared_ptr<KeyboardWorker::Receiver> KeyboardWorker::ReceiverOf(QObject* context)
{
    const std::lock_guard lock(m_mutex);
    // A null context gets an unshared receiver with alive false, so its `done` is never posted.
    if (context == nullptr)
        return std::make_shared<Receiver>();
    // operator[] inserts an empty pointer for a new context, so each context gets one receiver and
    // one destroyed connection.
    std::shared_ptr<Receiver>& receiver = m_receivers[context];
    if (!receiver) {
        receiver = std::make_shared<Receiver>(Receiver{context, true});
        // Direct: it runs inside the context's destruction, before its memory goes.
        connect(
            context, &QObject::destroyed, this, [this, context] { Forget(context); }, Qt::DirectConnection);
    }
    return receiver;
}

void KeyboardWorker::Forget(QObject* context)
{
    const std::lock_guard lock(m_mutex);
    if (const auto found = m_receivers.find(context); found != m_receivers.end()) {
        // Queued tasks still hold the receiver after it is erased, so they see alive false rather
        // than a freed object.
        found->second->alive = false;
        m_receivers.erase(found);
    }
}

KeyboardWorker::Outcome KeyboardWorker::Execute(const std::stop_token& stop,
                                                const std::function<void(const SeriesProgress&)>& run)
{
    const KeyboardSeriesLock series(m_seriesWait, stop);
    // The job's run is never called here, and the outcome tells a stop apart from a busy series.
    if (!series.Held())
        return stop.stop_requested() ? Outcome::Stopped : Outcome::SeriesBusy;
    const SeriesProgress progress = [this](int sent, int planned) { emit Progress(sent, planned); };
    if (run)
        run(progress);
    return Outcome::Ran;
}

void KeyboardWorker::Deliver(const Receiver& receiver, Done done, Outcome outcome)
{
    const std::lock_guard lock(m_mutex);
    // The mutex is held through the post, so Forget cannot clear `alive` between this check and
    // the invokeMethod call.
    if (!done || !receiver.alive)
        return;
    QMetaObject::invokeMethod(
        receiver.context, [done = std::move(done), outcome] { done(outcome); }, Qt::QueuedConnection);
}
