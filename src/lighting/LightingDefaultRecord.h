#pragma once

#include <array>
#include <cstdint>

// What restoring the lighting defaults writes at the start of the current profile's record: mode 1,
// brightness 4, speed 2, direction 0, multicolour 255, white, then zeros up to byte 34. Bytes 35-41 are
// left as the keyboard has them.
inline constexpr std::array<uint8_t, 35> kLightingDefaultRecord = {
    1, 4, 2, 0, 255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};
