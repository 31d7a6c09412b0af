#pragma once

#include <QChar>
#include <QString>

#include <optional>

// Numbers and hex colours that people type (tesselctl's command line, the keyboard document) are ASCII: Qt
// counts the digits of other scripts (Arabic-Indic, full-width) as digits, but reads them as nothing, which
// made them zeros that got written.

bool IsAsciiDigit(QChar c);
bool IsAsciiHexDigit(QChar c);

// A word of one to three ASCII digits (no sign, no blanks) whose value lies in [lowest, highest].
std::optional<int> AsciiNumber(const QString& text, int lowest, int highest);
