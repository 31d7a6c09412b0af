#include "storage/UserFileLock.h"

#include "platform/RuntimeFolder.h"

#include <QDeadlineTimer>
#include <QFile>

#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

UserFileLock::UserFileLock(std::chrono::milliseconds wait)
{
    const RuntimeFolder folder = PrivateRuntimeFolder();
    if (!folder.Usable())
        return;
    const QByteArray name = QFile::encodeName(folder.path + QStringLiteral("/tessel-user-files.lock"));
    // The file stays for good: removing it could let a second holder lock a new file of the same name.
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    // Each holder opens the file anew, so two threads of one process exclude each other as two processes do.
    const QDeadlineTimer deadline(wait);
    constexpr auto kRetry = std::chrono::milliseconds(5);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired()) {
            ::close(fd);
            return;
        }
        std::this_thread::sleep_for(kRetry);
    }
    m_fd = fd;
}

UserFileLock::~UserFileLock()
{
    // Closing the only descriptor of this open file lets go of the lock.
    if (m_fd >= 0)
        ::close(m_fd);
}
