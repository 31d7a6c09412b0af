#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tx90 {

// Connects to a listening Unix stream socket without waiting on a full backlog; -1 when nobody answers.
// The descriptor is blocking, close-on-exec, and sends time out after a second, so a stalled peer
// cannot hold a sender forever.
int ConnectUnix(const std::string& path);

// Sends every byte, retrying short writes; false on any error or time-out (the stream is then unusable).
bool SendAll(int fd, std::span<const uint8_t> bytes);

}  // namespace tx90
