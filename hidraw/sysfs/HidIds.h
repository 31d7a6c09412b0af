#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tx90 {

// A USB (or Bluetooth) vendor and product id pair, written "VVVV:PPPP" in hexadecimal.
struct HidIds {
    uint16_t vendor = 0;
    uint16_t product = 0;

    bool operator==(const HidIds&) const = default;
};

// One to four hexadecimal digits on each side of the colon; blanks around the pair are ignored.
std::optional<HidIds> ParseHidIds(std::string_view text);
// Four lower-case digits on each side, as udev and lsusb write them.
std::string FormatHidIds(HidIds ids);

}  // namespace tx90
