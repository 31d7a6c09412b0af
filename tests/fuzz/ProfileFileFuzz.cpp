// Profile files from outside: whatever the bytes, reading must stay inside them and inside the pool, and a
// file that is accepted must write back as a file that reads back the same.
//
// A profile file is at least 32832 bytes, mostly key records; an input here is a compact form of one so
// that short inputs reach every check: a mode byte, the 32-byte header, then up to 15 record patches (a
// count byte, then per patch a 2-byte record number and the 16-byte record), then the bytes that follow
// the key image (macros and the text pool). Everything the input does not give is zero, the descriptor
// block that of a new file. The mode byte can have the harness make the header consistent, so that the
// content behind a good header is reached as well: bit 2 the fixed fields, bit 3 the pool length (all the
// bytes after the macros), bit 0 the total length, bit 1 the check byte.
#include "model/ProfileFileFormat.h"

#include <algorithm>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t kHeaderSize = sizeof(KeyImageHeader);
constexpr std::size_t kPatchSize = 2 + sizeof(KeyAction);

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void FixHeader(std::vector<uint8_t>& file, uint8_t mode, std::size_t tailSize)
{
    KeyImageHeader header;
    std::memcpy(&header, file.data(), sizeof(header));
    if ((mode & 4) != 0) {
        header.magic = kKeyImageMagic;
        header.headerLength = sizeof(KeyImageHeader);
        header.profileCount = kProfileCount;
        header.formatVersion = kKeyImageFormatVersion;
        header.keyRecordCount = kKeyRecordCount;
    }
    const std::size_t macroBytes = header.macroCount * kMacroRecordSize;
    if ((mode & 8) != 0 && tailSize >= macroBytes)
        header.textPoolLength = static_cast<uint32_t>(tailSize - macroBytes);
    if ((mode & 1) != 0)
        header.totalLength = static_cast<uint32_t>(kKeyImageSize + macroBytes + header.textPoolLength);
    if ((mode & 2) != 0)
        header.checkByte = HeaderCheckByte(header);
    std::memcpy(file.data(), &header, sizeof(header));
}

void Expand(const uint8_t* data, std::size_t size, std::vector<uint8_t>& file)
{
    file.assign(kKeyImageSize, 0);
    if (size == 0)
        return;
    const uint8_t mode = *data++;
    --size;
    std::memcpy(file.data(), data, std::min(size, kHeaderSize));
    std::memcpy(file.data() + kHeaderSize, kNewDescriptorBlock.data(), sizeof(kNewDescriptorBlock));
    std::size_t at = kHeaderSize;
    if (at < size) {
        const int patches = data[at++] & 0x0F;
        for (int i = 0; i < patches && size - at >= kPatchSize; ++i, at += kPatchSize) {
            const std::size_t record = (data[at] | (data[at + 1] << 8)) % kKeyRecordCount;
            std::memcpy(file.data() + 64 + record * sizeof(KeyAction), data + at + 2, sizeof(KeyAction));
        }
    }
    if (at < size)
        file.insert(file.end(), data + at, data + size);
    FixHeader(file, mode, file.size() - kKeyImageSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    // Made once and reused: an image is over 100 KB, and under the address sanitizer a fresh allocation is
    // memory its quarantine has not handed out for a long while, paged in and zeroed anew. With images and
    // files allocated per input that was most of the time of an input.
    static std::vector<uint8_t> file;
    static std::vector<uint8_t> written;
    static std::vector<uint8_t> rewritten;
    static const auto image = std::make_unique<ProfileImage>();
    static const auto again = std::make_unique<ProfileImage>();

    Expand(data, size, file);
    // A decode that fails leaves the image as it was, one that succeeds replaces all of it: what the
    // previous input left in it is never looked at.
    if (DecodeProfileFile(file, *image) != ProfileCheck::Valid)
        return 0;
    Require(image->macros.Count() <= kMaxMacros);

    // Emptied first, so that an encoder that left bytes unwritten would leave zeros, as in a new vector.
    written.clear();
    Require(EncodeProfileFile(*image, written));
    Require(DecodeProfileFile(written, *again) == ProfileCheck::Valid);
    Require(std::memcmp(&again->keyImage, &image->keyImage, sizeof(KeyImage)) == 0);
    Require(again->macros.Count() == image->macros.Count());
    Require(again->macros.records.empty() ||
            std::memcmp(again->macros.records.data(), image->macros.records.data(),
                        image->macros.records.size() * sizeof(MacroRecord)) == 0);
    for (int record = 0; record < kKeyRecordCount; ++record)
        Require(again->texts.Text(record) == image->texts.Text(record));
    rewritten.clear();
    Require(EncodeProfileFile(*again, rewritten) && rewritten == written);
    return 0;
}
