// What the keyboard reports of its own accord, handled on the library's event thread: a G-key bank switch
// is told back to the keyboard and shown at once; a lighting change made on the keyboard and its tray
// states are handed to the main window.
#pragma once

#include "device/DeviceLink.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The main window as the events reach it; every call returns once the window has handled it (or has
// stopped handling anything).
class KeyboardEventWindow {
public:
    virtual ~KeyboardEventWindow() = default;
    // "LED": the G keys and the bank indicator show the bank just switched to.
    virtual void ShowBank() = 0;
    // Arms the one-shot lighting re-read.
    virtual void LightingChangedOnKeyboard() = 0;
    // The tray shows the keyboard's tray state (on) or its presence again (off).
    virtual void ShowTrayState(bool on) = 0;
};

class KeyboardEvents final : public LinkEventSink {
public:
    static constexpr uint16_t kBankSwitch = 0x02FF;
    static constexpr uint16_t kLightingChanged = 0x0401;
    static constexpr uint16_t kTrayStateOff = 0x1810;
    static constexpr uint16_t kTrayStateOn = 0x1811;

    KeyboardEvents(DeviceLink& link, KeyboardEventWindow& window);
    // Waits for the tray-picture workers; the window must have stopped handling calls first.
    ~KeyboardEvents() override;
    KeyboardEvents(const KeyboardEvents&) = delete;
    KeyboardEvents& operator=(const KeyboardEvents&) = delete;

    void OnKeyboardEvent(uint16_t code) override;
    // Presence changes are the presence thread's.
    void OnPresenceChange(int) override {}

    // Until every tray-picture worker started so far has ended.
    void WaitForWorkers();

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    void SwitchBank();
    void StartTrayWorker(bool on);

    DeviceLink& m_link;
    KeyboardEventWindow& m_window;
    std::atomic<bool> m_trayGuard{false};
    std::mutex m_workersMutex;
    std::vector<Worker> m_workers;
};
