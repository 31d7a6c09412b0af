#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tx90 {

inline constexpr std::size_t kProfileCount = 3;
inline constexpr std::size_t kProfileTableSize = 512;  // one key table or per-key colour table
inline constexpr std::size_t kLightingSpaceSize = 256;
inline constexpr std::size_t kLightingRecordSize = 42;
inline constexpr std::size_t kMacroUnitSize = 128;
inline constexpr std::size_t kMaxModes = 32;
inline constexpr std::size_t kConfigBlockSize = 44;

// What describes the keyboard rather than what the user stored in it.
struct KeyboardTraits {
    uint16_t firmware = 0x0105;
    uint8_t macroUnits = 128;
    std::vector<uint8_t> modes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20};
};

// Everything the keyboard keeps across power cycles.
struct KeyboardMemory {
    KeyboardTraits traits;
    uint8_t activeProfile = 0;
    std::array<uint8_t, kLightingSpaceSize> lighting{};
    std::array<uint8_t, kProfileCount * kProfileTableSize> keyTables{};
    std::vector<uint8_t> macros;  // kMacroUnitSize x traits.macroUnits
    std::array<uint8_t, kProfileCount * kProfileTableSize> keyColours{};
};

KeyboardMemory FactoryMemory(const KeyboardTraits& traits);

// Bytes 0-7 are the firmware's own and never change, so a host that writes the block back unchanged can
// be told from one that does not.
std::array<uint8_t, kConfigBlockSize> ConfigBlockOf(const KeyboardMemory& memory);

// A new macro size keeps the macros that still fit; memory that is new reads as erased (0xFF).
void ResizeMacroMemory(KeyboardMemory& memory, uint8_t macroUnits);

}  // namespace tx90
