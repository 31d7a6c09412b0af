#pragma once

#include "device/CommandSet.h"
#include "model/KeyAction.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// The keyboard's 44-byte record about itself (command 3 reads it, command 4 writes it back):
//   0-7 kept as read | 8-9 firmware version, LSB first | 10 active profile 0-2 |
//   11 macro memory in units of 128 bytes | 12-43 offered lighting mode ids, 0 = empty slot
struct ConfigBlock {
    std::array<uint8_t, kConfigBlockSize> bytes{};

    [[nodiscard]] uint16_t FirmwareVersion() const { return static_cast<uint16_t>(bytes[8] | (bytes[9] << 8)); }
    // 0-2, or -1 when byte 10 names no profile: the byte comes from the keyboard, and every user of the
    // profile indexes tables of three with it.
    [[nodiscard]] int ActiveProfile() const { return bytes[10] < kProfileCount ? bytes[10] : -1; }
    [[nodiscard]] int MacroCapacity() const { return 128 * bytes[11]; }  // bytes
    [[nodiscard]] std::vector<int> ModeIds() const;                      // the non-zero ids, in the keyboard's order
};

// A firmware version as the user sees it: "0x0105".
QString FirmwareVersionText(uint16_t version);

// The keyboard's active profile, cached program-wide: -1 until learned and whenever the keyboard goes
// away. Asks the keyboard (command 3) only while the cache is -1; -1 when the read fails or the block names
// no profile (then the next call asks again).
[[nodiscard]] int CurrentProfile();
// The cache alone, never asking the keyboard: what the window's thread shows.
[[nodiscard]] int CachedCurrentProfile();
// Makes `profile` the keyboard's active one: reads the block, changes byte 10, writes it back. A
// negative profile does nothing; a failed read leaves the cache; a failed write empties it.
void SetCurrentProfile(int profile);
// At start-up and when the keyboard goes away.
void ForgetCurrentProfile();
