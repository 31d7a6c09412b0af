/*
 * Builds the keyboard's factory memory image, lays out the config block a host reads, and resizes
 * macro memory when the macro unit count changes.
 */
#include "emu/KeyboardMemory.h"

#include "emu/DefaultKeyTable.h"

#include <algorithm>

namespace tx90 {

namespace {

constexpr std::array<uint8_t, 8> kConfigSignature = {0x54, 0x58, 0x39, 0x30, 0x4B, 0x42, 0x01, 0x02};

// Mode 1, brightness 4, speed 2, direction 0, multicolour off, white.
constexpr std::array<uint8_t, 8> kFactoryLightingRecord = {1, 4, 2, 0, 0, 0xFF, 0xFF, 0xFF};

}  // namespace

KeyboardMemory FactoryMemory(const KeyboardTraits& traits)
{
    KeyboardMemory memory;
    memory.traits = traits;
    // Each profile gets the 8-byte factory record at the start of its kLightingRecordSize slice,
    // leaving the rest of that slice zero, plus a copy of kDefaultKeyTable at p *
    // kProfileTableSize.
    for (std::size_t p = 0; p < kProfileCount; ++p) {
        std::copy(kFactoryLightingRecord.begin(), kFactoryLightingRecord.end(),
                  memory.lighting.begin() + static_cast<std::ptrdiff_t>(p * kLightingRecordSize));
        std::copy(kDefaultKeyTable.begin(), kDefaultKeyTable.end(),
                  memory.keyTables.begin() + static_cast<std::ptrdiff_t>(p * kProfileTableSize));
    }
    // With the default 128 units this is 16384 bytes, all erased.
    memory.macros.assign(kMacroUnitSize * traits.macroUnits, 0xFF);
    return memory;
}

std::array<uint8_t, kConfigBlockSize> ConfigBlockOf(const KeyboardMemory& memory)
{
    std::array<uint8_t, kConfigBlockSize> block{};
    std::copy(kConfigSignature.begin(), kConfigSignature.end(), block.begin());
    // Firmware is stored low byte first: 0x0105 gives 0x05, then 0x01.
    block[8] = static_cast<uint8_t>(memory.traits.firmware & 0xFF);
    block[9] = static_cast<uint8_t>(memory.traits.firmware >> 8);
    block[10] = memory.activeProfile;
    block[11] = memory.traits.macroUnits;
    // At most 32 modes fill bytes 12 to 43, exactly the end of the 44-byte block; unused mode
    // bytes stay zero.
    const std::size_t modes = std::min(memory.traits.modes.size(), kMaxModes);
    std::copy_n(memory.traits.modes.begin(), modes, block.begin() + 12);
    return block;
}

void ResizeMacroMemory(KeyboardMemory& memory, uint8_t macroUnits)
{
    memory.traits.macroUnits = macroUnits;
    memory.macros.resize(kMacroUnitSize * macroUnits, 0xFF);
}

}  // namespace tx90
