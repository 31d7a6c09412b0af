/*
 * Turns the text of a HID device's uevent file into a HidUevent. ParseHidUevent splits the text
 * into KEY=VALUE lines and hands HID_ID to ReadHidId, which splits it at its two colons and checks
 * each field with IdField. HID_PHYS goes through InterfaceOf for the interface number. Every
 * number goes through ParseNumber, which takes a field only when all of its characters are digits
 * of the base.
 */
#include "sysfs/Uevent.h"

#include <charconv>

namespace tx90 {

namespace {

template <typename Number>
std::optional<Number> ParseNumber(std::string_view digits, int base)
{
    Number value{};
    if (digits.empty())
        return std::nullopt;
    // from_chars stops at the first non-digit and reports a value too wide for Number, so "12ab"
    // in base 10, or 300 read as a uint8_t, both give nothing.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// The vendor and product fields are 32 bits wide in the kernel's text; a USB id fills the low 16.
std::optional<uint16_t> IdField(std::string_view digits)
{
    // Nine or more digits are refused before parsing; "00012345" parses to 0x12345 and is then
    // refused as wider than 16 bits.
    const std::optional<uint32_t> value = digits.size() <= 8 ? ParseNumber<uint32_t>(digits, 16) : std::nullopt;
    if (!value || *value > 0xFFFF)
        return std::nullopt;
    return static_cast<uint16_t>(*value);
}

bool ReadHidId(std::string_view value, HidUevent& uevent)
{
    const auto first = value.find(':');
    const auto second = first == std::string_view::npos ? first : value.find(':', first + 1);
    if (second == std::string_view::npos)
        return false;
    const std::optional<uint16_t> bus = IdField(value.substr(0, first));
    const std::optional<uint16_t> vendor = IdField(value.substr(first + 1, second - first - 1));
    // The product field runs to the end of the value, so a third colon makes it fail to parse.
    const std::optional<uint16_t> product = IdField(value.substr(second + 1));
    if (!bus || !vendor || !product)
        return false;
    // Nothing is written unless all three fields parse; "0003:00001234:00005678" gives bus 3,
    // vendor 0x1234, product 0x5678.
    uevent.bus = *bus;
    uevent.ids = {*vendor, *product};
    return true;
}

std::optional<int> InterfaceOf(std::string_view phys)
{
    const auto slash = phys.rfind("/input");
    if (slash == std::string_view::npos)
        return std::nullopt;
    // The 6 skips "/input": "…/input1" gives 1, while nothing after it, or a number above 255,
    // gives no interface.
    const std::optional<uint8_t> number = ParseNumber<uint8_t>(phys.substr(slash + 6), 10);
    if (!number)
        return std::nullopt;
    return *number;
}

}  // namespace

std::optional<HidUevent> ParseHidUevent(std::string_view text)
{
    HidUevent uevent;
    bool haveId = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const auto equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = line.substr(0, equals);
        // The value is everything after the first '=', so it may itself contain '='.
        const std::string_view value = line.substr(equals + 1);
        if (key == "HID_ID") {
            // The last HID_ID line decides alone: if it is malformed, the result is empty even
            // after a good one.
            haveId = ReadHidId(value, uevent);
        } else if (key == "HID_NAME") {
            uevent.name = value;
        } else if (key == "HID_PHYS") {
            uevent.phys = value;
            uevent.interfaceNumber = InterfaceOf(value);
        }
    }
    if (!haveId)
        return std::nullopt;
    return uevent;
}

}  // namespace tx90
