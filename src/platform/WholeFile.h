#pragma once

#include <QByteArrayView>
#include <QString>

// Files that must never be left half-written (profile files, the working profile file, the preset and
// settings INI files, the login entry): the bytes go to a temporary file in the target's folder, which
// replaces the target only once every byte is on disk. A failure at any point leaves the previous file as it
// was and no temporary file behind. What is at `path` must be a regular file (or a link to one): a FIFO or
// a device node there is never replaced.
//
// Who may read a file that is made new. A file that is replaced keeps the mode it had, so one the user
// opened to others stays so.
enum class NewFileReaders {
    // The program's own files: profile files hold recorded keystrokes, which may be passwords.
    UserAlone,
    // What the user's umask allows, as for files the desktop's own tools write in the same folder.
    AsUmaskAllows,
};

[[nodiscard]] bool WriteWholeFile(const QString& path, QByteArrayView bytes,
                                  NewFileReaders readers = NewFileReaders::UserAlone);
