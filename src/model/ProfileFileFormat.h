#pragma once

#include "model/Models.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The byte image of a profile file (".tsp", little-endian): the 32832-byte key image (header, descriptor
// block, 2048 key records), the macro records, then the text pool. A launch-program or text-block record
// keeps the pool offset of its text (UTF-16, zero-terminated) in its value field.
//
// A file comes from outside: nothing here reads beyond the bytes given, and every text must end inside
// the pool.

inline constexpr std::size_t kKeyImageSize = sizeof(KeyImage);
inline constexpr std::size_t kMacroRecordSize = sizeof(MacroRecord);

// What decides whether bytes are a profile file, in the order the checks are made. The header checks
// (Magic ... CheckByte) are the ones the user is told about by name; the first three and the last two are
// about the bytes around the header.
enum class ProfileCheck {
    Valid,
    TooShort,         // fewer bytes than a key image
    TooLarge,         // 4 GiB or more: far beyond any profile file, and never read into memory
    Magic,            // bytes 0-1 are not 0x46 0x44
    HeaderLength,     // not 32
    ProfileCount,     // not 3
    FormatVersion,    // not 1
    TotalTooSmall,    // total length below a key image
    KeyRecordCount,   // not 2048
    MacroCount,       // above 100
    Flag,             // above 1
    TotalMismatch,    // total length is not key image + macros + pool
    CheckByte,        // byte 31 is not the sum of bytes 0-30
    Truncated,        // fewer bytes than the total length the header gives
    TextOutsidePool,  // a launch-program or text-block record whose text does not end inside the pool
};

// True for the checks made on the 32-byte header alone.
[[nodiscard]] bool IsHeaderCheck(ProfileCheck check);
// A short English phrase naming the failed check ("the header check byte does not match"), for tesselctl.
const char* DescribeProfileCheck(ProfileCheck check);

// The checks up to and including the check byte; needs only the first 32832 bytes.
[[nodiscard]] ProfileCheck CheckProfileHeader(std::span<const uint8_t> bytes);

// Every check, then `image` is replaced by the content. Bytes beyond the header's total length are not
// looked at. On any failure `image` is left as it was.
[[nodiscard]] ProfileCheck DecodeProfileFile(std::span<const uint8_t> bytes, ProfileImage& image);

// The text pool of an image: walking the 2048 records in order, every launch-program or text-block
// record gets its text (an empty one when it has none) appended, and its value field is set to where the
// text starts. The records' texts are what the pool holds; texts of records of other types are kept in
// the table but not stored. Returns the pool in UTF-16 units.
std::vector<char16_t> BuildTextPool(KeyImage& keyImage, const TextTable& texts);

// The file's bytes: header rebuilt for the macros and the pool (flag 0), key image, macros, pool. Also
// stores the pool offsets in the image's records. False, with `bytes` unspecified, when the image
// cannot be a file: more than 100 macros, or a total that does not fit 32 bits.
[[nodiscard]] bool EncodeProfileFile(ProfileImage& image, std::vector<uint8_t>& bytes);

// The image of a new profile: header for no macros and no texts, the new descriptor block, all records
// zero except the G-key parameters of bank 0.
void NewProfileImage(ProfileImage& image);
