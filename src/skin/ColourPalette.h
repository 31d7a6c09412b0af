// The colours a colour button offers in its popup (0x00BBGGRR), in the order they are laid out.
#pragma once

#include "ColourRef.h"

#include <array>

// Each entry is built by MakeColourRef(red, green, blue), so MakeColourRef(153, 51, 0) packs to
// 0x00003399, red in the low byte. Forty entries are listed to fill the declared size of 40; a
// shorter list would leave zero (black) entries at the end. Every entry has a zero top byte, so
// none can equal CSkinColorBtn::kNoColour (0xFFFFFFFF), not even the final white, 0x00FFFFFF.
inline constexpr std::array<ColourRef, 40> kColourButtonPalette{
    MakeColourRef(0, 0, 0),       MakeColourRef(153, 51, 0),    MakeColourRef(51, 51, 0),
    MakeColourRef(0, 51, 0),      MakeColourRef(0, 51, 102),    MakeColourRef(0, 0, 128),
    MakeColourRef(51, 51, 153),   MakeColourRef(51, 51, 51),    MakeColourRef(128, 0, 0),
    MakeColourRef(255, 102, 0),   MakeColourRef(128, 128, 0),   MakeColourRef(0, 128, 0),
    MakeColourRef(0, 128, 128),   MakeColourRef(0, 0, 255),     MakeColourRef(102, 102, 153),
    MakeColourRef(128, 128, 128), MakeColourRef(255, 0, 0),     MakeColourRef(255, 153, 0),
    MakeColourRef(153, 204, 0),   MakeColourRef(51, 153, 102),  MakeColourRef(51, 204, 204),
    MakeColourRef(51, 102, 255),  MakeColourRef(128, 0, 128),   MakeColourRef(153, 153, 153),
    MakeColourRef(255, 0, 255),   MakeColourRef(255, 204, 0),   MakeColourRef(255, 255, 0),
    MakeColourRef(0, 255, 0),     MakeColourRef(0, 255, 255),   MakeColourRef(0, 204, 255),
    MakeColourRef(153, 51, 102),  MakeColourRef(192, 192, 192), MakeColourRef(255, 153, 204),
    MakeColourRef(255, 204, 153), MakeColourRef(255, 255, 153), MakeColourRef(204, 255, 204),
    MakeColourRef(204, 255, 255), MakeColourRef(153, 204, 255), MakeColourRef(204, 153, 255),
    MakeColourRef(255, 255, 255),
};
