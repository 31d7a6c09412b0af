/*
 * Opens a client Unix stream socket that fails fast instead of waiting on a full backlog, and
 * writes whole buffers to it.
 */
#include "wire/UnixSocket.h"

#include "wire/SocketPath.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tx90 {

int ConnectUnix(const std::string& path)
{
    if (!SocketPathFits(path))
        return -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The copy includes the terminating zero; SocketPathFits has already ensured there is room for
    // it.
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);

    // Non-blocking only for the connect, so a full backlog fails instead of waiting.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    // A Unix connect either completes at once or fails (EAGAIN on a full backlog); it never pends.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    const timeval sendTimeout{1, 0};
    // The descriptor is switched back to blocking with a one-second send time-out; any failure
    // closes it and returns -1.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof(sendTimeout)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool SendAll(int fd, std::span<const uint8_t> bytes)
{
    while (!bytes.empty()) {
        // MSG_NOSIGNAL makes a closed peer an EPIPE error rather than a SIGPIPE.
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR)
                continue;
            // A send time-out returns -1 with EAGAIN and ends here as a failure.
            return false;
        }
        // After a short send, the loop continues with the unsent remainder.
        bytes = bytes.subspan(static_cast<std::size_t>(sent));
    }
    return true;
}

}  // namespace tx90
