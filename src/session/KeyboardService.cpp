/*
 * Models and keyboard worker exist from construction, Open creates the device link, and Start
 * needs that link: it hooks the presence thread in as the link's event sink before starting the
 * link. Stop, which the destructor also runs, halts presence, unhooks the sink and stops the
 * worker, and is harmless when Open or Start never ran.
 */
#include "session/KeyboardService.h"

#include "device/DeviceLink.h"
#include "model/KeyboardWorker.h"
#include "model/PresenceThread.h"
#include "session/KeyboardEvents.h"
#include "session/KeyboardLink.h"

KeyboardService::KeyboardService(std::chrono::milliseconds seriesWait)
    : m_models(std::make_unique<Models>()), m_worker(std::make_unique<KeyboardWorker>(seriesWait))
{
}

KeyboardService::~KeyboardService()
{
    Stop();
}

bool KeyboardService::Open(const QString& exeDir, QString& failure)
{
    m_link = OpenKeyboardLink(exeDir, failure);
    return m_link != nullptr;
}

bool KeyboardService::Start(SyncWindow& window, KeyboardEventWindow& events, Prompts& prompts, bool suppressAutoOpen,
                            QString& failure)
{
    m_events = std::make_unique<KeyboardEvents>(*m_link, events);
    m_presence = std::make_unique<PresenceThread>(*m_models, prompts, window, m_events.get());
    m_link->SetEventSink(m_presence.get());
    if (const LinkStart started = m_link->StartLink(); !started.Ok()) {
        failure = started.Describe();
        // Undo in reverse order: unhook the sink before freeing the presence thread and the events
        // it was given.
        m_link->SetEventSink(nullptr);
        m_presence.reset();
        m_events.reset();
        return false;
    }
    const int count = m_link->DeviceCount();
    if (count == 0 || suppressAutoOpen)
        m_presence->SuppressAutoOpen();
    m_presence->Report(count);
    return true;
}

bool KeyboardService::KeyboardPresent() const
{
    return m_presence && m_presence->Presence() > 0;
}

void KeyboardService::Stop()
{
    if (m_presence)
        m_presence->Stop();
    // Unhook the sink so no later event reaches the stopped presence thread.
    if (m_link)
        m_link->SetEventSink(nullptr);
    m_worker->Stop();
}
