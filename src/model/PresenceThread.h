#pragma once

#include "device/DeviceLink.h"
#include "model/Models.h"
#include "model/SyncWindow.h"
#include "platform/Prompts.h"
#include "platform/SerialWorker.h"

#include <mutex>
#include <stop_token>

// Keeps the program in step with the keyboard's comings and goings. Every change of the number of
// keyboards (the library's status changes, and the count found at start-up) is handled on one worker
// thread, so a quick unplug and replug can never have two handlers racing over the presence state, the
// default key table or the current profile.
//
// Only the latest state matters: a change reported while another is handled is folded into what is still
// to do, the latest count and whether the keyboard went away since. A burst of plug changes thus ends in
// at most one removal and one arrival, never in one arrival per plug.
//
// Handling: nothing when the count equals the last count handled and no removal came in between. Removal
// (0): the current profile becomes unknown, the window closes its secondary dialogs and hides. Arrival: the
// firmware version, the default key table and the macro memory are read under the series lock, the window
// checks the version and loads the keyboard's profile. Then, once the window is initialised: the tray
// picture, the new count, and the window's one automatic opening when a keyboard is there and it has not
// been suppressed.
//
// It is the device link's event sink: presence changes are taken here, keyboard events go on to
// `keyboardEvents` (when given).
class PresenceThread final : public LinkEventSink {
public:
    PresenceThread(Models& models, Prompts& prompts, SyncWindow& window, LinkEventSink* keyboardEvents = nullptr);
    ~PresenceThread() override;  // Stop()
    PresenceThread(const PresenceThread&) = delete;
    PresenceThread& operator=(const PresenceThread&) = delete;

    void OnKeyboardEvent(uint16_t code) override;
    void OnPresenceChange(int count) override;  // Report(count)

    // Takes a count; returns at once.
    void Report(int count);
    // Ends the worker: the change in hand is finished (a wait for the window's initialisation or for the
    // series lock is cut short), what is still to do is dropped, and the thread is joined. Reports after it
    // are ignored.
    void Stop();

    // The last count handled; 0 = absent.
    int Presence() const;
    // The window will not open by itself (started with "/Start", or no keyboard at start-up).
    void SuppressAutoOpen();

private:
    friend class SerialWorkerTestPeer;

    void HandleLatest(const std::stop_token& stop);
    void Handle(int count, const std::stop_token& stop);
    bool WaitForWindow(const std::stop_token& stop);
    bool RemovedSince() const;

    Models& m_models;
    Prompts& m_prompts;
    SyncWindow& m_window;
    LinkEventSink* m_keyboardEvents;

    mutable std::mutex m_mutex;
    int m_latest = 0;             // the last count reported
    bool m_removedSince = false;  // a count of 0 was reported since the last handling began
    int m_presence = 0;
    bool m_autoOpenDone = false;
    SerialWorker m_serial;  // last: stopped before what its task uses goes
};
