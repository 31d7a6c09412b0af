#pragma once

#include "emu/KeyboardMemory.h"

#include <array>
#include <cstdint>

// The keyboard's firmware: one 64-byte command report in, one reply out.
//   0 report id (4) | 1-2 check sum of bytes 3-63, LSB first | 3 command | 4 length | 5-6 address, LSB
//   first | 7 status (reply: 0 done, 0xFF refused, 0xFE malformed) | 8-63 payload
namespace tx90 {

using Report = std::array<uint8_t, 64>;

inline constexpr uint8_t kStatusDone = 0x00;
inline constexpr uint8_t kStatusRefused = 0xFF;
inline constexpr uint8_t kStatusMalformed = 0xFE;

struct FirmwareResult {
    bool updateRequest = false;  // no reply: the keyboard leaves the bus for its boot loader
    Report reply{};
    bool changed = false;  // the keyboard's memory differs from before
};

FirmwareResult RunCommand(KeyboardMemory& memory, const Report& request);

// A reply carrying the request's command, length and address, the status and an empty payload.
Report ReplyTo(const Report& request, uint8_t status);

// Stores the check sum; call after every other byte is set.
void SealReport(Report& report);

}  // namespace tx90
