#pragma once

#include "platform/KeystrokeTables.h"

#include <cstdint>

// One key event of the program's own window, as the capture and recording rules see it.
struct Keystroke {
    WindowsKeystroke key;
    bool release = false;
    // The platform marked it as a repeat of a held key (X11 marks both halves of its release and press
    // pairs when it sees them together).
    bool autoRepeat = false;
    // The window system's time of the event, in milliseconds: events of one auto-repeat share it.
    uint64_t time = 0;
};
