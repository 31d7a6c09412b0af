#pragma once

#include <QString>

#include <cstdint>
#include <span>

// Files the program must never leave half-written (profile files, the working profile file): the bytes
// go to a temporary file in the target's folder, which replaces the target only once every byte is on
// disk. A failure at any point leaves the previous file as it was and no temporary file behind. What is
// at `path` must be a regular file (or a link to one): a FIFO or a device node there is never replaced.
[[nodiscard]] bool WriteWholeFile(const QString& path, std::span<const uint8_t> bytes);
