/*
 * Serialises a Keyboard's state into one compact JSON object: connection, boot mode, firmware,
 * active profile, each memory area as hex text, and the report count. Per-profile areas become
 * arrays with one hex string per profile, and dump() without an indent writes everything on one
 * line.
 */
#include "emu/Dump.h"

#include "emu/DefaultKeyTable.h"
#include "emu/TextCodec.h"

#include <nlohmann/json.hpp>

namespace tx90 {

namespace {

// Cuts a per-profile area into kProfileCount hex strings, profile p taking length bytes from p x
// stride; both callers pass stride equal to length, so the pieces lie back to back.
nlohmann::json Split(std::span<const uint8_t> bytes, std::size_t stride, std::size_t length)
{
    nlohmann::json list = nlohmann::json::array();
    for (std::size_t p = 0; p < kProfileCount; ++p)
        list.push_back(ToHex(bytes.subspan(p * stride, length)));
    return list;
}

}  // namespace

std::string DumpOf(const Keyboard& keyboard)
{
    const KeyboardMemory& memory = keyboard.Memory();
    const nlohmann::json dump{
        {"connected", keyboard.OnBus()},
        {"boot_mode", keyboard.BootMode()},
        {"firmware", memory.traits.firmware},
        {"active_profile", memory.activeProfile},
        {"macro_capacity", memory.macros.size()},
        {"config_block", ToHex(ConfigBlockOf(memory))},
        {"default_key_table", ToHex(kDefaultKeyTable)},
        {"key_tables", Split(memory.keyTables, kProfileTableSize, kProfileTableSize)},
        {"macro_buffer", ToHex(memory.macros)},
        {"lighting", Split(memory.lighting, kLightingRecordSize, kLightingRecordSize)},
        {"key_colours", Split(memory.keyColours, kProfileTableSize, kProfileTableSize)},
        {"status_bytes", ToHex(keyboard.StatusBytes())},
        {"reports", keyboard.ReportCount()},
    };
    return dump.dump();
}

}  // namespace tx90
