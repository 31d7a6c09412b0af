// A main window for the presence handling that records what it is asked, in order, and how many of its
// calls ran at once. The version check can be held, to keep the worker busy while more changes are
// reported.
#pragma once

#include "model/Models.h"
#include "model/SyncWindow.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

using Calls = std::vector<std::string>;

class RecordingWindow final : public SyncWindow {
public:
    explicit RecordingWindow(Models& models) : m_models(models) {}

    void KeyboardRemoved() override { Record("removed"); }
    void HideWindow() override { Record("hide"); }
    void CheckFirmwareVersion(uint16_t) override
    {
        Record("ver");
        std::unique_lock lock(m_mutex);
        if (m_hold) {
            m_held = true;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return !m_hold; });
        }
        --m_inside;
    }
    void SyncProfileFromKeyboard() override
    {
        capacityAtProfile = m_models.presence.MacroCapacity();
        Record("prof");
    }
    bool Initialised() const override { return initialised.load(); }
    void SetTrayPicture(bool present) override { Record(present ? "tray present" : "tray absent"); }
    void PostOpen() override { Record("open"); }

    Calls Log() const
    {
        const std::lock_guard lock(m_mutex);
        return m_calls;
    }
    int MostAtOnce() const
    {
        const std::lock_guard lock(m_mutex);
        return m_mostAtOnce;
    }
    void HoldVersionCheck()
    {
        const std::lock_guard lock(m_mutex);
        m_hold = true;
    }
    bool WaitUntilHeld()
    {
        return WaitFor([this] { return m_held; });
    }
    void Release()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_hold = false;
        }
        m_changed.notify_all();
    }
    bool WaitForCallCount(std::size_t count)
    {
        return WaitFor([&] { return m_calls.size() >= count; });
    }
    bool WaitForCall(const std::string& call)
    {
        return WaitFor([&] { return std::find(m_calls.begin(), m_calls.end(), call) != m_calls.end(); });
    }

    std::atomic<bool> initialised{true};
    std::atomic<int> capacityAtProfile{-1};

private:
    // Every call but the version check leaves at once; the version check leaves when it returns.
    void Record(const std::string& call)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_calls.push_back(call);
            m_mostAtOnce = std::max(m_mostAtOnce, ++m_inside);
            if (call != "ver")
                --m_inside;
        }
        m_changed.notify_all();
    }
    template <typename Predicate>
    bool WaitFor(Predicate predicate)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), predicate);
    }

    Models& m_models;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    Calls m_calls;
    int m_inside = 0;
    int m_mostAtOnce = 0;
    bool m_hold = false;
    bool m_held = false;
};

// What the window is told on an arrival and on a removal.
inline const Calls kArrival = {"ver", "prof", "tray present"};
inline const Calls kRemoval = {"removed", "hide", "tray absent"};

inline Calls Join(std::initializer_list<Calls> parts)
{
    Calls joined;
    for (const Calls& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}
