/*
 * Parses and builds the byte layout of a profile file. ReadHeader pulls the header fields out with
 * a ByteReader and sums the bytes in front of the check byte. CheckProfileHeader tests those
 * fields in ProfileCheck's order and returns the first that fails. DecodeProfileFile repeats the
 * header checks, confirms the length and confirms that every text-bearing record's text ends
 * inside the pool. Only then does it copy the key image, macros and texts into the caller's image.
 * Encoding runs the other way: BuildTextPool rewrites each text record's value to its pool offset,
 * the header is rebuilt, and key image, macros and pool are copied out end to end.
 */
#include "model/ProfileFileFormat.h"

#include "model/ByteCursor.h"

#include <cstddef>
#include <cstring>
#include <limits>

namespace {

// Only these two action types hold a pool offset in their value field. Decoding and pool building
// leave every other record's value as it is.
bool HasText(uint16_t type)
{
    return type == kActionLaunch || type == kActionTextBlock;
}

struct HeaderFields {
    uint16_t magic;
    uint16_t headerLength;
    uint16_t profileCount;
    uint16_t formatVersion;
    uint32_t totalLength;
    uint16_t keyRecordCount;
    uint16_t macroCount;
    uint32_t poolLength;
    uint8_t flag;
    uint8_t checkByte;
    // Computed from the bytes, not read from the file.
    uint8_t sum;  // of bytes 0-30, modulo 256
};

// Two little-endian halves, low first: bytes 01 00 02 00 give 0x00020001.
uint32_t U32(ByteReader& reader)
{
    const uint32_t low = reader.U16();
    const uint32_t high = reader.U16();
    return low | (high << 16);
}

HeaderFields ReadHeader(std::span<const uint8_t> bytes)
{
    ByteReader reader(bytes);
    HeaderFields fields{};
    fields.magic = reader.U16();
    fields.headerLength = reader.U16();
    fields.profileCount = reader.U16();
    fields.formatVersion = reader.U16();
    fields.totalLength = U32(reader);
    fields.keyRecordCount = reader.U16();
    fields.macroCount = reader.U16();
    fields.poolLength = U32(reader);
    // The fields before this take 20 bytes; skipping 10 more puts the flag at byte 30 and the
    // check byte at 31.
    reader.Bytes(10);  // the reserved fields, never looked at
    fields.flag = reader.U8();
    fields.checkByte = reader.U8();
    unsigned sum = 0;
    // The loop sums bytes 0 to sizeof(KeyImageHeader) - 2, that is 0-30, and keeps the low 8 bits:
    // bytes summing to 0x1A3 call for a check byte of 0xA3.
    for (std::size_t i = 0; i + 1 < sizeof(KeyImageHeader) && i < bytes.size(); ++i)
        sum += bytes[i];
    fields.sum = static_cast<uint8_t>(sum & 0xFF);
    return fields;
}

// In 64 bits: a pool length near 4 GiB must not wrap the sum onto a total that looks right.
uint64_t ExpectedTotal(uint64_t macroCount, uint64_t poolLength)
{
    // For example, no macros and a 4-byte pool give 32832 + 0 + 4 = 32836.
    return kKeyImageSize + macroCount * kMacroRecordSize + poolLength;
}

// Key record `record` of a file's key image. Plain little-endian records (proved in KeyImage.h and
// MacroRecord.h): the file's bytes are theirs.
KeyAction RecordAt(std::span<const uint8_t> bytes, int record)
{
    // `record` stays below kKeyRecordCount and callers have checked for at least kKeyImageSize
    // bytes, so the copy stays inside the key image.
    const std::size_t at = offsetof(KeyImage, records) + static_cast<std::size_t>(record) * sizeof(KeyAction);
    KeyAction action;
    std::memcpy(&action, bytes.data() + at, sizeof(action));
    return action;
}

// Where a launch-program or text-block record's text starts in the pool. Offsets are even; the low bit
// carries nothing.
uint32_t TextOffset(const KeyAction& action)
{
    // A value of 11 gives offset 10.
    return action.value & ~1U;
}

// The text that starts at `offset` in the pool, up to its terminator; false when none ends in the pool.
bool TextAt(std::span<const uint8_t> pool, uint32_t offset, std::u16string& text)
{
    text.clear();
    // The loop ends at the pool's end, and an odd last byte is never taken as half a unit. An
    // offset beyond the pool reads nothing and yields false. Units are little-endian: bytes 0x41
    // 0x00 give u'A'.
    for (std::size_t at = offset; at < pool.size() && pool.size() - at >= 2; at += 2) {
        const auto unit = static_cast<char16_t>(pool[at] | (pool[at + 1] << 8));
        if (unit == u'\0')
            return true;
        text.push_back(unit);
    }
    return false;
}

}  // namespace

