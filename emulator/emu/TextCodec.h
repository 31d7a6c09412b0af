#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tx90 {

// A number in decimal or with a 0x prefix in hex, no sign, nothing after it, at most max.
std::optional<uint32_t> ParseNumber(std::string_view text, uint32_t max);

// An even number of hex digits (either case) as bytes; nullopt for anything else.
std::optional<std::vector<uint8_t>> ParseHex(std::string_view text);

// Lower-case hex digits, two per byte.
std::string ToHex(std::span<const uint8_t> bytes);

}  // namespace tx90
