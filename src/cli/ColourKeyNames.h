#pragma once

#include "model/KeyTypes.h"

#include <QString>

#include <optional>
#include <vector>

// The keys of `tesselctl colours`: every KeyIndex a key of the keyboard picture has, named as `tesselctl
// show` names keys (G1-G5 for the G keys, Fn for the Fn key).

// In KeyIndex order.
std::vector<KeyIndex> ColourKeyIndexes();
// Empty for an index without a named key (the buttons of keys this keyboard does not have).
QString ColourKeyName(KeyIndex index);
// A word of digits is a KeyIndex; any other word is a key name, matched without regard to case. nullopt
// when no key of the picture has the index or the name.
std::optional<KeyIndex> ColourKeyOfWord(const QString& word);
