#pragma once

#include <optional>
#include <string>

namespace tx90 {

// The outcome of reading command-line words: a value, or one line saying what is wrong.
template <typename T>
struct Parsed {
    std::optional<T> value;
    std::string error;

    static Parsed Fail(std::string text) { return Parsed{std::nullopt, std::move(text)}; }
};

}  // namespace tx90
