// The small pictures of the lighting panel (switch, direction pairs, swatches, tools, busy frames,
// slider faces), described one file per entry in data/skin/bitmaps.json.
#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

// Throws std::runtime_error on an unreadable description or a file that cannot be written. A line for each
// text that does not read on its picture is added to `faults`.
void WritePanelBitmaps(const QString& descriptionPath, const QDir& out, QStringList& faults);
