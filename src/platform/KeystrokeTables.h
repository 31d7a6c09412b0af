// The inputs the capture and recording rules were written for: the set-1 scan code of a keystroke (0x100
// for an extended key) and its Windows virtual-key code. Key events here carry an xkb keycode (the Linux
// evdev code + 8, on X11, Wayland and the console platforms alike) and an xkb keysym, or, when they were
// synthesised without native codes, only a Qt key.
#pragma once

#include <cstdint>
#include <optional>

struct WindowsKeystroke {
    uint16_t scanCode;
    uint8_t virtualKey;

    friend bool operator==(const WindowsKeystroke&, const WindowsKeystroke&) = default;
};

// nullopt for a key that has no counterpart (it is left alone by capture and recording). The keysym tells
// the states in which a key sends another scan code or virtual key: the numeric pad with Num Lock off,
// Alt with Print Screen (Sys Req), Ctrl with Pause (Break).
[[nodiscard]] std::optional<WindowsKeystroke> KeystrokeOfXkbKey(uint32_t xkbKeycode, uint32_t keysym);

// For events without an xkb keycode. A Qt key names a character, not a position, so a shifted symbol
// finds the key that types it on a US layout, and left and right modifiers cannot be told apart: both
// read as the left one. `keypad` is the event's keypad modifier.
[[nodiscard]] std::optional<WindowsKeystroke> KeystrokeOfQtKey(int qtKey, bool keypad);
