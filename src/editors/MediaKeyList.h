// The media keys of the key editor's multimedia list, in the list's order; a multimedia assignment's value
// is a position in it.
#pragma once

#include "model/KeyTypes.h"

#include <array>

inline constexpr std::array<KeyCode, 18> kMediaKeyList = {
    0x16D,  // media player
    0x122,  // play/pause
    0x124,  // stop
    0x110,  // previous track
    0x119,  // next track
    0x12E,  // volume down
    0x130,  // volume up
    0x120,  // mute
    0x132,  // browser home
    0x167,  // refresh
    0x168,  // browser stop
    0x16A,  // back
    0x169,  // forward
    0x166,  // favourites
    0x165,  // search
    0x16B,  // my computer
    0x121,  // calculator
    0x16C,  // mail
};
