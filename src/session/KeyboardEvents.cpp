/*
 * Dispatches the keyboard's event codes. A bank switch flips the link's bank flag, writes it back
 * and shows it. Lighting and tray codes go to the window, and any other code is ignored.
 */
#include "session/KeyboardEvents.h"

KeyboardEvents::KeyboardEvents(DeviceLink& link, KeyboardEventWindow& window) : m_link(link), m_window(window)
{
}

void KeyboardEvents::OnKeyboardEvent(uint16_t code)
{
    switch (code) {
    case kBankSwitch:
        SwitchBank();
        break;
    case kLightingChanged:
        m_window.LightingChangedOnKeyboard();
        break;
    case kTrayStateOff:
    case kTrayStateOn:
        // Both tray codes share one branch, and the flag is true only for kTrayStateOn.
        m_window.ShowTrayState(code == kTrayStateOn);
        break;
    default:
        break;
    }
}

void KeyboardEvents::SwitchBank()
{
    m_link.SetBankFlag(!m_link.BankFlag());
    m_link.WriteStatus();
    m_window.ShowBank();
}
