/*
 * Converts between text and numbers or bytes. ParseNumber and ParseHex both read digits through
 * DigitValue, and ToHex writes the lower-case form that ParseHex reads back.
 */
#include "emu/TextCodec.h"

namespace tx90 {

namespace {

// Gives the digit's value, or -1 when it is not below base; 'a' is 10, so it is refused in base
// 10.
int DigitValue(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

}  // namespace

std::optional<uint32_t> ParseNumber(std::string_view text, uint32_t max)
{
    int base = 10;
    // The prefix only counts when a digit follows it, so "0x" alone is read as decimal and then
    // fails on the 'x'.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return std::nullopt;
    uint64_t value = 0;
    for (const char c : text) {
        const int digit = DigitValue(c, base);
        if (digit < 0)
            return std::nullopt;
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
        // Checked after every digit, so value never exceeds max before the next step; even max
        // 0xFFFFFFFF times 16 fits in 64 bits.
        if (value > max)
            return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

std::optional<std::vector<uint8_t>> ParseHex(std::string_view text)
{
    // Empty text gives an empty vector, not nullopt.
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = DigitValue(text[i], 16);
        const int low = DigitValue(text[i + 1], 16);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return bytes;
}

std::string ToHex(std::span<const uint8_t> bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const uint8_t byte : bytes) {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0F]);
    }
    return text;
}

}  // namespace tx90
