#pragma once

#include <QByteArrayView>
#include <QString>

// Files the program must never leave half-written (profile files, the working profile file, the preset and
// settings INI files): the bytes go to a temporary file in the target's folder, which replaces the target
// only once every byte is on disk. A failure at any point leaves the previous file as it was and no
// temporary file behind. What is at `path` must be a regular file (or a link to one): a FIFO or a device
// node there is never replaced.
//
// A new file is made readable by the user alone: profile files hold recorded keystrokes, which may be
// passwords. A file that is replaced keeps the mode it had, so one the user opened to others stays so.
[[nodiscard]] bool WriteWholeFile(const QString& path, QByteArrayView bytes);
