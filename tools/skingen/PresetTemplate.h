// The per-key colour preset template that seeds each user's colour files.
#pragma once

#include <QDir>
#include <QList>
#include <QString>

// Writes the template described by presetsPath with one entry for every key position in keyIndices.
// Throws std::runtime_error on an unreadable description or a file that cannot be written.
void WritePresetTemplate(const QString& presetsPath, const QList<int>& keyIndices, const QDir& out);
