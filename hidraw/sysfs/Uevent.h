#pragma once

#include "sysfs/HidIds.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tx90 {

// What the kernel says of a HID device in its uevent file (lines KEY=VALUE): HID_ID is
// "BBBB:VVVVVVVV:PPPPPPPP" (bus, vendor, product in hexadecimal), HID_NAME the product's name, HID_PHYS
// where it hangs, ending in "/inputN" for the USB interface N.
struct HidUevent {
    uint16_t bus = 0;
    HidIds ids;
    std::string name;
    std::string phys;
    std::optional<int> interfaceNumber;  // from HID_PHYS, when it names one
};

// Empty when the text has no well-formed HID_ID.
std::optional<HidUevent> ParseHidUevent(std::string_view text);

}  // namespace tx90
