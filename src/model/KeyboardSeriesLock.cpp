#include "model/KeyboardSeriesLock.h"

#include "platform/RuntimeFolder.h"

#include <QFile>

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace {

// Only in the user's private folder: a lock in a shared one would make every user wait for every other.
// Without that folder the name is empty, which no lock can be made at.
QString LockPath()
{
    const RuntimeFolder folder = PrivateRuntimeFolder();
    return folder.Usable() ? folder.path + QStringLiteral("/tessel-keyboard-series.lock") : QString();
}

thread_local int t_depth = 0;  // how many holders the current thread has nested

// How often another process's lock is looked at while it is waited for.
constexpr std::chrono::milliseconds kRetry{50};

// Tries again every retry; a stop request ends the wait at once.
bool TryLockUntil(QLockFile& file, std::chrono::milliseconds wait, const std::stop_token& stop)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::mutex mutex;
    std::condition_variable_any stopped;
    std::unique_lock lock(mutex);
    for (;;) {
        if (file.tryLock(0))
            return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return false;
        if (stopped.wait_until(lock, stop, std::min(deadline, now + kRetry), [&stop] { return stop.stop_requested(); }))
            return false;
    }
}

}  // namespace

KeyboardSeriesLock::KeyboardSeriesLock(std::chrono::milliseconds wait, std::stop_token stop)
{
    if (t_depth == 0) {
        m_file = std::make_unique<QLockFile>(LockPath());
        // A long series is not a stale one: only a lock whose process is gone may be taken over.
        m_file->setStaleLockTime(0);
        m_held = TryLockUntil(*m_file, wait, stop);
        // Made with the umask's permissions, it would show this process's id and host to other users.
        if (m_held)
            QFile::setPermissions(m_file->fileName(), QFile::ReadOwner | QFile::WriteOwner);
    } else {
        m_held = true;
    }
    if (m_held)
        ++t_depth;
}

QString KeyboardSeriesLock::FileName()
{
    return LockPath();
}

KeyboardSeriesLock::~KeyboardSeriesLock()
{
    if (!m_held)
        return;
    --t_depth;
    if (m_file)
        m_file->unlock();
}
