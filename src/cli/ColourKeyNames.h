#pragma once

#include "model/KeyTypes.h"

#include <QString>

#include <optional>

// The keys of `tesselctl colours` as the command line names them. A word of digits is a KeyIndex; any
// other word is a key's name (ColourKeyName), matched without regard to case. nullopt when no key of the
// picture has the index or the name.
std::optional<KeyIndex> ColourKeyOfWord(const QString& word);
