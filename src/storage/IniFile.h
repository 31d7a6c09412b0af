// Reading and writing single values of INI files on disk: skins, language files, the per-user settings and
// the colour preset files all go through here.
#pragma once

#include "storage/IniDocument.h"

#include <QString>
#include <QStringView>

// Our INI files are a few kilobytes; anything this large is not one of them, and is not read into memory.
inline constexpr qint64 MaxIniFileBytes = 4 * 1024 * 1024;

enum class IniLoad { Loaded, Missing, Failed };

// Missing: no such file. Failed: it exists but cannot be read, or is refused (see ReadSmallFile): not a
// regular file, or too large.
[[nodiscard]] IniLoad LoadIniDocument(const QString& path, IniDocument& document);

// The value, or defaultValue when the file, section or key is missing; an existing empty value is returned
// empty. The result is cut to maxChars UTF-16 units, never in the middle of a surrogate pair.
QString ReadIniString(const QString& path, QStringView section, QStringView key, const QString& defaultValue,
                      qsizetype maxChars);

// Changes one value and keeps the rest of the file byte for byte; creates the file (UTF-8) when missing.
// The new content goes to a temporary file in the same folder that then replaces the old one, so a failure
// leaves the old file whole. Returns false when nothing was written: the folder is missing or not writable,
// an existing file cannot be read, or the names or value cannot be stored (see IniDocument::SetValue).
[[nodiscard]] bool WriteIniString(const QString& path, QStringView section, QStringView key, const QString& value);

// Text cut to at most maxChars UTF-16 units, dropping a high surrogate that would lose its partner.
QString CutText(const QString& text, qsizetype maxChars);
