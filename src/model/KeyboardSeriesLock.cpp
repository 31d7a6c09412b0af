#include "model/KeyboardSeriesLock.h"

#include "platform/RuntimeFolder.h"

#include <QFile>

namespace {

// Only in the user's private folder: a lock in a shared one would make every user wait for every other.
// Without that folder the name is empty, which no lock can be made at.
QString LockPath()
{
    const RuntimeFolder folder = PrivateRuntimeFolder();
    return folder.Usable() ? folder.path + QStringLiteral("/tessel-keyboard-series.lock") : QString();
}

thread_local int t_depth = 0;  // how many holders the current thread has nested

}  // namespace

KeyboardSeriesLock::KeyboardSeriesLock(std::chrono::milliseconds wait)
{
    if (t_depth == 0) {
        m_file = std::make_unique<QLockFile>(LockPath());
        // A long series is not a stale one: only a lock whose process is gone may be taken over.
        m_file->setStaleLockTime(0);
        m_held = m_file->tryLock(static_cast<int>(wait.count()));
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
