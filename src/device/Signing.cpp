/*
 * Computes the signing sum for each library request by adding table entries, chained over the unit
 * id, callback word, code word and data, in that order.
 */
#include "device/Signing.h"

#include <array>

namespace {

std::array<uint8_t, 4> LittleEndianWord(uint32_t value)
{
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24)};
}

}  // namespace

uint32_t SigningSum(uint32_t seed, std::span<const uint8_t> bytes)
{
    uint32_t sum = seed;
    for (const uint8_t b : bytes)
        sum += kSigningTable[b];
    return sum;
}

uint32_t SignRequest(const KorvidUnitId& unit, KorvidCallback callback, uint32_t code, std::span<const uint8_t> data)
{
    // A null callback gives the word zero; a 64-bit address is cut to its low 32 bits.
    const auto callbackWord = LittleEndianWord(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(callback)));
    const auto codeWord = LittleEndianWord(code);
    uint32_t sum = SigningSum(0, unit.bytes);
    sum = SigningSum(sum, callbackWord);
    sum = SigningSum(sum, codeWord);
    return SigningSum(sum, data);
}
