#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace preview {

// The random hues of the sparkle and ripple effects. The generator is seeded once, when the window makes
// its preview at start-up: seeding it again at every step from the clock would repeat the same hues for a
// whole second. Tests hand in their own numbers to get a known pattern.
class PreviewRandom {
public:
    using Source = std::function<uint32_t()>;

    PreviewRandom();
    explicit PreviewRandom(Source source) : m_source(std::move(source)) {}

    // 0-254, as the keyboard's effects draw them.
    [[nodiscard]] uint8_t Hue() { return static_cast<uint8_t>(m_source() % 255); }

private:
    Source m_source;
};

}  // namespace preview
