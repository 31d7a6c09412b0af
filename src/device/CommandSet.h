#pragma once

#include <cstdint>
#include <functional>
#include <span>

// The keyboard's command set. Each function builds its report, runs it through the process's
// DeviceLink and returns one of the codes below. None of them sends begin or end itself: every series of
// writes goes through SendSeries, which brackets it and keeps the one rule for a report that fails.
//
// A series stops at its first report the keyboard does not take, and end closes it all the same; the
// series' result is that first failure. A report fails only after its three attempts, so the link or the
// keyboard has given up: every further report would cost the attempts again (seconds with no keyboard)
// without turning the result into a success, and later data would land beside an earlier part that was
// not written (key tables naming macros by their position in a buffer that was not written whole). A
// failure is never reported as done, and every series writes whole values rather than changes, so
// running the command again sends the series from its start and repairs whatever the keyboard holds.
enum CommandResult : int {
    kCommandOk = 1,
    kCommandNoKeyboard = 0,          // no keyboard present (or no link), or the wait failed
    kCommandRefused = -1,            // the library refused the report
    kCommandNoReply = -2,            // no matching reply in three attempts
    kCommandStatusError = -102,      // the keyboard answered with status 0xFF
    kCommandStatusBadReport = -103,  // the keyboard answered with status 0xFE
    kCommandBadProfile = -201,       // profile outside 0-2; nothing sent
};

enum CommandCode : uint8_t {
    kCmdBegin = 1,
    kCmdEnd = 2,
    kCmdReadConfigBlock = 3,
    kCmdWriteConfigBlock = 4,
    kCmdReadAt = 5,
    kCmdWriteAt = 6,
    kCmdReadDefaultKeyTable = 7,
    kCmdWriteKeyTable = 8,
    kCmdReadMacroBuffer = 9,
    kCmdWriteMacroBuffer = 10,
    kCmd11 = 11,
    kCmd12 = 12,
    kCmdTest = 13,
    kCmd14 = 14,
    kCmdReadKeyTable = 15,
    kCmdReadKeyColours = 16,
    kCmdWriteKeyColours = 17,
    kCmdUpdateRequest = 0xEE,
};

inline constexpr std::size_t kConfigBlockSize = 44;
inline constexpr std::size_t kKeyTableSize = 512;
inline constexpr std::size_t kChunkSize = 56;

// How many reports a block of `bytes` takes in 56-byte chunks.
[[nodiscard]] constexpr int ChunkCount(std::size_t bytes)
{
    return static_cast<int>((bytes + kChunkSize - 1) / kChunkSize);
}

// Told after each chunk's report of a transfer, whatever its result.
using ChunkSent = std::function<void()>;

[[nodiscard]] int SendBegin();
[[nodiscard]] int SendEnd();  // waits 10 ms first, so the keyboard has taken the series in
[[nodiscard]] int SendCommand11();
[[nodiscard]] int SendCommand12();  // waits 10 ms first
[[nodiscard]] int SendTest();
[[nodiscard]] int SendCommand14();

[[nodiscard]] int ReadConfigBlock(std::span<uint8_t, kConfigBlockSize> destination);
[[nodiscard]] int WriteConfigBlock(std::span<const uint8_t, kConfigBlockSize> source);

// Reads `length` bytes at a lighting address; all 56 payload bytes of the reply are copied.
[[nodiscard]] int ReadAt(std::span<uint8_t, kChunkSize> destination, int length, int address);
// Writes data (at most 56 bytes) at a lighting address.
[[nodiscard]] int WriteAt(std::span<const uint8_t> data, int address);

// Per-key colours of `profile` from `keyIndex` on (3 bytes a key); all 56 payload bytes are copied.
[[nodiscard]] int ReadKeyColours(std::span<uint8_t, kChunkSize> destination, int length, int keyIndex, int profile);
// Writes data (at most 56 bytes) at `keyIndex` of `profile`'s colour table.
[[nodiscard]] int WriteKeyColours(std::span<const uint8_t> data, int keyIndex, int profile);

[[nodiscard]] int ReadDefaultKeyTable(std::span<uint8_t, kKeyTableSize> destination);
[[nodiscard]] int ReadKeyTable(std::span<uint8_t, kKeyTableSize> destination, int profile);
[[nodiscard]] int WriteKeyTable(std::span<const uint8_t, kKeyTableSize> source, int profile,
                                const ChunkSent& sent = {});

// The macro buffer from offset 0, as many bytes as the span holds; an empty span sends nothing.
[[nodiscard]] int ReadMacroBuffer(std::span<uint8_t> destination);
[[nodiscard]] int WriteMacroBuffer(std::span<const uint8_t> source, const ChunkSent& sent = {});

// One step of a series (a report, or a transfer of chunks) by its number; returns the step's code.
using SeriesStep = std::function<int(int step)>;

// Begin, steps 0 .. steps - 1 until one is not taken, end: the rule above. `bracketSent` is told after
// begin and after end, whatever their results. kCommandOk, or the first failure's code (begin's, a
// step's or end's).
[[nodiscard]] int SendSeries(int steps, const SeriesStep& step, const ChunkSent& bracketSent = {});

// Puts the keyboard into its boot mode. Sent without waiting; returns the library's result.
[[nodiscard]] int SendUpdateRequest();
