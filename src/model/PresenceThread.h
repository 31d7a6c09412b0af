#pragma once

#include "device/DeviceLink.h"
#include "model/Models.h"
#include "model/SyncWindow.h"
#include "platform/Prompts.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// Keeps the program in step with the keyboard's comings and goings. Every change of the number of
// keyboards (the library's status changes, and the count found at start-up) is queued and handled by one
// worker thread, one change at a time and in the order reported, so a quick unplug and replug can never
// have two handlers racing over the presence state, the default key table or the current profile.
//
// Handling a count: nothing when it equals the last count handled. Removal (0): the current profile
// becomes unknown, the window closes its secondary dialogs and hides. Arrival: the firmware version
// check, the default key table and the macro memory are read, and the window loads the keyboard's
// profile. Then, once the window is initialised: the tray picture, the new count, and the window's
// one automatic opening when a keyboard is there and it has not been suppressed.
//
// It is the device link's event sink: presence changes are queued here, keyboard events go on to
// `keyboardEvents` (when given).
class PresenceThread final : public LinkEventSink {
public:
    PresenceThread(Models& models, Prompts& prompts, SyncWindow& window, LinkEventSink* keyboardEvents = nullptr);
    ~PresenceThread() override;  // Stop()
    PresenceThread(const PresenceThread&) = delete;
    PresenceThread& operator=(const PresenceThread&) = delete;

    void OnKeyboardEvent(uint16_t code) override;
    void OnPresenceChange(int count) override;  // Report(count)

    // Queues a count; returns at once.
    void Report(int count);
    // Ends the worker: the change in hand is finished (a wait for the window's initialisation is cut
    // short), the ones still queued are dropped, and the thread is joined. Reports after it are ignored.
    void Stop();
    // Until every queued change has been handled.
    void WaitIdle();
    // Every queued change has been handled (or the worker stopped); never waits.
    bool Idle() const;

    // The last count handled; 0 = absent.
    int Presence() const;
    // The window will not open by itself (started with "/Start", or no keyboard at start-up).
    void SuppressAutoOpen();

private:
    void Run();
    void Handle(int count);
    bool WaitForWindow();

    Models& m_models;
    Prompts& m_prompts;
    SyncWindow& m_window;
    LinkEventSink* m_keyboardEvents;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<int> m_queue;
    bool m_busy = false;
    bool m_stopping = false;
    int m_presence = 0;
    bool m_autoOpenDone = false;
    std::thread m_thread;  // last: started once everything above exists
};
