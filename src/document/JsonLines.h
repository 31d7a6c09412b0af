#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// JSON read strictly, with the line each value stands on, so that a refusal can name the line a person
// has to look at. Duplicated names in an object, nesting deeper than kMostJsonDepth, strings longer than
// kMostJsonStringBytes, more than kMostJsonValues values and inputs longer than kMostJsonBytes are refused
// like syntax errors, before any of it is used.

inline constexpr std::size_t kMostJsonBytes = 32 * 1024 * 1024;
inline constexpr int kMostJsonDepth = 10;
inline constexpr std::size_t kMostJsonStringBytes = 64 * 1024;
// A whole keyboard with 100 macros of 2000 actions has about 820 000; the bound keeps a text of tiny values
// from taking gigabytes as a tree.
inline constexpr std::size_t kMostJsonValues = 1'200'000;

struct JsonValue;
struct JsonMember;
using JsonMembers = std::vector<JsonMember>;  // in the document's order
using JsonItems = std::vector<JsonValue>;

struct JsonValue {
    struct Null {};
    // Integers as the text gave them: a negative one as int64_t, any other as uint64_t; a number with a
    // fraction or exponent as double.
    std::variant<Null, bool, int64_t, uint64_t, double, std::string, JsonMembers, JsonItems> value;
    int line = 0;
};

struct JsonMember {
    std::string name;
    JsonValue value;
};

struct JsonReadError {
    int line = 0;
    std::string reason;
};

// The value the text holds, or the first error with its line.
std::variant<JsonValue, JsonReadError> ReadJsonLines(std::string_view text);
