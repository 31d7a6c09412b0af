#pragma once

#include "device/CommandSet.h"

#include <array>
#include <cstdint>

// A key table as the keyboard holds it: the descriptor of KeyIndex k in bytes 3k-3k+2; bytes 378-511 are
// not keys and are carried from the default table.
using KeyTable = std::array<uint8_t, kKeyTableSize>;

// The TX90's own functions, built from the key layout, for use until the keyboard reports its table.
const KeyTable& BuiltInDefaultKeyTable();
