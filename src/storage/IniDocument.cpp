#include "storage/IniDocument.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr char Utf8Bom[] = "\xEF\xBB\xBF";
constexpr char Utf16LeBom[] = "\xFF\xFE";

bool IsBlank(char16_t unit)
{
    return unit == u' ' || unit == u'\t';
}

QString Fold(QStringView text)
{
    return text.toString().toCaseFolded();
}

QString EntryId(const QString& foldedSection, const QString& foldedKey)
{
    return foldedSection + QChar(u'\0') + foldedKey;
}

// Quotes are the reader's only way to keep blanks at the ends of a value, and to keep a value that is itself
// quoted; everything else is written bare, as other INI tools expect.
QString Unquote(const QString& value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

QString Quoted(const QString& value)
{
    if (value.isEmpty())
        return value;
    const bool blankEnds = value.front().isSpace() || value.back().isSpace();
    if (blankEnds || Unquote(value) != value)
        return QStringLiteral("\"") + value + QStringLiteral("\"");
    return value;
}

bool HasLineBreak(QStringView text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

bool IsCleanName(QStringView name)
{
    return !name.isEmpty() && !HasLineBreak(name) && name.trimmed().size() == name.size();
}

}  // namespace

IniDocument::IniDocument() = default;

IniDocument::IniDocument(QByteArray bytes) : m_bytes(std::move(bytes))
{
    if (m_bytes.startsWith(Utf16LeBom)) {
        m_encoding = IniEncoding::Utf16LeBom;
        m_textBegin = 2;
    } else if (m_bytes.startsWith(Utf8Bom)) {
        m_encoding = IniEncoding::Utf8Bom;
        m_textBegin = 3;
    }
    Parse();
}

qsizetype IniDocument::UnitSize() const
{
    return m_encoding == IniEncoding::Utf16LeBom ? 2 : 1;
}

// Only ASCII units matter for the structure of a line, and in both encodings an ASCII character is one unit
// that never occurs inside a longer sequence, so lines can be cut on raw units without decoding.
char16_t IniDocument::UnitAt(qsizetype offset) const
{
    const auto byte = [this](qsizetype at) { return static_cast<unsigned char>(m_bytes[at]); };
    if (UnitSize() == 2)
        return static_cast<char16_t>(byte(offset) | (byte(offset + 1) << 8));
    return byte(offset);
}

QString IniDocument::Decode(qsizetype begin, qsizetype end) const
{
    // The byte order mark is already skipped; a U+FEFF inside the text is kept as it is.
    QStringDecoder decoder(UnitSize() == 2 ? QStringDecoder::Utf16LE : QStringDecoder::Utf8,
                           QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(m_bytes).sliced(begin, end - begin));
}

QByteArray IniDocument::Encode(QStringView text) const
{
    QStringEncoder encoder(UnitSize() == 2 ? QStringEncoder::Utf16LE : QStringEncoder::Utf8);
    return encoder.encode(text);
}

QByteArray IniDocument::LineBreak() const
{
    return m_lineBreak.isEmpty() ? Encode(u"\n") : m_lineBreak;
}

void IniDocument::Parse()
{
    m_sections.clear();
    m_entries.clear();
    m_lineBreak.clear();

    const qsizetype unit = UnitSize();
    // A stray last byte of a UTF-16 file cannot be a character; it is kept but never read.
    const qsizetype end = m_textBegin + (m_bytes.size() - m_textBegin) / unit * unit;

    QString section;  // case-folded name of the section the current line belongs to
    bool inFirstOccurrence = false;
    for (qsizetype lineBegin = m_textBegin; lineBegin < end;) {
        qsizetype lineEnd = lineBegin;
        while (lineEnd < end && UnitAt(lineEnd) != u'\n')
            lineEnd += unit;
        const bool broken = lineEnd < end;
        const qsizetype next = broken ? lineEnd + unit : end;
        qsizetype contentEnd = lineEnd;
        if (contentEnd > lineBegin && UnitAt(contentEnd - unit) == u'\r')
            contentEnd -= unit;
        if (broken && m_lineBreak.isEmpty())
            m_lineBreak = m_bytes.mid(contentEnd, next - contentEnd);

        qsizetype p = lineBegin;
        while (p < contentEnd && IsBlank(UnitAt(p)))
            p += unit;
        if (p < contentEnd) {
            const char16_t first = UnitAt(p);
            if (first == u'[') {
                qsizetype close = p + unit;
                while (close < contentEnd && UnitAt(close) != u']')
                    close += unit;
                section = Fold(Decode(p + unit, close).trimmed());
                inFirstOccurrence = !m_sections.contains(section);
                if (inFirstOccurrence)
                    m_sections.insert(section, Section{next, broken});
            } else if (first != u';' && first != u'#') {
                qsizetype equals = p;
                while (equals < contentEnd && UnitAt(equals) != u'=')
                    equals += unit;
                const QString key = Decode(p, equals).trimmed();
                if (equals < contentEnd && !key.isEmpty() && inFirstOccurrence) {
                    qsizetype valueBegin = equals + unit;
                    while (valueBegin < contentEnd && IsBlank(UnitAt(valueBegin)))
                        valueBegin += unit;
                    const QString id = EntryId(section, Fold(key));
                    if (!m_entries.contains(id))
                        m_entries.insert(
                            id, Entry{Unquote(Decode(valueBegin, contentEnd).trimmed()), valueBegin, contentEnd});
                    m_sections[section] = Section{next, broken};
                }
            }
        }
        lineBegin = next;
    }
}

std::optional<QString> IniDocument::Value(QStringView section, QStringView key) const
{
    const auto found = m_entries.constFind(EntryId(Fold(section), Fold(key)));
    if (found == m_entries.cend())
        return std::nullopt;
    return found->value;
}

void IniDocument::Splice(qsizetype begin, qsizetype end, const QByteArray& replacement)
{
    m_bytes.replace(begin, end - begin, replacement);
    Parse();
}

bool IniDocument::SetValue(QStringView section, QStringView key, const QString& value)
{
    if (!IsCleanName(section) || section.contains(u']') || !IsCleanName(key) || key.contains(u'=') ||
        key.startsWith(u'[') || key.startsWith(u';') || key.startsWith(u'#') || HasLineBreak(value))
        return false;

    const QString foldedSection = Fold(section);
    const QByteArray encodedValue = Encode(Quoted(value));
    if (const auto entry = m_entries.constFind(EntryId(foldedSection, Fold(key))); entry != m_entries.cend()) {
        Splice(entry->valueBegin, entry->valueEnd, encodedValue);
        return true;
    }

    const QByteArray lineBreak = LineBreak();
    const QByteArray line = Encode(key) + Encode(u"=") + encodedValue + lineBreak;
    if (const auto found = m_sections.constFind(foldedSection); found != m_sections.cend()) {
        Splice(found->insertAt, found->insertAt, found->lineBroken ? line : lineBreak + line);
        return true;
    }

    // A stray last byte of a UTF-16 file would put everything appended after it out of step.
    m_bytes.chop((m_bytes.size() - m_textBegin) % UnitSize());
    QByteArray added;
    if (m_bytes.size() > m_textBegin && !m_bytes.endsWith(lineBreak.right(UnitSize())))
        added += lineBreak;
    added += Encode(u"[") + Encode(section) + Encode(u"]") + lineBreak + line;
    Splice(m_bytes.size(), m_bytes.size(), added);
    return true;
}
