/*
 * Turns colours into six hex digits RRGGBB and back, red first, in the byte order RgbOfColour
 * gives.
 */
#include "lighting/RgbColourText.h"

#include "storage/AsciiNumber.h"

#include <QByteArray>

#include <algorithm>
#include <array>

std::optional<RgbColour> ParseRgbHex(const QString& text)
{
    if (text.size() != 6 || !std::all_of(text.begin(), text.end(), IsAsciiHexDigit))
        return std::nullopt;
    // Each pair of checked digits becomes one byte, 00-ff in base 16.
    const auto byte = [&text](int at) { return static_cast<uint8_t>(text.mid(at, 2).toUInt(nullptr, 16)); };
    return ColourOfRgb(byte(0), byte(2), byte(4));
}

QString RgbHex(RgbColour colour)
{
    const std::array<uint8_t, 3> rgb = RgbOfColour(colour);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(rgb.data()), 3).toHex());
}
