/*
 * Owns the edit models and the keyboard worker from construction. Open loads the library and makes
 * the DeviceLink; Start must follow a successful Open, since it uses that link, and chains link
 * events to the presence thread, which passes them on to KeyboardEvents. Stop stops the presence
 * thread, detaches the sink and stops the worker; the destructor calls it.
 */
#include "app/KeyboardService.h"

#include "app/KeyboardEvents.h"
#include "device/DeviceLink.h"
#include "device/KorvidLibrary.h"
#include "model/KeyboardWorker.h"
#include "model/PresenceThread.h"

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
    const KorvidLoadResult library = LoadKorvid(exeDir);
    if (!library.Ok()) {
        // failure is written only when false is returned.
        failure = library.Describe();
        return false;
    }
    m_link = std::make_unique<DeviceLink>(library.api);
    return true;
}

bool KeyboardService::Start(SyncWindow& window, KeyboardEventWindow& events, Prompts& prompts, bool suppressAutoOpen,
                            QString& failure)
{
    m_events = std::make_unique<KeyboardEvents>(*m_link, events);
    m_presence = std::make_unique<PresenceThread>(*m_models, prompts, window, m_events.get());
    // Attached before StartLink, so whatever the link reports once started reaches the presence
    // thread.
    m_link->SetEventSink(m_presence.get());
    if (const LinkStart started = m_link->StartLink(); !started.Ok()) {
        failure = started.Describe();
        // Undone in reverse: the sink is detached before the presence thread and event handler it
        // points into are destroyed.
        m_link->SetEventSink(nullptr);
        m_presence.reset();
        m_events.reset();
        return false;
    }
    const int count = m_link->DeviceCount();
    // With no device, or at the caller's request, auto-open is suppressed; the count is still
    // reported.
    if (count == 0 || suppressAutoOpen)
        m_presence->SuppressAutoOpen();
    m_presence->Report(count);
    return true;
}

void KeyboardService::Stop()
{
    if (m_presence)
        m_presence->Stop();
    if (m_link)
        m_link->SetEventSink(nullptr);
    // The worker is made in the constructor, so unlike the other parts it needs no check.
    m_worker->Stop();
}
