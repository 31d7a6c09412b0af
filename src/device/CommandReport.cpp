/*
 * Builds and seals the keyboard's 64-byte command reports. The constructor fills the report id,
 * command, length and a low-byte-first address, SetPayload copies data into bytes 8-63, and Seal
 * stores the 16-bit sum of bytes 3-63 in bytes 1-2, so it has to run last.
 */
#include "device/CommandReport.h"

#include <algorithm>

CommandReport::CommandReport(uint8_t command, uint8_t length, uint16_t address)
{
    m_bytes[0] = kReportId;
    m_bytes[3] = command;
    m_bytes[4] = length;
    m_bytes[5] = static_cast<uint8_t>(address & 0xFF);
    // E.g. address 0x0238 gives byte 5 = 0x38 and byte 6 = 0x02.
    m_bytes[6] = static_cast<uint8_t>(address >> 8);
}

std::size_t CommandReport::SetPayload(std::span<const uint8_t> data)
{
    const std::size_t count = std::min(data.size(), kPayloadSize);
    std::copy_n(data.begin(), count, Payload().begin());
    return count;
}

uint16_t CommandReport::ComputeCheckSum(std::span<const uint8_t, kSize> bytes)
{
    uint32_t sum = 0;
    // Starting at byte 3 leaves the report id and the check sum itself out of the sum; 61 bytes of
    // at most 255 each fit easily in 32 bits before the low 16 bits are kept.
    for (std::size_t i = 3; i < kSize; ++i)
        sum += bytes[i];
    return static_cast<uint16_t>(sum & 0xFFFF);
}

void CommandReport::Seal()
{
    const uint16_t sum = ComputeCheckSum(m_bytes);
    m_bytes[1] = static_cast<uint8_t>(sum & 0xFF);
    m_bytes[2] = static_cast<uint8_t>(sum >> 8);
}
