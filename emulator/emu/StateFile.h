#pragma once

#include "emu/KeyboardMemory.h"

#include <optional>
#include <string>

namespace tx90 {

struct LoadedState {
    std::optional<KeyboardMemory> memory;  // none: no file yet
    std::string error;                     // non-empty: the file exists but cannot be used
};

// Reads the keyboard's memory. Every field is checked (type, range, exact size), so a damaged file is
// refused as a whole rather than half applied.
LoadedState LoadState(const std::string& path);

// Writes a temporary file beside the target, syncs it and renames it over the target, so a crash leaves
// either the old memory or the new one. Empty on success, else what went wrong.
std::string SaveState(const std::string& path, const KeyboardMemory& memory);

}  // namespace tx90
