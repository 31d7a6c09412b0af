/*
 * Chooses the emulator's socket path from two environment variables with a per-user file under
 * /tmp as the fallback, and checks that a path fits a Unix socket address.
 */
#include "wire/SocketPath.h"

#include <cstdlib>
#include <sys/un.h>
#include <unistd.h>

namespace tx90 {

namespace {

const char* NonEmptyVariable(const char* name)
{
    const char* value = std::getenv(name);
    // An empty value is treated the same as an unset variable.
    return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

std::string DefaultSocketPath()
{
    if (const char* path = NonEmptyVariable("TX90_EMU_SOCKET"))
        return path;
    if (const char* runtime = NonEmptyVariable("XDG_RUNTIME_DIR"))
        return std::string(runtime) + "/tx90-emu.sock";
    return "/tmp/tx90-emu-" + std::to_string(::getuid()) + ".sock";
}

bool SocketPathFits(const std::string& path)
{
    // Strictly less, leaving room for the zero: with Linux's 108-byte sun_path, at most 107
    // characters fit.
    return !path.empty() && path.size() < sizeof(sockaddr_un::sun_path);
}

}  // namespace tx90