bool IsHeaderCheck(ProfileCheck check)
{
    // Relies on Magic through CheckByte being consecutive in the enum.
    return check >= ProfileCheck::Magic && check <= ProfileCheck::CheckByte;
}

const char* DescribeProfileCheck(ProfileCheck check)
{
    switch (check) {
    case ProfileCheck::Valid:
        return "valid";
    case ProfileCheck::TooShort:
        return "the file is shorter than a profile's 32832-byte key image";
    case ProfileCheck::TooLarge:
        return "the file is 4 GiB or larger, far more than any profile file";
    case ProfileCheck::Magic:
        return "the file does not start with the profile mark 0x4446";
    case ProfileCheck::HeaderLength:
        return "the header length is not 32";
    case ProfileCheck::ProfileCount:
        return "the profile count is not 3";
    case ProfileCheck::FormatVersion:
        return "the format version is not 1";
    case ProfileCheck::TotalTooSmall:
        return "the total length is below 32832";
    case ProfileCheck::KeyRecordCount:
        return "the key record count is not 2048";
    case ProfileCheck::MacroCount:
        return "the macro count is above 100";
    case ProfileCheck::Flag:
        return "the flag byte is above 1";
    case ProfileCheck::TotalMismatch:
        return "the total length is not the key image plus the macros plus the text pool";
    case ProfileCheck::CheckByte:
        return "the header check byte does not match";
    case ProfileCheck::Truncated:
        return "the file is shorter than the total length its header gives";
    case ProfileCheck::TextOutsidePool:
        return "a launch-program or text-block key's text does not end inside the text pool";
    }
    // Reached only by a value outside the enum.
    return "unknown check";
}

ProfileCheck CheckProfileHeader(std::span<const uint8_t> bytes)
{
    // With this size settled, ReadHeader and the record reads need no further bounds test.
    if (bytes.size() < kKeyImageSize)
        return ProfileCheck::TooShort;
    const HeaderFields header = ReadHeader(bytes);
    if (header.magic != kKeyImageMagic)
        return ProfileCheck::Magic;
    if (header.headerLength != sizeof(KeyImageHeader))
        return ProfileCheck::HeaderLength;
    if (header.profileCount != kProfileCount)
        return ProfileCheck::ProfileCount;
    if (header.formatVersion != kKeyImageFormatVersion)
        return ProfileCheck::FormatVersion;
    if (header.totalLength < kKeyImageSize)
        return ProfileCheck::TotalTooSmall;
    if (header.keyRecordCount != kKeyRecordCount)
        return ProfileCheck::KeyRecordCount;
    // Capping the count also caps the macro bytes that ExpectedTotal adds.
    if (header.macroCount > kMaxMacros)
        return ProfileCheck::MacroCount;
    if (header.flag > 1)
        return ProfileCheck::Flag;
    // The 32-bit total is compared against a 64-bit sum, so a pool length near 2^32 cannot wrap
    // round to a matching total.
    if (header.totalLength != ExpectedTotal(header.macroCount, header.poolLength))
        return ProfileCheck::TotalMismatch;
    // Tested last: a file with a wrong field reports that field rather than a checksum mismatch.
    if (header.checkByte != header.sum)
        return ProfileCheck::CheckByte;
    return ProfileCheck::Valid;
}

