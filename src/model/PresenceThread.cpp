#include "model/PresenceThread.h"

#include "model/ConfigBlock.h"
#include "model/KeyboardSync.h"

#include <chrono>

namespace {

constexpr auto kWindowPoll = std::chrono::milliseconds(50);

}  // namespace

PresenceThread::PresenceThread(Models& models, Prompts& prompts, SyncWindow& window, LinkEventSink* keyboardEvents)
    : m_models(models), m_prompts(prompts), m_window(window), m_keyboardEvents(keyboardEvents),
      m_thread([this] { Run(); })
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
    {
        const std::lock_guard lock(m_mutex);
        if (m_stopping)
            return;
        m_queue.push_back(count);
    }
    m_wake.notify_all();
}

void PresenceThread::Stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    m_idle.notify_all();
}

void PresenceThread::WaitIdle()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_stopping || (m_queue.empty() && !m_busy); });
}

bool PresenceThread::Idle() const
{
    const std::lock_guard lock(m_mutex);
    return m_stopping || (m_queue.empty() && !m_busy);
}

int PresenceThread::Presence() const
{
    const std::lock_guard lock(m_mutex);
    return m_presence;
}

void PresenceThread::SuppressAutoOpen()
{
    const std::lock_guard lock(m_mutex);
    m_autoOpenDone = true;
}

void PresenceThread::Run()
{
    for (;;) {
        int count;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            count = m_queue.front();
            m_queue.pop_front();
            m_busy = true;
        }
        Handle(count);
        {
            const std::lock_guard lock(m_mutex);
            m_busy = false;
        }
        m_idle.notify_all();
    }
}

void PresenceThread::Handle(int count)
{
    if (count == Presence())
        return;
    if (count == 0) {
        ForgetCurrentProfile();
        m_window.KeyboardRemoved();
        m_window.HideWindow();
    } else {
        m_window.CheckFirmwareVersion();
        // A failed read keeps what was held and has told the user; the arrival goes on either way.
        static_cast<void>(ReadKeyboardOnArrival(m_models.presence, m_prompts));
        m_window.SyncProfileFromKeyboard();
    }
    if (!WaitForWindow())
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

bool PresenceThread::WaitForWindow()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        lock.unlock();
        const bool ready = m_window.Initialised();
        lock.lock();
        if (ready)
            return !m_stopping;
        m_wake.wait_for(lock, kWindowPoll, [this] { return m_stopping; });
    }
    return false;
}
