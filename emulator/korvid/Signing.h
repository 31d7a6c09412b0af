#pragma once

#include "korvid_api.h"

#include <cstdint>
#include <span>

namespace tx90 {

// The signing sum of a request: the table sum over the UnitId, the callback word (low 32 bits of the
// callback's address), the code word and the data, each word least significant byte first.
uint32_t SigningSumOf(const KorvidUnitId& unit, KorvidCallback callback, uint32_t code, std::span<const uint8_t> data);

// A request for `expected` signed with `signingSum`; false for a null UnitId.
bool SignedFor(const KorvidUnitId* unit, const KorvidUnitId& expected, KorvidCallback callback, uint32_t code,
               std::span<const uint8_t> data, uint32_t signingSum);

}  // namespace tx90
