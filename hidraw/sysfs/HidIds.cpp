/*
 * Reads and writes vendor and product id pairs as "VVVV:PPPP"; ParseHidIds trims the text, splits
 * it at the first colon and checks each side with HexWord.
 */
#include "sysfs/HidIds.h"

#include <charconv>
#include <cstdio>

namespace tx90 {

namespace {

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::optional<uint16_t> HexWord(std::string_view digits)
{
    // More than four digits is refused before from_chars, which keeps any accepted value within 16
    // bits; "46d" gives 0x046d.
    if (digits.empty() || digits.size() > 4)
        return std::nullopt;
    uint16_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // Trailing text that is not hexadecimal, as in "12g", leaves end short of the last character
    // and is refused.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<HidIds> ParseHidIds(std::string_view text)
{
    text = Trimmed(text);
    const auto colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const std::optional<uint16_t> vendor = HexWord(text.substr(0, colon));
    const std::optional<uint16_t> product = HexWord(text.substr(colon + 1));
    if (!vendor || !product)
        return std::nullopt;
    return HidIds{*vendor, *product};
}

std::string FormatHidIds(HidIds ids)
{
    // Nine characters and the terminating zero, as in "1234:abcd".
    char text[10];
    std::snprintf(text, sizeof(text), "%04x:%04x", ids.vendor, ids.product);
    return text;
}

}  // namespace tx90
