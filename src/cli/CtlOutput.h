#pragma once

#include <QString>

// Output of tesselctl: results on stdout, errors as one line on stderr prefixed with the tool's name.
void PrintOut(const QString& text);
void PrintError(const QString& text);
