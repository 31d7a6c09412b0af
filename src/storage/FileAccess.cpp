/*
 * Looks at a named path with stat before using it and turns errno into FileAccess results.
 * OpenRegularFile opens the path read-only into the caller's QFile, but only when it is a regular
 * file. CheckFileTarget tells whether a whole file may be written there. Both follow symbolic
 * links, since stat does.
 */
#include "storage/FileAccess.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileAccess FromErrno(int error)
{
    switch (error) {
    case ENOENT:
    // ENOTDIR counts as missing: when a component of the path is a file, the named file cannot
    // exist.
    case ENOTDIR:
        return FileAccess::Missing;
    case ENAMETOOLONG:
        return FileAccess::NameTooLong;
    case EACCES:
    case EPERM:
    case EROFS:
        return FileAccess::Denied;
    default:
        return FileAccess::Failed;
    }
}

}  // namespace

FileAccess OpenRegularFile(const QString& path, QFile& file)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat named {};
    if (::stat(name.constData(), &named) != 0)
        return FromErrno(errno);
    if (!S_ISREG(named.st_mode))
        return FileAccess::NotRegular;
    // Non-blocking in case the name was swapped for a FIFO since the look above; what was opened is looked
    // at again.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return FromErrno(errno);
    struct stat opened {};
    FileAccess access = FileAccess::Ok;
    if (::fstat(fd, &opened) != 0)
        access = FileAccess::Failed;
    else if (!S_ISREG(opened.st_mode))
        access = FileAccess::NotRegular;
    else if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        access = FileAccess::Failed;
    // On success the QFile owns the descriptor and closes it. On every failure the descriptor is
    // closed here.
    if (access != FileAccess::Ok)
        ::close(fd);
    return access;
}

FileAccess CheckFileTarget(const QString& path)
{
    struct stat existing {};
    const bool exists = ::stat(QFile::encodeName(path).constData(), &existing) == 0;
    if (!exists && errno != ENOENT)
        return FromErrno(errno);
    if (exists && !S_ISREG(existing.st_mode))
        return FileAccess::NotRegular;
    const QFileInfo target(path);
    // For an existing name the canonical path is used, so a symbolic link has the folder of its
    // target checked.
    const QString folder = exists ? QFileInfo(target.canonicalFilePath()).absolutePath() : target.absolutePath();
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return FromErrno(errno);
    return FileAccess::Ok;
}
