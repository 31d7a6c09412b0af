/*
 * Sets up and seals a key image. InitKeyRecords zeroes all four banks, then gives the 18 G-key
 * slots of bank 0 their parameters. RebuildKeyImageHeader clears the header and refills every
 * field, computing the check byte last because it sums the other 31 bytes.
 */
#include "model/KeyImage.h"

#include "model/MacroRecord.h"

#include <algorithm>
#include <cstring>

void InitKeyRecords(KeyImage& image)
{
    for (int bank = 0; bank < kBankCount; ++bank)
        std::fill(image.Bank(bank).begin(), image.Bank(bank).end(), KeyAction{});
    for (int slot = kFirstGKeySlotA; slot < kFirstGKeySlotA + kGKeySlotCount; ++slot)
        image.records[static_cast<std::size_t>(slot)].parameter = GKeyParameter(slot);
}

void RebuildKeyImageHeader(KeyImage& image, int macroCount, uint32_t textPoolLength)
{
    KeyImageHeader& header = image.header;
    header = KeyImageHeader{};
    header.magic = kKeyImageMagic;
    header.headerLength = sizeof(KeyImageHeader);
    header.profileCount = kProfileCount;
    header.formatVersion = kKeyImageFormatVersion;
    // With no macros and an empty pool this is 32832, the key image alone.
    header.totalLength = static_cast<uint32_t>(
        sizeof(KeyImage) + static_cast<uint32_t>(macroCount) * sizeof(MacroRecord) + textPoolLength);
    header.keyRecordCount = kKeyRecordCount;
    header.macroCount = static_cast<uint16_t>(macroCount);
    header.textPoolLength = textPoolLength;
    header.checkByte = HeaderCheckByte(header);
}

uint8_t HeaderCheckByte(const KeyImageHeader& header)
{
    // The header is a plain little-endian record (proved in KeyImage.h), so its bytes are the file's.
    std::array<uint8_t, sizeof(KeyImageHeader)> bytes{};
    std::memcpy(bytes.data(), &header, bytes.size());
    unsigned sum = 0;
    // Stopping at i + 1 leaves out byte 31, the check byte itself.
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
        sum += bytes[i];
    return static_cast<uint8_t>(sum & 0xFF);
}
