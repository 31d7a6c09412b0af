#pragma once

#include "device/korvid_api.h"

#include <cstdint>
#include <span>

// seed plus kSigningTable[b] over the bytes, in 32-bit arithmetic that wraps.
uint32_t SigningSum(uint32_t seed, std::span<const uint8_t> bytes);

// The sum that accompanies one library request: chained over the channel's UnitId, the callback word
// (low 32 bits of its address, least significant byte first; zeros without a callback), the code word
// (least significant byte first; zeros without a code) and the request's data.
uint32_t SignRequest(const KorvidUnitId& unit, KorvidCallback callback, uint32_t code,
                     std::span<const uint8_t> data = {});
