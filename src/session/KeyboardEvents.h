// What the keyboard reports of its own accord, handled on the library's event thread: a G-key bank switch
// is told back to the keyboard and shown at once; a lighting change made on the keyboard and its tray
// states are queued for the main window, which handles them one after the other in the order they came.
#pragma once

#include "device/DeviceLink.h"

// The main window as the events reach it. ShowBank returns once the window has handled it (or has stopped
// handling anything); the other two are queued for the window's thread and return at once.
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
    KeyboardEvents(const KeyboardEvents&) = delete;
    KeyboardEvents& operator=(const KeyboardEvents&) = delete;

    void OnKeyboardEvent(uint16_t code) override;
    // Presence changes are the presence thread's.
    void OnPresenceChange(int) override {}

private:
    void SwitchBank();

    DeviceLink& m_link;
    KeyboardEventWindow& m_window;
};
