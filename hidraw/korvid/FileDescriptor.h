#pragma once

#include <unistd.h>

namespace tx90 {

// An open file that closes itself; shared between the reading thread and writers, so a node is closed
// only after the last write on it has returned.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace tx90
