// The main window as the presence thread and the keyboard events reach it from their threads: every call
// goes through the window channel, so it runs on the window's thread.
#pragma once

#include "model/SyncWindow.h"
#include "session/KeyboardEvents.h"

class CTesselDlg;
class ProfilePanel;
class WindowChannel;

class WindowBridge final : public SyncWindow, public KeyboardEventWindow {
public:
    WindowBridge(CTesselDlg& window, WindowChannel& channel) : m_window(window), m_channel(channel) {}

    // The panel is made after the bridge, and before the keyboard's threads that call the bridge start.
    void UseProfilePanel(ProfilePanel& profiles) { m_profiles = &profiles; }

    void KeyboardRemoved() override;
    void HideWindow() override;
    void CheckFirmwareVersion(uint16_t version) override;
    void SyncProfileFromKeyboard() override;
    bool Initialised() const override;
    void SetTrayPicture(bool keyboardPresent) override;
    void PostOpen() override;

    void ShowBank() override;
    void LightingChangedOnKeyboard() override;
    void ShowTrayState(bool on) override;

private:
    CTesselDlg& m_window;
    WindowChannel& m_channel;
    ProfilePanel* m_profiles = nullptr;
};
