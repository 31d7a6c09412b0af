/*
 * Turns the keyboard's memory into one JSON object and back, and stores it as a file. LoadState
 * parses the file and hands the tree to MemoryOf, which checks every field through Field,
 * NumberField, HexOf and ReadProfileTables and throws a StateError naming the bad field; LoadState
 * turns any exception into error text. SaveState goes the other way through JsonOf, which writes
 * the same field names, so a saved file loads back as the same memory. Byte blocks are lower-case
 * hex strings, and per-profile blocks are lists with one hex string per profile.
 */
#include "emu/StateFile.h"

#include "emu/TextCodec.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace tx90 {

namespace {

constexpr int kFormat = 1;

using Json = nlohmann::json;

// Every refusal names the field, so a hand-edited file can be mended.
struct StateError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const Json& Field(const Json& object, const char* name)
{
    const auto it = object.find(name);
    if (it == object.end())
        throw StateError(std::string("missing field \"") + name + "\"");
    return *it;
}

// Only non-negative JSON integers pass, so a negative number or a fraction is refused. The range
// test runs in 64 bits before narrowing, so with max 0xFF a value of 300 is refused rather than
// cut down to 44.
uint32_t NumberField(const Json& object, const char* name, uint32_t max)
{
    const Json& value = Field(object, name);
    if (!value.is_number_unsigned() || value.get<uint64_t>() > max)
        throw StateError(std::string("field \"") + name + "\" is not a number from 0 to " + std::to_string(max));
    return value.get<uint32_t>();
}

// A number, odd-length text, a non-hex digit and a wrong byte count all give the same error, which
// names the field.
std::vector<uint8_t> HexOf(const Json& value, const std::string& name, std::size_t size)
{
    std::optional<std::vector<uint8_t>> bytes;
    if (value.is_string())
        bytes = ParseHex(value.get<std::string>());
    if (!bytes || bytes->size() != size)
        throw StateError("field \"" + name + "\" is not " + std::to_string(size) + " bytes of hex");
    return *bytes;
}

// Splits the flat array into kProfileCount equal tables, each read from one entry of the list; an
// error names the entry, as in key_tables[1].
template <std::size_t N>
void ReadProfileTables(const Json& object, const char* name, std::array<uint8_t, N>& target)
{
    constexpr std::size_t kTable = N / kProfileCount;
    const Json& list = Field(object, name);
    if (!list.is_array() || list.size() != kProfileCount)
        throw StateError(std::string("field \"") + name + "\" is not a list of three tables");
    for (std::size_t p = 0; p < kProfileCount; ++p) {
        const std::vector<uint8_t> table = HexOf(list[p], std::string(name) + "[" + std::to_string(p) + "]", kTable);
        std::copy(table.begin(), table.end(), target.begin() + static_cast<std::ptrdiff_t>(p * kTable));
    }
}

template <std::size_t N>
Json ProfileTablesJson(const std::array<uint8_t, N>& tables)
{
    constexpr std::size_t kTable = N / kProfileCount;
    Json list = Json::array();
    for (std::size_t p = 0; p < kProfileCount; ++p)
        list.push_back(ToHex(std::span(tables).subspan(p * kTable, kTable)));
    return list;
}

// Returns a memory only if every field passes; the first bad field throws, so nothing half filled
// ever leaves this function.
KeyboardMemory MemoryOf(const Json& state)
{
    if (!state.is_object())
        throw StateError("not a JSON object");
    if (NumberField(state, "format", std::numeric_limits<uint32_t>::max()) != kFormat)
        throw StateError("unknown format");
    KeyboardMemory memory;
    memory.traits.firmware = static_cast<uint16_t>(NumberField(state, "firmware", 0xFFFF));
    memory.traits.macroUnits = static_cast<uint8_t>(NumberField(state, "macro_units", 0xFF));
    const Json& modes = Field(state, "modes");
    if (!modes.is_array() || modes.size() > kMaxModes)
        throw StateError("field \"modes\" is not a list of at most 32 mode ids");
    memory.traits.modes.clear();
    for (const Json& mode : modes) {
        if (!mode.is_number_unsigned() || mode.get<uint64_t>() < 1 || mode.get<uint64_t>() > 0xFF)
            throw StateError("field \"modes\" holds something other than a mode id from 1 to 255");
        memory.traits.modes.push_back(mode.get<uint8_t>());
    }
    memory.activeProfile = static_cast<uint8_t>(NumberField(state, "active_profile", kProfileCount - 1));
    const std::vector<uint8_t> lighting = HexOf(Field(state, "lighting"), "lighting", kLightingSpaceSize);
    std::copy(lighting.begin(), lighting.end(), memory.lighting.begin());
    ReadProfileTables(state, "key_tables", memory.keyTables);
    ReadProfileTables(state, "key_colours", memory.keyColours);
    // The buffer's size follows macro_units, read above: with macro_units 2 it must be exactly 2 *
    // kMacroUnitSize bytes, so a file whose two fields disagree is refused.
    memory.macros = HexOf(Field(state, "macro_buffer"), "macro_buffer", kMacroUnitSize * memory.traits.macroUnits);
    return memory;
}

Json JsonOf(const KeyboardMemory& memory)
{
    return Json{
        {"format", kFormat},
        {"firmware", memory.traits.firmware},
        {"macro_units", memory.traits.macroUnits},
        {"modes", memory.traits.modes},
        {"active_profile", memory.activeProfile},
        {"lighting", ToHex(memory.lighting)},
        {"key_tables", ProfileTablesJson(memory.keyTables)},
        {"key_colours", ProfileTablesJson(memory.keyColours)},
        {"macro_buffer", ToHex(memory.macros)},
    };
}

std::string Describe(const std::string& what, int error)
{
    return what + ": " + std::strerror(error);
}

// Loops because write may take only part of the text. An interrupted call is retried, and a
// zero-byte write gets errno EIO so the caller has a cause to report.
bool WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = EIO;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

// A missing file is not an error: memory and error both stay empty, and the caller starts from a
// factory memory.
LoadedState LoadState(const std::string& path)
{
    LoadedState loaded;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        struct stat info {};
        // stat separates a missing file (ENOENT) from one that exists but cannot be opened, or a
        // path failing for another reason; only the missing file is let through.
        if (::stat(path.c_str(), &info) == 0 || errno != ENOENT)
            loaded.error = "cannot read the state file " + path;
        return loaded;
    }
    try {
        loaded.memory = MemoryOf(Json::parse(file));
    } catch (const std::exception& error) {
        loaded.error = "the state file " + path + " is malformed: " + error.what();
    }
    return loaded;
}

std::string SaveState(const std::string& path, const KeyboardMemory& memory)
{
    const std::string text = JsonOf(memory).dump() + "\n";
    // mkstemp replaces the six X characters in place with a unique name. The file sits in the
    // target's directory, so the rename stays on one file system.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return Describe("cannot create a temporary file beside " + path, errno);
    // Only the first failure is kept, so a write error is reported rather than a later close error
    // it caused.
    int error = 0;
    // Write, then rename: a crash or kill of the emulator never leaves half a file. No fsync: the state
    // must outlive the emulator, not the machine, and a sync per command report would make every
    // report cost milliseconds.
    if (!WriteAll(fd, text))
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    // On any failure the temporary file is removed and the old state file is left as it was.
    if (error != 0) {
        ::unlink(temporary.c_str());
        return Describe("cannot save the state file " + path, error);
    }
    return {};
}

}  // namespace tx90
