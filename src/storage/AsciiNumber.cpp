/*
 * Accepts a typed number only when it is one to three ASCII digits and its value lies in the
 * caller's inclusive range; anything else yields nullopt.
 */
#include "storage/AsciiNumber.h"

#include <algorithm>

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsAsciiHexDigit(QChar c)
{
    return IsAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

std::optional<int> AsciiNumber(const QString& text, int lowest, int highest)
{
    constexpr qsizetype kMostDigits = 3;  // every number of the commands is below 1000
    if (text.isEmpty() || text.size() > kMostDigits || !std::all_of(text.begin(), text.end(), IsAsciiDigit))
        return std::nullopt;
    // This conversion cannot fail, since three ASCII digits always parse.
    const int value = text.toInt();
    if (value < lowest || value > highest)
        return std::nullopt;
    return value;
}
