/*
 * Refuses names that stat shows are not regular files before anything is opened or written.
 * ReadSmallFile builds on OpenRegularFile and adds a size limit, while CheckSmallFile and
 * CheckFileTarget only stat and test access. The small-file refusals are printed through
 * SayRefused, once per path for the process, under one lock shared by all threads.
 */
#include "platform/FileAccess.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileAccess FromErrno(int error)
{
    // ENOTDIR counts as Missing, because a path part that is not a folder means no file can be
    // there.
    switch (error) {
    case ENOENT:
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

// Files are read again and again (every text looked up, every preset shown): one line each is enough.
void SayRefused(const QString& path, const QString& why)
{
    static std::mutex mutex;
    static QSet<QString> said;
    const std::lock_guard lock(mutex);
    // The set is never emptied and is keyed by path only, so a second refusal of the same path
    // prints nothing, even one for another reason.
    if (said.contains(path))
        return;
    said.insert(path);
    const QString program =
        QCoreApplication::instance() ? QCoreApplication::applicationName() : QStringLiteral("tessel");
    std::fprintf(stderr, "%s: '%s' %s; it is not read, and defaults are used\n", qPrintable(program), qPrintable(path),
                 qPrintable(why));
}

QString TooLarge(qint64 maxBytes)
{
    return QStringLiteral("is larger than %1 bytes, far more than a file of its kind holds").arg(maxBytes);
}

constexpr auto kNotRegular = "is not a regular file (a FIFO, folder, socket or device)";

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
    const bool looked = ::fstat(fd, &opened) == 0;
    FileAccess access = FileAccess::Ok;
    // A failed fstat gives Failed, not NotRegular. On any outcome but Ok the descriptor is closed
    // here; on Ok the QFile closes it later through AutoCloseHandle.
    if (looked && !S_ISREG(opened.st_mode))
        access = FileAccess::NotRegular;
    else if (!looked || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        access = FileAccess::Failed;
    if (access != FileAccess::Ok)
        ::close(fd);
    return access;
}

FileAccess CheckFileTarget(const QString& path)
{
    struct stat existing {};
    const bool exists = ::stat(QFile::encodeName(path).constData(), &existing) == 0;
    // Only ENOENT goes on, as a file still to be created; other errors, such as EACCES on a folder
    // on the way, are returned.
    if (!exists && errno != ENOENT)
        return FromErrno(errno);
    if (exists && !S_ISREG(existing.st_mode))
        return FileAccess::NotRegular;
    const QFileInfo target(path);
    // An existing name is followed through links, so the folder tested is the real file's. For a
    // new name, a missing folder makes access fail with ENOENT, which gives Missing.
    const QString folder = exists ? QFileInfo(target.canonicalFilePath()).absolutePath() : target.absolutePath();
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return FromErrno(errno);
    return FileAccess::Ok;
}

SmallFile ReadSmallFile(const QString& path, qint64 maxBytes, QByteArray& bytes)
{
    QFile file;
    switch (OpenRegularFile(path, file)) {
    case FileAccess::Ok:
        break;
    case FileAccess::Missing:
        return SmallFile::Missing;
    case FileAccess::NotRegular:
        SayRefused(path, QString::fromLatin1(kNotRegular));
        return SmallFile::Refused;
    case FileAccess::NameTooLong:
    case FileAccess::Denied:
    case FileAccess::Failed:
        return SmallFile::Failed;
    }
    if (file.size() > maxBytes) {
        SayRefused(path, TooLarge(maxBytes));
        return SmallFile::Refused;
    }
    // In pieces rather than into one buffer as large as the limit: the files are small and read often. A
    // file that grew after the look at its size is still caught.
    constexpr qint64 kPiece = 64 * 1024;
    QByteArray read;
    for (QByteArray piece = file.read(kPiece); !piece.isEmpty(); piece = file.read(kPiece)) {
        read += piece;
        // The check runs after each 64 KiB piece. For example, with maxBytes 100000 and a file
        // that grew to 200000, the total after the second piece is 131072, so the file is refused.
        if (read.size() > maxBytes) {
            SayRefused(path, TooLarge(maxBytes));
            return SmallFile::Refused;
        }
    }
    // An empty read ends the loop both at end of file and on an error; this check tells the two
    // apart.
    if (file.error() != QFileDevice::NoError)
        return SmallFile::Failed;
    bytes = std::move(read);
    return SmallFile::Ok;
}

SmallFile CheckSmallFile(const QString& path, qint64 maxBytes)
{
    struct stat status {};
    // Any stat failure other than ENOENT returns Ok, leaving that error to the reader's own open.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return errno == ENOENT ? SmallFile::Missing : SmallFile::Ok;
    if (!S_ISREG(status.st_mode)) {
        SayRefused(path, QString::fromLatin1(kNotRegular));
        return SmallFile::Refused;
    }
    if (status.st_size > maxBytes) {
        SayRefused(path, TooLarge(maxBytes));
        return SmallFile::Refused;
    }
    return SmallFile::Ok;
}
