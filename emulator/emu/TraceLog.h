#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tx90 {

// One JSON line per report, reply, event, status write and plug change:
//   {"t_us": N, "kind": "out"|"in"|"event"|"status"|"plug", "hex": "..."}
// t_us counts from the emulator's start. The file is opened for appending and each line goes out in one
// write, so a reader may truncate it while the emulator runs.
class TraceLog {
public:
    TraceLog() = default;
    ~TraceLog();
    TraceLog(const TraceLog&) = delete;
    TraceLog& operator=(const TraceLog&) = delete;

    // Empty path: no trace. False when the file cannot be opened.
    bool Open(const std::string& path);
    void Write(std::string_view kind, std::span<const uint8_t> bytes);

private:
    int m_fd = -1;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

}  // namespace tx90
