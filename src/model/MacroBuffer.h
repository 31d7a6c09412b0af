#pragma once

#include "model/MacroRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The keyboard's byte image of all macros (little-endian):
//   0 magic 0x55AA | 2 total size | 4 macro count n | 6 names flag | 8-15 zero |
//   16 n offsets, each counted from byte 0 | the n entries back to back.
// An entry: action count a (u16), cycles (u8), name length L (u8), a actions of 4 bytes, L name units.
// An action: w0 = delay / 10 in bits 0-11, kind in bits 12-14, bit 15 set for a key going down; then the
// two data bytes, which with the kind form a key descriptor.

inline constexpr uint16_t kMacroBufferMagic = 0x55AA;
inline constexpr std::size_t kMacroBufferHeaderSize = 16;

struct MacroBufferSizes {
    std::size_t withNames;
    std::size_t withoutNames;
};

MacroBufferSizes MacroBufferSize(const MacroList& list);

// Fills `buffer`, whose size must be exactly the list's size for `withNames` and fit the 16-bit total;
// false, with the buffer's content unspecified, when it is not.
[[nodiscard]] bool EncodeMacroBuffer(const MacroList& list, std::span<uint8_t> buffer, bool withNames);

// Rebuilds the macros from the bytes actually read. Ids follow buffer order (position + 1), which is how
// the keyboard's play-macro entries refer to them. A buffer that claims more than it holds, or more than
// the records can take (100 macros, 2000 actions, 249 name units), is cut before the first entry that is
// not whole and valid. Replaces `destination` and returns its count.
[[nodiscard]] int DecodeMacroBuffer(std::span<const uint8_t> bytes, MacroList& destination);

std::array<uint8_t, 4> EncodeMacroAction(const MacroAction& action);
MacroAction DecodeMacroAction(std::span<const uint8_t, 4> bytes);
