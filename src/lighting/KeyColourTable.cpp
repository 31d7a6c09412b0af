/*
 * Stores every profile's key colours as raw RGB bytes and hands out the slices sent to the
 * keyboard, all addressed through Offset.
 */
#include "lighting/KeyColourTable.h"

std::size_t KeyColourTable::Offset(int profile, KeyIndex key)
{
    // Example: profile 1, key 10 starts at 512 + 30 = 542, followed by its green and blue bytes.
    return static_cast<std::size_t>(profile) * kProfileBytes + static_cast<std::size_t>(key) * 3;
}

RgbColour KeyColourTable::Colour(int profile, KeyIndex key) const
{
    const std::size_t at = Offset(profile, key);
    return ColourOfRgb(m_bytes[at], m_bytes[at + 1], m_bytes[at + 2]);
}

void KeyColourTable::SetColour(int profile, KeyIndex key, RgbColour colour)
{
    const std::array<uint8_t, 3> rgb = RgbOfColour(colour);
    std::copy(rgb.begin(), rgb.end(), m_bytes.begin() + static_cast<std::ptrdiff_t>(Offset(profile, key)));
}

std::span<const uint8_t> KeyColourTable::SendChunk(int profile, int report) const
{
    // Example: report 2 starts at key 36 and covers 54 bytes, the keys 36 to 53.
    return std::span<const uint8_t>(m_bytes).subspan(Offset(profile, report * kKeysPerReport), kReportBytes);
}
