#pragma once

#include <QString>

#include <cstdint>
#include <span>

// Files the program must never leave half-written (profile files, the working profile file): the bytes
// go to a temporary file in the target's folder, which replaces the target only once every byte is on
// disk. A failure at any point leaves the previous file as it was and no temporary file behind.
[[nodiscard]] bool WriteWholeFile(const QString& path, std::span<const uint8_t> bytes);
