/*
 * Computes a request's signing sum by adding a table entry for each byte of the unit id, the
 * callback word, the code word and the data, and checks a request against an expected unit and
 * sum.
 */
#include "korvid/Signing.h"

#include <algorithm>
#include <array>

namespace tx90 {

namespace {

uint32_t TableSum(uint32_t seed, std::span<const uint8_t> bytes)
{
    // A plain sum with unsigned wrap-around modulo 2^32, so the order of the bytes does not affect
    // the result.
    for (const uint8_t byte : bytes)
        seed += kSigningTable[byte];
    return seed;
}

std::array<uint8_t, 4> WordBytes(uint32_t word)
{
    return {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word >> 16),
            static_cast<uint8_t>(word >> 24)};
}

}  // namespace

uint32_t SigningSumOf(const KorvidUnitId& unit, KorvidCallback callback, uint32_t code, std::span<const uint8_t> data)
{
    // Only the low 32 bits of the address enter the sum; on a 64-bit platform the upper half is
    // dropped.
    const auto callbackWord = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(callback));
    uint32_t sum = TableSum(0, unit.bytes);
    sum = TableSum(sum, WordBytes(callbackWord));
    sum = TableSum(sum, WordBytes(code));
    return TableSum(sum, data);
}

bool SignedFor(const KorvidUnitId* unit, const KorvidUnitId& expected, KorvidCallback callback, uint32_t code,
               std::span<const uint8_t> data, uint32_t signingSum)
{
    // Short-circuiting means a null unit is never dereferenced, and the sum is computed only when
    // the unit id matches byte for byte.
    return unit != nullptr && std::equal(std::begin(unit->bytes), std::end(unit->bytes), std::begin(expected.bytes)) &&
           SigningSumOf(*unit, callback, code, data) == signingSum;
}

}  // namespace tx90
