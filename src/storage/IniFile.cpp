/*
 * Loads an INI file's bytes into an IniDocument, within a size limit. Single-value reads and
 * writes are built on that document, and a write saves the whole changed document back.
 */
#include "storage/IniFile.h"

#include "platform/FileAccess.h"
#include "platform/WholeFile.h"

IniLoad LoadIniDocument(const QString& path, IniDocument& document)
{
    QByteArray bytes;
    switch (ReadSmallFile(path, MaxIniFileBytes, bytes)) {
    case SmallFile::Ok:
        break;
    case SmallFile::Missing:
        return IniLoad::Missing;
    case SmallFile::Refused:
    case SmallFile::Failed:
        return IniLoad::Failed;
    }
    // The document is replaced only when the bytes were read; on Missing or Failed the caller's
    // object is left as it was.
    document = IniDocument(std::move(bytes));
    return IniLoad::Loaded;
}

QString CutText(const QString& text, qsizetype maxChars)
{
    if (maxChars <= 0)
        return {};
    if (text.size() <= maxChars)
        return text;
    qsizetype length = maxChars;
    // e.g. with maxChars 3 and a high surrogate at index 2, two units are kept rather than half a
    // pair.
    if (text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

QString ReadIniString(const QString& path, QStringView section, QStringView key, const QString& defaultValue,
                      qsizetype maxChars)
{
    IniDocument document;
    std::optional<QString> value;
    if (LoadIniDocument(path, document) == IniLoad::Loaded)
        value = document.Value(section, key);
    return CutText(value.value_or(defaultValue), maxChars);
}

bool WriteIniString(const QString& path, QStringView section, QStringView key, const QString& value)
{
    IniDocument document;
    // On Missing the write goes on with the empty document, so the new file holds just the section
    // and the key.
    if (LoadIniDocument(path, document) == IniLoad::Failed)
        return false;
    if (!document.SetValue(section, key, value))
        return false;
    return WriteWholeFile(path, document.Bytes());
}
