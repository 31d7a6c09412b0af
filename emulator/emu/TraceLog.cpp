/*
 * Appends timestamped JSON lines to an optional file; when no file is open, Write returns at once.
 */
#include "emu/TraceLog.h"

#include "emu/TextCodec.h"

#include <fcntl.h>
#include <unistd.h>

namespace tx90 {

TraceLog::~TraceLog()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool TraceLog::Open(const std::string& path)
{
    if (path.empty())
        return true;
    m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    return m_fd >= 0;
}

void TraceLog::Write(std::string_view kind, std::span<const uint8_t> bytes)
{
    if (m_fd < 0)
        return;
    using std::chrono::microseconds;
    // Counts microseconds since this TraceLog was constructed on the monotonic clock, so changing
    // the wall-clock time cannot reorder the lines.
    const auto elapsed = std::chrono::duration_cast<microseconds>(std::chrono::steady_clock::now() - m_start);
    std::string line = "{\"t_us\": " + std::to_string(elapsed.count()) + ", \"kind\": \"";
    line += kind;
    line += "\", \"hex\": \"" + ToHex(bytes) + "\"}\n";
    // A failed trace write must not stop the keyboard; the line is lost.
    [[maybe_unused]] const ssize_t written = ::write(m_fd, line.data(), line.size());
}

}  // namespace tx90
