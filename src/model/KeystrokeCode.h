#pragma once

#include "model/KeyTypes.h"

#include <cstdint>

// The KeyCode of a captured keystroke, from its set-1 scan code (0x100 for an extended key) and its
// Windows virtual key. The scan code is believed when the catalog agrees with the virtual key; otherwise
// the virtual key decides, so a key whose scan code is missing or unknown is still named.
[[nodiscard]] KeyCode KeyCodeOfKeystroke(uint16_t scanCode, uint8_t virtualKey);
