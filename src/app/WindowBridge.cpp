/*
 * Turns each call from the keyboard's threads into a closure that the window channel runs on the
 * window's thread. Pointers and arguments are captured by value, so nothing refers to the caller's
 * frame. PostOpen, LightingChangedOnKeyboard and ShowTrayState use Post, and the other channel
 * calls use Send. Initialised reads the window directly.
 */
#include "app/WindowBridge.h"

#include "app/CTesselDlg.h"
#include "app/ProfilePanel.h"
#include "app/TrayPictures.h"
#include "session/WindowChannel.h"

void WindowBridge::KeyboardRemoved()
{
    // m_profiles is copied when the call is made, so UseProfilePanel must come first.
    m_channel.Send([window = &m_window, profiles = m_profiles] {
        window->CloseSecondaryDialogs();
        // No profile is active any more: the caption and the tray no longer name one.
        profiles->RefreshProfileCaption();
    });
}

void WindowBridge::HideWindow()
{
    m_channel.Send([window = &m_window] { window->PutAway(); });
}

void WindowBridge::CheckFirmwareVersion(uint16_t version)
{
    m_channel.Send([window = &m_window, version] { window->CheckFirmwareVersion(version); });
}

void WindowBridge::SyncProfileFromKeyboard()
{
    m_channel.Send([window = &m_window] { window->SyncProfileFromKeyboard(); });
}

bool WindowBridge::Initialised() const
{
    return m_window.Initialised();
}

void WindowBridge::SetTrayPicture(bool keyboardPresent)
{
    const int picture = keyboardPresent ? TrayPictureId::kKeyboard : TrayPictureId::kNoKeyboard;
    // Mode 0 with a picture: the tray shows it and remembers it.
    m_channel.Send([window = &m_window, picture] { window->SetTrayPicture(0, picture); });
}

void WindowBridge::PostOpen()
{
    m_channel.Post([window = &m_window] { window->OnOpen(); });
}

void WindowBridge::ShowBank()
{
    m_channel.Send([window = &m_window] { window->ShowBank(); });
}

void WindowBridge::LightingChangedOnKeyboard()
{
    m_channel.Post([window = &m_window] { window->ArmLightingReread(); });
}

void WindowBridge::ShowTrayState(bool on)
{
    // Mode 1 shows the playing picture; mode 0 with 0 returns to the remembered picture.
    m_channel.Post([window = &m_window, on] { window->SetTrayPicture(on ? 1 : 0, 0); });
}
