// Everything of the keyboard that lives below the windows for the whole run: the models, the device link,
// the presence worker, the keyboard's events and the keyboard worker that sends the window's series. The
// application owns it; the window reaches the keyboard only through it.
#pragma once

#include "model/KeyboardSeriesLock.h"
#include "model/Models.h"

#include <QString>

#include <chrono>
#include <memory>

class DeviceLink;
class KeyboardEventWindow;
class KeyboardEvents;
class KeyboardWorker;
class PresenceThread;
class Prompts;
class SyncWindow;

class KeyboardService {
public:
    // `seriesWait`: how long a job of the keyboard worker waits for another program's series to end.
    explicit KeyboardService(std::chrono::milliseconds seriesWait = KeyboardSeriesLock::kWait);
    ~KeyboardService();  // Stop()
    KeyboardService(const KeyboardService&) = delete;
    KeyboardService& operator=(const KeyboardService&) = delete;

    // Loads the keyboard's library from the program's folder and starts the link. Without it the program
    // can do nothing: false, with one line naming what is missing in `failure`.
    [[nodiscard]] bool Open(const QString& exeDir, QString& failure);
    // Starts the presence worker and the keyboard's events, which reach the window through the two window
    // interfaces and ask through `prompts`, has the library open its standing reads, and reports the count
    // of keyboards found now. The window opens by itself on the first arrival unless `suppressAutoOpen`, or
    // no keyboard is there now. Without the standing reads no reply and no event would ever arrive: false,
    // with one line naming the refused read in `failure`, and nothing left running.
    [[nodiscard]] bool Start(SyncWindow& window, KeyboardEventWindow& events, Prompts& prompts, bool suppressAutoOpen,
                             QString& failure);
    // Stops the presence worker and the events, then lets the worker's running job finish (the keyboard's
    // own time-outs bound it; a wait for another program's series ends at once) and drops the queued ones.
    // The window must have stopped handling calls from other threads first.
    void Stop();

    // The presence worker has handled a keyboard's arrival and no removal since; false before Start.
    bool KeyboardPresent() const;

    Models& ModelsOf() { return *m_models; }
    DeviceLink& Link() { return *m_link; }
    PresenceThread& Presence() { return *m_presence; }
    KeyboardWorker& Worker() { return *m_worker; }

private:
    std::unique_ptr<Models> m_models;
    std::unique_ptr<KeyboardWorker> m_worker;
    std::unique_ptr<DeviceLink> m_link;
    std::unique_ptr<KeyboardEvents> m_events;
    std::unique_ptr<PresenceThread> m_presence;
};
