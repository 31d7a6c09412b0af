#pragma once

#include "model/KeyTypes.h"

#include <QString>

#include <vector>

// The keys that carry a colour, by the names `tesselctl show` gives keys (G1-G5 for the G keys, Fn for
// the Fn key): every KeyIndex a key of the keyboard picture has.

// In KeyIndex order.
std::vector<KeyIndex> ColourKeyIndexes();
// Empty for an index without a named key (the buttons of keys this keyboard does not have).
QString ColourKeyName(KeyIndex index);
