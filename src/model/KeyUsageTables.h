#pragma once

#include "model/KeyTypes.h"

#include <array>
#include <cstdint>

// Device usage 0xC0 + i stands for consumer-page usage i of this table. Only 18 slots are used; the
// keyboard reserves 32, and the empty ones read as usage 0.
inline constexpr uint8_t kConsumerDeviceUsageBase = 0xC0;
inline constexpr std::array<uint16_t, 32> kConsumerUsages = {
    0x0E9,  // volume up
    0x0EA,  // volume down
    0x183,  // media player
    0x18A,  // mail
    0x192,  // calculator
    0x194,  // my computer
    0x221,  // search
    0x223,  // browser home
    0x224,  // back
    0x225,  // forward
    0x226,  // stop
    0x227,  // refresh
    0x22A,  // favourites
    0x0E2,  // mute
    0x0CD,  // play/pause
    0x0B7,  // stop
    0x0B6,  // previous track
    0x0B5,  // next track
};

// The multimedia functions a key can be given, by their place in the editor's list; the keyboard is
// sent the consumer-page usage.
inline constexpr std::array<uint16_t, 18> kMultimediaUsages = {
    0x183,  // media player
    0x0CD,  // play/pause
    0x0B7,  // stop
    0x0B6,  // previous track
    0x0B5,  // next track
    0x0EA,  // volume down
    0x0E9,  // volume up
    0x0E2,  // mute
    0x223,  // browser home
    0x227,  // refresh
    0x226,  // browser stop
    0x224,  // back
    0x225,  // forward
    0x22A,  // favourites
    0x221,  // search
    0x194,  // my computer
    0x192,  // calculator
    0x18A,  // mail
};

// The KeyCode of each bit of a key descriptor's modifier mask, lowest bit first.
inline constexpr std::array<KeyCode, 8> kModifierCodes = {
    0x01D,  // left Ctrl
    0x02A,  // left Shift
    0x038,  // left Alt
    0x15B,  // left Win
    0x11D,  // right Ctrl
    0x036,  // right Shift
    0x138,  // right Alt
    0x15C,  // right Win
};
