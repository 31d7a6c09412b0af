#pragma once

#include <QByteArray>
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

// The program's own files read whole (INI files, the colour template, the settings stores) are the same
// danger under a name the program chose, and a file of gigabytes in place of one of a few kilobytes would
// stall the start and fill the memory. Such a file is refused before any of it is read; the refusal is said
// once per file and run, in one line on stderr, and the caller goes on with its defaults, leaving the file
// as it is.
enum class SmallFile {
    Ok,
    Missing,  // no such file
    Refused,  // not a regular file, or larger than allowed
    Failed,   // it cannot be opened or read
};

// The whole content of a regular file of at most maxBytes.
[[nodiscard]] SmallFile ReadSmallFile(const QString& path, qint64 maxBytes, QByteArray& bytes);

// The same checks, for a file another reader opens: Missing, Refused or Ok (which includes a file that may
// then fail to open for other reasons).
[[nodiscard]] SmallFile CheckSmallFile(const QString& path, qint64 maxBytes);
