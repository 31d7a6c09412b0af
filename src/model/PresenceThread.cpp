#include "model/PresenceThread.h"

#include "model/ConfigBlock.h"
#include "model/KeyboardSeriesLock.h"
#include "model/KeyboardSync.h"

#include <chrono>
#include <condition_variable>
#include <utility>

namespace {

constexpr auto kWindowPoll = std::chrono::milliseconds(50);

}  // namespace

PresenceThread::PresenceThread(Models& models, Prompts& prompts, SyncWindow& window, LinkEventSink* keyboardEvents)
    : m_models(models), m_prompts(prompts), m_window(window), m_keyboardEvents(keyboardEvents)
{
}

PresenceThread::~PresenceThread()
{
    Stop();
}

void PresenceThread::OnKeyboardEvent(uint16_t code)
{
    if (m_keyboardEvents != nullptr)
        m_keyboardEvents->OnKeyboardEvent(code);
}

void PresenceThread::OnPresenceChange(int count)
{
    Report(count);
}

void PresenceThread::Report(int count)
{
    if (count == 0)
        m_models.presence.CountRemoval();
    {
        const std::lock_guard lock(m_mutex);
        m_latest = count;
        m_removedSince = m_removedSince || count == 0;
    }
    // One handling waits at most: it takes whatever state is latest when it begins.
    m_serial.Submit({QStringLiteral("presence"), [this](std::stop_token stop) { HandleLatest(stop); }, {}});
}

void PresenceThread::Stop()
{
    m_serial.Stop();
}

int PresenceThread::Presence() const
{
    const std::lock_guard lock(m_mutex);
    return m_presence;
}

bool PresenceThread::RemovedSince() const
{
    const std::lock_guard lock(m_mutex);
    return m_removedSince;
}

void PresenceThread::SuppressAutoOpen()
{
    const std::lock_guard lock(m_mutex);
    m_autoOpenDone = true;
}

void PresenceThread::HandleLatest(const std::stop_token& stop)
{
    int latest = 0;
    bool removed = false;
    {
        const std::lock_guard lock(m_mutex);
        latest = m_latest;
        removed = std::exchange(m_removedSince, false);
    }
    // A keyboard that went away and came back is a new arrival: its tables may have changed meanwhile.
    if (removed && Presence() != 0)
        Handle(0, stop);
    if (latest != Presence())
        Handle(latest, stop);
}

void PresenceThread::Handle(int count, const std::stop_token& stop)
{
    if (count == 0) {
        ForgetCurrentProfile();
        m_window.KeyboardRemoved();
        m_window.HideWindow();
    } else {
        ConfigBlock block;
        {
            // Another program's series must not interleave with these reads. When it outlasts the wait the
            // reads are left out and what was held stays; the profile load waits for the lock itself.
            const KeyboardSeriesLock series(KeyboardSeriesLock::kWait, stop);
            // Pulled out while this waited: the removal and the next arrival already wait their turn.
            if (stop.stop_requested() || RemovedSince())
                return;
            if (series.Held()) {
                if (ReadConfigBlock(block.bytes) != kCommandOk)
                    block = {};
                // A failed read keeps what was held and has told the user; the arrival goes on either way.
                static_cast<void>(ReadKeyboardOnArrival(m_models.presence, m_prompts));
            }
        }
        // Pulled out again while it was read: what was read may be half. Loading it would only send a series
        // that the next arrival's replaces.
        if (RemovedSince())
            return;
        // 0, when unread, asks nothing.
        m_window.CheckFirmwareVersion(block.FirmwareVersion());
        m_window.SyncProfileFromKeyboard();
    }
    if (!WaitForWindow(stop))
        return;
    m_window.SetTrayPicture(count != 0);
    bool open = false;
    {
        const std::lock_guard lock(m_mutex);
        m_presence = count;
        open = !m_autoOpenDone && count != 0;
        m_autoOpenDone = true;
    }
    if (open)
        m_window.PostOpen();
}

bool PresenceThread::WaitForWindow(const std::stop_token& stop)
{
    std::mutex mutex;
    std::condition_variable_any stopped;
    std::unique_lock lock(mutex);
    while (!m_window.Initialised()) {
        if (stopped.wait_for(lock, stop, kWindowPoll, [&stop] { return stop.stop_requested(); }))
            return false;
    }
    return !stop.stop_requested();
}
