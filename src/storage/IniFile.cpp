#include "storage/IniFile.h"

#include <QFile>
#include <QSaveFile>

IniLoad LoadIniDocument(const QString& path, IniDocument& document)
{
    QFile file(path);
    if (!file.exists())
        return IniLoad::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return IniLoad::Failed;
    // Read in pieces, not in one buffer as large as the limit: the files are a few kilobytes and are read
    // often. A file that grew past the limit after it was opened is still caught.
    constexpr qint64 kPiece = 64 * 1024;
    QByteArray bytes;
    for (QByteArray piece = file.read(kPiece); !piece.isEmpty(); piece = file.read(kPiece)) {
        bytes += piece;
        if (bytes.size() > MaxIniFileBytes)
            return IniLoad::Failed;
    }
    if (file.error() != QFileDevice::NoError)
        return IniLoad::Failed;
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
    if (LoadIniDocument(path, document) == IniLoad::Failed)
        return false;
    if (!document.SetValue(section, key, value))
        return false;
    // Unbuffered, so that a failed write (disk full) is seen here: a failure while the buffer is flushed
    // inside commit() is not reported by it, and the short file would replace the good one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(document.Bytes()) != document.Bytes().size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
