#include "storage/LayoutRect.h"

#include "storage/IniFile.h"

#include <array>
#include <limits>
#include <optional>

namespace {

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// One "%d" field at text[i...]; advances i past it.
std::optional<qint32> ReadNumber(QStringView text, qsizetype& i)
{
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    if (i >= text.size() || !IsAsciiDigit(text[i]))
        return std::nullopt;
    qint64 value = 0;
    constexpr qint64 limit = qint64(std::numeric_limits<qint32>::max()) + 1;
    for (; i < text.size() && IsAsciiDigit(text[i]); ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > limit)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(value);
}

}  // namespace

LayoutRect ParseLayoutRect(QStringView text)
{
    LayoutRect rect;
    const std::array<qint32*, 4> fields = {&rect.x, &rect.y, &rect.w, &rect.h};
    qsizetype i = 0;
    for (std::size_t field = 0; field < fields.size(); ++field) {
        if (field > 0) {
            if (i >= text.size() || text[i] != u',')
                break;
            ++i;
        }
        const std::optional<qint32> number = ReadNumber(text, i);
        if (!number)
            break;
        *fields[field] = *number;
    }
    return rect;
}

LayoutRect ReadLayoutRect(const QString& iniPath, QStringView section, QStringView key)
{
    return ParseLayoutRect(
        ReadIniString(iniPath, section, key, DefaultLayoutValue.toString(), MaxLayoutValueChars));
}
