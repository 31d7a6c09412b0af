#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The 64-byte command report the keyboard's firmware speaks, both ways:
//   0 report id (4) | 1-2 check sum, LSB first | 3 command | 4 length | 5-6 address, LSB first |
//   7 status (0 in requests; 0xFF and 0xFE mark errors in replies) | 8-63 payload
class CommandReport {
public:
    static constexpr std::size_t kSize = 64;
    static constexpr std::size_t kPayloadOffset = 8;
    static constexpr std::size_t kPayloadSize = 56;
    static constexpr uint8_t kReportId = 4;
    static constexpr uint8_t kStatusError = 0xFF;
    static constexpr uint8_t kStatusBadReport = 0xFE;

    CommandReport() = default;  // all zero
    // A request: report id, command, length and address set; the check sum is left to Seal().
    CommandReport(uint8_t command, uint8_t length, uint16_t address);

    uint8_t Command() const { return m_bytes[3]; }
    uint8_t Status() const { return m_bytes[7]; }
    uint16_t CheckSum() const { return static_cast<uint16_t>(m_bytes[1] | (m_bytes[2] << 8)); }

    std::span<uint8_t, kPayloadSize> Payload() { return std::span(m_bytes).subspan<kPayloadOffset, kPayloadSize>(); }
    std::span<const uint8_t, kPayloadSize> Payload() const
    {
        return std::span(m_bytes).subspan<kPayloadOffset, kPayloadSize>();
    }

    // Copies at most the payload's size; returns how many bytes were copied.
    std::size_t SetPayload(std::span<const uint8_t> data);

    // Stores the check sum of bytes 3-63; call after every other field is set.
    void Seal();
    static uint16_t ComputeCheckSum(std::span<const uint8_t, kSize> bytes);

    std::array<uint8_t, kSize>& Bytes() { return m_bytes; }
    const std::array<uint8_t, kSize>& Bytes() const { return m_bytes; }

private:
    std::array<uint8_t, kSize> m_bytes{};
};
