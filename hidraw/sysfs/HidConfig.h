#pragma once

#include "sysfs/HidIds.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tx90 {

// Which HID service library the program loads, and the ids of the keyboard the hidraw one looks for.
// Both come from small "hid.conf" files of lines KEY=VALUE ('#' starts a comment):
//   library=hidraw | emulator
//   ids=VVVV:PPPP
// read from the user's $XDG_CONFIG_HOME/tessel/hid.conf, then from hid.conf in the program's folder
// (where the package puts the ids it was built for); the first file that gives a key wins. The
// environment comes before both: TX90_EMU_SOCKET chooses the emulator, TX90_HID_IDS gives the ids and
// chooses hidraw. Without any of these the program talks to the emulator.
enum class HidLibraryChoice { Emulator, Hidraw };

struct HidConfig {
    std::optional<HidLibraryChoice> library;
    std::optional<HidIds> ids;
    std::vector<std::string> problems;  // one line each: "FILE line N: what is wrong"
};

inline constexpr const char* kHidConfigName = "hid.conf";

HidConfig ParseHidConfig(std::string_view text, const std::string& origin);

struct HidSettings {
    HidLibraryChoice library = HidLibraryChoice::Emulator;
    std::optional<HidIds> ids;
    std::string idsFrom;  // where the ids were found, for messages
    std::vector<std::string> problems;
};

// The user's hid.conf path ($XDG_CONFIG_HOME, else ~/.config).
std::string UserHidConfigPath();
HidSettings ResolveHidSettings(const std::string& programDir);

}  // namespace tx90
