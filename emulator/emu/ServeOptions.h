#pragma once

#include "emu/Parsed.h"
#include "sysfs/HidIds.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tx90 {

// Arbitrary ids for the emulated device; a test or a user may give others.
inline constexpr HidIds kEmulatedHidIds{0xF7E9, 0x0090};

struct ServeOptions {
    std::string socketPath;  // empty: the default path
    std::string statePath;   // empty: memory only
    std::string tracePath;   // empty: no trace
    // What describes the keyboard; set only when given on the command line.
    std::optional<uint16_t> firmware;
    std::optional<uint8_t> macroUnits;
    std::optional<std::vector<uint8_t>> modes;
    bool unplugged = false;
    uint32_t latencyUs = 0;
    // Also present the keyboard as a virtual hidraw device under this folder (HidrawDevice.h), with
    // these USB ids; empty: the socket alone.
    std::string hidrawRoot;
    HidIds hidIds = kEmulatedHidIds;
    bool help = false;  // --help or -h: print the help and start nothing
};

// The words after "serve".
Parsed<ServeOptions> ParseServeOptions(const std::vector<std::string>& arguments);

// Mode ids and ranges separated by commas, for example "1-18,20"; at most 32 ids, each 1-255. An empty
// text is an empty list.
std::optional<std::vector<uint8_t>> ParseModeList(std::string_view text);

}  // namespace tx90
