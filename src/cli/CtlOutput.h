#pragma once

#include <QString>

#include <string>

// Output of tesselctl: results on stdout, errors as one line on stderr prefixed with the tool's name, with
// control and format characters shown as \xHH or \uHHHH.
void PrintOut(const QString& text);
void PrintError(const QString& text);
// The same line, followed by what the program's own code showed while the command ran (its message
// boxes, one per line in `shown`, as StderrPrompts writes them), so that the error stays one line.
void PrintError(const QString& text, const std::string& shown);
