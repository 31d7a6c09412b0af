/*
 * Fills one argument into a printf-style text without a real printf. Substitute walks the text and
 * turns "%%" into "%". It offers each '%' to ParsePlaceholder and then to a number or text
 * renderer until one is accepted. Every later or refused sequence is copied as written. The
 * renderers build the digits, sign, prefix and padding themselves, following printf's rules for
 * the conversions they support.
 */
#include "storage/FormatText.h"

#include "storage/IniFile.h"

#include <QStringView>

#include <functional>
#include <limits>
#include <optional>

namespace {

// A language text has no use for wider fields; a placeholder asking for more is left as written rather than
// allowed to make the text arbitrarily long.
constexpr int MaxField = 260;

struct Placeholder {
    qsizetype length = 0;  // from the '%' to the conversion letter, both included
    QString flags;
    int width = 0;
    int precision = -1;  // -1: none given
    // This is whatever character follows the modifiers; the renderers decide whether they accept
    // it.
    char16_t conversion = 0;
};

// Reads the digits at format[i...]; false when they make a number above MaxField.
bool ReadField(QStringView format, qsizetype& i, int& value)
{
    value = 0;
    // Only ASCII digits count, because isDigit alone would also accept the digits of other
    // scripts.
    for (; i < format.size() && format[i].isDigit() && format[i].unicode() < 0x80; ++i) {
        value = value * 10 + (format[i].unicode() - u'0');
        if (value > MaxField)
            return false;
    }
    return true;
}

std::optional<Placeholder> ParsePlaceholder(QStringView format, qsizetype percent)
{
    Placeholder placeholder;
    qsizetype i = percent + 1;
    for (; i < format.size() && QStringView(u"-+ #0").contains(format[i]); ++i)
        placeholder.flags += format[i];
    if (!ReadField(format, i, placeholder.width))
        return std::nullopt;
    if (i < format.size() && format[i] == u'.') {
        ++i;
        if (!ReadField(format, i, placeholder.precision))
            return std::nullopt;
    }
    // At most one modifier is skipped ("h", "hh", "l" or "ll"), and it never changes how the
    // number is shown.
    for (const char16_t modifier : {u'h', u'l'}) {
        if (i < format.size() && format[i] == modifier) {
            ++i;
            if (i < format.size() && format[i] == modifier)
                ++i;
            break;
        }
    }
    // A '%' with nothing after its modifiers is not a placeholder, e.g. a text ending in "%5".
    if (i >= format.size())
        return std::nullopt;
    placeholder.conversion = format[i].unicode();
    placeholder.length = i - percent + 1;
    return placeholder;
}

QString Pad(const QString& text, const Placeholder& placeholder)
{
    const qsizetype missing = placeholder.width - text.size();
    if (missing <= 0)
        return text;
    const QString fill(missing, u' ');
    return placeholder.flags.contains(u'-') ? text + fill : fill + text;
}

// Puts the one argument in at the first placeholder that render accepts (render returns nullopt for the
// others) and copies everything else, with "%%" turned into "%".
QString Substitute(QStringView format, const std::function<std::optional<QString>(const Placeholder&)>& render)
{
    QString result;
    result.reserve(format.size());
    bool substituted = false;
    for (qsizetype i = 0; i < format.size();) {
        if (format[i] != u'%') {
            result += format[i++];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == u'%') {
            result += u'%';
            i += 2;
            continue;
        }
        // After the one substitution, every further '%' falls through and is copied as a plain
        // character.
        if (!substituted) {
            if (const auto placeholder = ParsePlaceholder(format, i)) {
                if (const auto filled = render(*placeholder)) {
                    result += *filled;
                    i += placeholder->length;
                    substituted = true;
                    continue;
                }
            }
        }
        // A refused '%' is copied alone and the characters after it follow one by one, so "%n"
        // stays "%n".
        result += format[i++];
    }
    return result;
}

std::optional<QString> RenderNumber(const Placeholder& placeholder, qint64 number)
{
    const char16_t conversion = placeholder.conversion;
    const bool isSigned = conversion == u'd' || conversion == u'i';
    if (!isSigned && conversion != u'u' && conversion != u'x' && conversion != u'X')
        return std::nullopt;

    // What printf shows for an int argument: %u and %x see a negative value as its unsigned 32-bit pattern.
    quint64 magnitude = 0;
    QString sign;
    if (isSigned) {
        // Negating in unsigned arithmetic gives the magnitude even for the lowest qint64, whose
        // signed negation would overflow.
        magnitude = number < 0 ? 0 - static_cast<quint64>(number) : static_cast<quint64>(number);
        if (number < 0)
            sign = QStringLiteral("-");
        else if (placeholder.flags.contains(u'+'))
            sign = QStringLiteral("+");
        else if (placeholder.flags.contains(u' '))
            sign = QStringLiteral(" ");
    } else if (number < 0 && number >= std::numeric_limits<qint32>::min()) {
        // e.g. -1 with %x becomes 0xFFFFFFFF and shows as "ffffffff".
        magnitude = static_cast<quint32>(static_cast<qint32>(number));
    } else {
        magnitude = static_cast<quint64>(number);
    }

    const bool hex = conversion == u'x' || conversion == u'X';
    QString digits;
    // As in printf, precision 0 with the value 0 shows no digits, so "%.0d" of 0 gives only
    // padding.
    if (placeholder.precision != 0 || magnitude != 0)
        digits = QString::number(magnitude, hex ? 16 : 10);
    if (conversion == u'X')
        digits = digits.toUpper();
    if (digits.size() < placeholder.precision)
        digits.prepend(QString(placeholder.precision - digits.size(), u'0'));
    QString prefix = sign;
    if (hex && magnitude != 0 && placeholder.flags.contains(u'#'))
        prefix = conversion == u'X' ? QStringLiteral("0X") : QStringLiteral("0x");

    // A precision or the '-' flag turns the '0' flag off. E.g. "%04X" of 255: the digits are "FF"
    // with no prefix, 2 are missing, and the result is "00FF".
    const bool zeroFill =
        placeholder.flags.contains(u'0') && !placeholder.flags.contains(u'-') && placeholder.precision < 0;
    // Zeros go between the sign or "0x" and the digits, so "%+05d" of 7 gives "+0007".
    const qsizetype missing = placeholder.width - prefix.size() - digits.size();
    if (zeroFill && missing > 0)
        digits.prepend(QString(missing, u'0'));
    return Pad(prefix + digits, placeholder);
}

std::optional<QString> RenderText(const Placeholder& placeholder, const QString& text)
{
    // Only %s with no flags other than '-' is accepted; e.g. "%-6s" of "ab" gives "ab" followed by
    // four blanks.
    if (placeholder.conversion != u's' || placeholder.flags.count(u'-') != placeholder.flags.size())
        return std::nullopt;
    // The precision cuts through CutText, so a surrogate pair is never split.
    const QString shown = placeholder.precision < 0 ? text : CutText(text, placeholder.precision);
    return Pad(shown, placeholder);
}

}  // namespace

QString FormatText(const QString& format, qint64 number)
{
    return Substitute(format, [number](const Placeholder& placeholder) { return RenderNumber(placeholder, number); });
}

QString FormatText(const QString& format, const QString& text)
{
    return Substitute(format, [&text](const Placeholder& placeholder) { return RenderText(placeholder, text); });
}
