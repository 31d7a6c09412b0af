#pragma once

#include <chrono>

// Held around every read-change-write of a per-user file that more than one program changes (the colour
// preset files): the window and tesselctl, or two tesselctl runs, changing the same file at once would
// otherwise each write back what they read, and the one to write last would drop the other's change.
//
// One lock for all of the user's files, in the private runtime folder, across processes and threads alike;
// the system lets go of it when its holder dies. It is held for the file work alone, never while waiting
// for the keyboard, and a thread never takes it twice.
class UserFileLock {
public:
    static constexpr std::chrono::milliseconds kWait{10000};

    explicit UserFileLock(std::chrono::milliseconds wait = kWait);
    ~UserFileLock();
    UserFileLock(const UserFileLock&) = delete;
    UserFileLock& operator=(const UserFileLock&) = delete;

    // False when the wait ran out or there is no private runtime folder: the change must not be written.
    [[nodiscard]] bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};
