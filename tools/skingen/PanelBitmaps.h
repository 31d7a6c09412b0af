// The small pictures of the lighting panel (switch, direction pairs, swatches, tools, busy frames,
// slider faces), described one file per entry in data/skin/bitmaps.json.
#pragma once

#include <QDir>
#include <QString>

// Throws std::runtime_error on an unreadable description or a file that cannot be written.
void WritePanelBitmaps(const QString& descriptionPath, const QDir& out);
