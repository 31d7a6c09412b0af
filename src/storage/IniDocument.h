// One INI file held as its raw bytes plus an index of its sections and keys.
//
// The files come from other programs and from users (skins, language files, colour presets), so the reader
// follows the Windows profile reader's conventions: sections and keys match case-insensitively, the first
// occurrence of a section or key wins, whitespace around names and values is dropped and a value wrapped in
// matching quotes loses them. A change rewrites only the bytes of the one value concerned, so comments, order,
// line endings and the text encoding of everything else survive byte for byte.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

#include <optional>

enum class IniEncoding { Utf8, Utf8Bom, Utf16LeBom };

class IniDocument {
public:
    IniDocument();
    explicit IniDocument(QByteArray bytes);

    // The value of key in section; nullopt when the section or the key is absent. An entry written as
    // "key=" is present with an empty value.
    std::optional<QString> Value(QStringView section, QStringView key) const;

    // Sets one value, adding the key (at the end of its section) or the section (at the end of the file) when
    // missing. Refuses, returning false, what the file could not give back unchanged: names with line breaks,
    // leading or trailing blanks, a section name with ']', a key with '=' or starting like a comment or header,
    // and values with line breaks.
    [[nodiscard]] bool SetValue(QStringView section, QStringView key, const QString& value);

    const QByteArray& Bytes() const { return m_bytes; }

private:
    friend class IniDocumentTestPeer;

    struct Entry {
        QString value;
        qsizetype valueBegin = 0;  // byte offsets of the value text, for rewriting it in place
        qsizetype valueEnd = 0;
    };
    struct Section {
        qsizetype insertAt = 0;  // byte offset just after the section's last entry line (or its header)
        bool lineBroken = true;  // whether the line ending at insertAt has its line break
    };

    void Parse();
    qsizetype UnitSize() const;
    char16_t UnitAt(qsizetype offset) const;
    QString Decode(qsizetype begin, qsizetype end) const;
    QByteArray Encode(QStringView text) const;
    QByteArray LineBreak() const;
    void Splice(qsizetype begin, qsizetype end, const QByteArray& replacement);

    QByteArray m_bytes;
    IniEncoding m_encoding = IniEncoding::Utf8;
    qsizetype m_textBegin = 0;           // first byte after the byte order mark
    QByteArray m_lineBreak;              // the file's own, taken from its first line
    QHash<QString, Section> m_sections;  // by case-folded name
    QHash<QString, Entry> m_entries;     // by case-folded section name, U+0000, case-folded key
};
