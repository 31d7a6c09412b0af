#pragma once

#include <QString>

class QFile;

// A file name from outside (the command line, a file dialog) may stand for anything the file system holds:
// a FIFO, whose opening for reading waits for a writer that may never come, or a device node, which may
// act on being opened and which a whole-file write would replace by a plain file. Such names are refused
// before anything is opened or written; a symbolic link counts as what it points to.
enum class FileAccess {
    Ok,
    Missing,      // no such file, or a folder on the way is missing
    NameTooLong,  // the name, or the whole path, is longer than the file system allows
    NotRegular,   // a folder, FIFO, socket or device node
    Denied,       // permissions, or a read-only file system
    Failed,       // any other reason the system gives
};

// Opens `path` for reading into `file` (a QFile without a name) when it is a regular file.
[[nodiscard]] FileAccess OpenRegularFile(const QString& path, QFile& file);

// Whether a whole file may be written at `path`, creating nothing: what is there already must be a regular
// file, and its folder must exist and take new files, since the content is written beside it first.
// Missing: the folder is missing.
[[nodiscard]] FileAccess CheckFileTarget(const QString& path);