ProfileCheck DecodeProfileFile(std::span<const uint8_t> bytes, ProfileImage& image)
{
    const ProfileCheck headerCheck = CheckProfileHeader(bytes);
    if (headerCheck != ProfileCheck::Valid)
        return headerCheck;
    const HeaderFields header = ReadHeader(bytes);
    // The header check made totalLength equal to key image plus macros plus pool, so enough bytes
    // here means the pool subspan below lies inside `bytes`.
    if (bytes.size() < header.totalLength)
        return ProfileCheck::Truncated;

    // Every text is checked before the image is touched, so that a failure leaves the caller's image whole.
    // The records are read from the bytes: a whole image built aside would be over 100 KB per file read.
    const std::span<const uint8_t> pool =
        bytes.subspan(kKeyImageSize + header.macroCount * kMacroRecordSize, header.poolLength);
    std::u16string text;
    // This first pass only validates; nothing is written yet.
    for (int record = 0; record < kKeyRecordCount; ++record) {
        const KeyAction action = RecordAt(bytes, record);
        if (HasText(action.type) && !TextAt(pool, TextOffset(action), text))
            return ProfileCheck::TextOutsidePool;
    }

    // Allocated before the image is touched, so running out of memory here also leaves the
    // caller's image whole.
    std::vector<MacroRecord> macros(header.macroCount);
    if (header.macroCount > 0)
        std::memcpy(macros.data(), bytes.data() + kKeyImageSize, header.macroCount * kMacroRecordSize);
    // The header is copied too, so the image carries the file's own header fields.
    std::memcpy(&image.keyImage, bytes.data(), kKeyImageSize);
    image.macros.records = std::move(macros);
    // Cleared first so that texts of records that no longer carry text do not survive the load.
    image.texts.ClearAll();
    for (int record = 0; record < kKeyRecordCount; ++record) {
        const KeyAction action = RecordAt(bytes, record);
        if (HasText(action.type) && TextAt(pool, TextOffset(action), text))
            image.texts.Set(record, text);
    }
    return ProfileCheck::Valid;
}

std::vector<char16_t> BuildTextPool(KeyImage& keyImage, const TextTable& texts)
{
    std::vector<char16_t> pool;
    for (int record = 0; record < kKeyRecordCount; ++record) {
        KeyAction& action = keyImage.records[static_cast<std::size_t>(record)];
        if (!HasText(action.type))
            continue;
        // The value is a byte offset, two bytes per unit. The first text "AB" gets offset 0 and
        // adds three units (A, B, terminator), so the next text record gets 6.
        action.value = static_cast<uint32_t>(pool.size() * sizeof(char16_t));
        // A record with no text still gets a lone terminator, so its offset points at an empty
        // string inside the pool.
        const std::u16string_view text = texts.Text(record).value_or(std::u16string_view());
        pool.insert(pool.end(), text.begin(), text.end());
        pool.push_back(u'\0');
    }
    return pool;
}

bool EncodeProfileFile(ProfileImage& image, std::vector<uint8_t>& bytes)
{
    const int macroCount = image.macros.Count();
    // Checked before BuildTextPool runs, so this refusal leaves the image's records unchanged. A
    // total too large for 32 bits is only found after the offsets have been rewritten.
    if (macroCount > kMaxMacros)
        return false;
    const std::vector<char16_t> pool = BuildTextPool(image.keyImage, image.texts);
    // The pool length in bytes, not units.
    const uint64_t poolLength = pool.size() * sizeof(char16_t);
    const uint64_t total = ExpectedTotal(static_cast<uint64_t>(macroCount), poolLength);
    if (total > std::numeric_limits<uint32_t>::max())
        return false;
    RebuildKeyImageHeader(image.keyImage, macroCount, static_cast<uint32_t>(poolLength));

    // Sized to exactly the header's total: the key image, macros and pool follow each other with
    // no gaps.
    bytes.resize(static_cast<std::size_t>(total));
    uint8_t* out = bytes.data();
    std::memcpy(out, &image.keyImage, kKeyImageSize);
    out += kKeyImageSize;
    if (macroCount > 0)
        std::memcpy(out, image.macros.records.data(), static_cast<std::size_t>(macroCount) * kMacroRecordSize);
    out += static_cast<std::size_t>(macroCount) * kMacroRecordSize;
    // UTF-16 units are stored little-endian, the machine's order (proved beside the records).
    if (poolLength > 0)
        std::memcpy(out, pool.data(), static_cast<std::size_t>(poolLength));
    return true;
}

void NewProfileImage(ProfileImage& image)
{
    InitKeyRecords(image.keyImage);
    image.keyImage.descriptorBlock = kNewDescriptorBlock;
    image.macros.records.clear();
    image.texts.ClearAll();
    // The header is rebuilt for zero macros and an empty pool, after the records are set.
    RebuildKeyImageHeader(image.keyImage, 0, 0);
}
