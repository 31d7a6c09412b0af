#pragma once

#include <string>

namespace tx90 {

// Where the emulated keyboard listens: $TX90_EMU_SOCKET, else $XDG_RUNTIME_DIR/tx90-emu.sock, else
// /tmp/tx90-emu-<uid>.sock. Empty variables count as unset.
std::string DefaultSocketPath();

// Whether the path fits a Unix socket address (with its terminating zero).
bool SocketPathFits(const std::string& path);

}  // namespace tx90
