/*
 * Finds the folder that holds this user's locks and sockets and checks it before use. It uses
 * $XDG_RUNTIME_DIR when that is set, or else a per-uid folder under the temporary folder, made
 * with mode 0700 if it is absent. Either folder then passes through the same lstat checks. A link,
 * a non-folder, another owner or any mode but exactly 0700 gives an empty path and a one-line
 * problem.
 */
#include "platform/RuntimeFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kPrivateMode = 0700;

RuntimeFolder Refused(const QString& folder, const QString& why)
{
    // The empty path goes with a non-empty problem, and the problem is what makes Usable() return
    // false.
    return {QString(), QStringLiteral("the runtime folder '%1' %2; locks and the instance socket need a folder of "
                                      "mode 0700 owned by you (set XDG_RUNTIME_DIR to one)")
                           .arg(folder, why)};
}

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace

RuntimeFolder PrivateRuntimeFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // An empty variable counts as unset, so the fallback is used.
    const bool ownFallback = fromEnvironment.isEmpty();
    // Cleaned of a trailing "/", which would have the checks below look through a link.
    const QString folder = QDir::cleanPath(ownFallback ? QDir::tempPath() + QStringLiteral("/tessel-runtime-") +
                                                             QString::number(::geteuid())
                                                       : fromEnvironment);
    if (!QDir::isAbsolutePath(folder))
        return Refused(folder, QStringLiteral("is not an absolute path"));
    const QByteArray name = QFile::encodeName(folder);
    if (ownFallback) {
        // When a folder of that name already exists, mkdir fails with EEXIST, and that folder is
        // only checked, never given a new mode.
        if (::mkdir(name.constData(), kPrivateMode) == 0) {
            // The umask may have taken bits away; the folder is new and empty, so it is safe to set them.
            if (::chmod(name.constData(), kPrivateMode) != 0)
                return Refused(folder, SystemReason(errno));
        } else if (errno != EEXIST) {
            return Refused(folder, QStringLiteral("cannot be made (%1)").arg(SystemReason(errno)));
        }
    }
    struct stat status {};
    // lstat rather than stat, so a link at the name is seen as a link and not as the folder it
    // points to.
    if (::lstat(name.constData(), &status) != 0)
        return Refused(folder, QStringLiteral("cannot be used (%1)").arg(SystemReason(errno)));
    if (S_ISLNK(status.st_mode))
        return Refused(folder, QStringLiteral("is a symbolic link"));
    if (!S_ISDIR(status.st_mode))
        return Refused(folder, QStringLiteral("is not a folder"));
    if (status.st_uid != ::geteuid())
        return Refused(folder, QStringLiteral("belongs to another user (uid %1)").arg(status.st_uid));
    // The mask keeps the setuid, setgid and sticky bits as well, so 01700 is refused too. A mode
    // of 0755 prints as "755" in base 8 and is padded to "0755".
    if ((status.st_mode & 07777) != kPrivateMode)
        return Refused(folder, QStringLiteral("has mode %1, not 0700")
                                   .arg(QString::number(status.st_mode & 07777, 8).rightJustified(4, u'0')));
    return {folder, QString()};
}
