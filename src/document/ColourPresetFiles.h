#pragma once

#include "document/KeyboardContents.h"

#include <QString>

// A profile's colour preset file as a whole, for a backup and its restore.

// What the per-key tools would read from the file at `path` (missing entries read as their defaults).
ColourPresetFile ReadColourPresetFile(const QString& path);

// Writes every value of `presets` into the file at `path` in one change under the user files' lock;
// entries the file already holds keep their place, so a file restored over the one it was backed up from
// comes back byte for byte. False when it could not be written.
[[nodiscard]] bool WriteColourPresetFile(const QString& path, const ColourPresetFile& presets);
