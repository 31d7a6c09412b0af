#pragma once

#include "lighting/LightingRecord.h"
#include "lighting/RgbColour.h"
#include "model/KeyTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The colour of every key in each profile, laid out as the keyboard's per-key colour space: three bytes
// red, green, blue per KeyIndex, 512 bytes per profile.
class KeyColourTable {
public:
    static constexpr std::size_t kProfileBytes = 512;
    // What one send of a profile's colours covers: 8 reports of 54 bytes, 18 keys each.
    static constexpr int kSendReports = 8;
    static constexpr int kKeysPerReport = 18;
    static constexpr std::size_t kReportBytes = 3 * kKeysPerReport;
    static_assert(kSendReports * kReportBytes <= kProfileBytes);
    static_assert(kSendReports * kKeysPerReport >= kKeyIndexCount);

    // Only for a valid profile and KeyIndex (callers check them).
    RgbColour Colour(int profile, KeyIndex key) const;
    void SetColour(int profile, KeyIndex key, RgbColour colour);
    // Report i of a profile's send: the bytes of keys 18 x i to 18 x i + 17.
    std::span<const uint8_t> SendChunk(int profile, int report) const;

private:
    static std::size_t Offset(int profile, KeyIndex key);

    std::array<uint8_t, kLightingProfileCount * kProfileBytes> m_bytes{};
};
