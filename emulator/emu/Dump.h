#pragma once

#include "emu/Keyboard.h"

#include <string>

namespace tx90 {

// The keyboard's whole state as one JSON object (one line), for `tx90-emu dump`.
std::string DumpOf(const Keyboard& keyboard);

}  // namespace tx90
