// Colours travel through the program as 0x00BBGGRR values (red in the low byte), the form the lighting
// records and the skin's text styles use; widgets need QColor.
#pragma once

#include <QColor>
#include <QtGlobal>

using ColourRef = quint32;

constexpr ColourRef MakeColourRef(int red, int green, int blue)
{
    return ColourRef(red & 0xFF) | (ColourRef(green & 0xFF) << 8) | (ColourRef(blue & 0xFF) << 16);
}

inline QColor ToQColor(ColourRef colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

inline ColourRef ToColourRef(const QColor& colour)
{
    return MakeColourRef(colour.red(), colour.green(), colour.blue());
}
