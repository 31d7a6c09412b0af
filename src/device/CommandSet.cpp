/*
 * Implements the keyboard command set over the process's current DeviceLink. Each public function
 * builds a CommandReport and hands it to Run, which seals it, exchanges it with the keyboard and
 * turns the reply's status into a CommandResult code. Blocks larger than one payload go through
 * ReadChunks and WriteChunks, which address each 56-byte chunk by its offset from a base address.
 * Per-profile tables start at profile × 512, and profiles outside 0-2 are refused before anything
 * is sent. SendSeries brackets its steps between begin and end, and both end and command 12 wait
 * 10 ms before they are sent.
 */
#include "device/CommandSet.h"

#include "device/CommandReport.h"
#include "device/DeviceLink.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

constexpr auto kSettlePause = std::chrono::milliseconds(10);

bool ValidProfile(int profile)
{
    // Any other profile number makes the caller return kCommandBadProfile without sending a
    // report.
    return profile >= 0 && profile <= 2;
}

uint8_t LengthByte(int length)
{
    // The report's length field is one byte, so lengths above 255 become 255 and negative ones 0.
    return static_cast<uint8_t>(std::clamp(length, 0, 255));
}

// Runs one report and maps the outcome; the reply's payload goes to `payload` when given.
int Run(CommandReport request, std::span<uint8_t> payload = {})
{
    DeviceLink* link = DeviceLink::Current();
    // With no link, nothing is sealed or sent.
    if (link == nullptr)
        return kCommandNoKeyboard;
    request.Seal();
    CommandReport reply;
    int received = 0;
    const int result = link->Transact(request.Bytes(), reply.Bytes(), received);
    // A transfer failure's code is returned as is, and the caller's payload span is left
    // untouched.
    if (result != kTransactOk)
        return result;
    // The payload is copied before the status is checked, so an error reply's bytes still reach
    // the caller; at most 56 bytes are copied, and none for an empty span.
    std::copy_n(reply.Payload().begin(), std::min(payload.size(), CommandReport::kPayloadSize), payload.begin());
    // Any status other than 0xFF and 0xFE counts as success.
    switch (reply.Status()) {
    case CommandReport::kStatusError:
        return kCommandStatusError;
    case CommandReport::kStatusBadReport:
        return kCommandStatusBadReport;
    default:
        return kCommandOk;
    }
}

int RunWrite(uint8_t command, std::span<const uint8_t> data, int address)
{
    // The length byte is the data's full size clamped to 255, while the payload holds only its
    // first 56 bytes; the callers here pass at most one chunk.
    CommandReport request(command, LengthByte(static_cast<int>(data.size())), static_cast<uint16_t>(address));
    request.SetPayload(data);
    return Run(request);
}

int RunBare(uint8_t command)
{
    return Run(CommandReport(command, 0, 0));
}

// A block larger than one payload, in 56-byte chunks of increasing offset. The first failing chunk ends
// the transfer with its code; what was moved stays moved.
int ReadChunks(uint8_t command, int baseAddress, std::span<uint8_t> destination)
{
    // E.g. a 512-byte key table takes ChunkCount(512) = 10 reports: nine of 56 bytes at offsets 0
    // to 448 and a last one of 8 bytes at offset 504.
    for (std::size_t offset = 0; offset < destination.size(); offset += kChunkSize) {
        const std::size_t length = std::min(kChunkSize, destination.size() - offset);
        // Each chunk is read into a fresh 56-byte payload and only its first length bytes are
        // copied, so a short last chunk stays inside destination.
        std::array<uint8_t, kChunkSize> payload{};
        const int result = Run(CommandReport(command, static_cast<uint8_t>(length),
                                             static_cast<uint16_t>(baseAddress + static_cast<int>(offset))),
                               payload);
        if (result != kCommandOk)
            return result;
        std::copy_n(payload.begin(), length, destination.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    return kCommandOk;
}

int WriteChunks(uint8_t command, int baseAddress, std::span<const uint8_t> source, const ChunkSent& sent)
{
    for (std::size_t offset = 0; offset < source.size(); offset += kChunkSize) {
        const std::size_t length = std::min(kChunkSize, source.size() - offset);
        const int result = RunWrite(command, source.subspan(offset, length), baseAddress + static_cast<int>(offset));
        // sent is called before the result is checked, so progress also counts the chunk that
        // failed.
        if (sent)
            sent();
        if (result != kCommandOk)
            return result;
    }
    return kCommandOk;
}

}  // namespace

int SendBegin()
{
    return RunBare(kCmdBegin);
}

int SendEnd()
{
    // The pause comes before end is sent, so every call to SendEnd, including the one inside
    // SendSeries, takes at least 10 ms.
    std::this_thread::sleep_for(kSettlePause);
    return RunBare(kCmdEnd);
}

int SendSeries(int steps, const SeriesStep& step, const ChunkSent& bracketSent)
{
    int result = SendBegin();
    if (bracketSent)
        bracketSent();
    // The loop stops at the first step that does not return kCommandOk, and a failed begin runs no
    // step at all; end is sent either way.
    for (int i = 0; result == kCommandOk && i < steps; ++i)
        result = step(i);
    const int ended = SendEnd();
    if (bracketSent)
        bracketSent();
    // A failure of begin or of a step takes precedence over end's result; end's code is returned
    // only when everything before it succeeded.
    return result != kCommandOk ? result : ended;
}

int SendCommand11()
{
    return RunBare(kCmd11);
}

int SendCommand12()
{
    std::this_thread::sleep_for(kSettlePause);
    return RunBare(kCmd12);
}

int SendTest()
{
    return RunBare(kCmdTest);
}

int SendCommand14()
{
    return RunBare(kCmd14);
}

int ReadConfigBlock(std::span<uint8_t, kConfigBlockSize> destination)
{
    std::array<uint8_t, kChunkSize> payload{};
    // The whole 44-byte block fits in one payload, so a single report reads it, and destination is
    // left untouched on failure.
    const int result = Run(CommandReport(kCmdReadConfigBlock, kConfigBlockSize, 0), payload);
    if (result == kCommandOk)
        std::copy_n(payload.begin(), kConfigBlockSize, destination.begin());
    return result;
}

int WriteConfigBlock(std::span<const uint8_t, kConfigBlockSize> source)
{
    return RunWrite(kCmdWriteConfigBlock, source, 0);
}

int ReadAt(std::span<uint8_t, kChunkSize> destination, int length, int address)
{
    std::array<uint8_t, kChunkSize> payload{};
    const int result = Run(CommandReport(kCmdReadAt, LengthByte(length), static_cast<uint16_t>(address)), payload);
    if (result == kCommandOk)
        std::copy(payload.begin(), payload.end(), destination.begin());
    return result;
}

int WriteAt(std::span<const uint8_t> data, int address)
{
    return RunWrite(kCmdWriteAt, data.first(std::min(data.size(), kChunkSize)), address);
}

int ReadKeyColours(std::span<uint8_t, kChunkSize> destination, int length, int keyIndex, int profile)
{
    if (!ValidProfile(profile))
        return kCommandBadProfile;
    std::array<uint8_t, kChunkSize> payload{};
    // Key colours take 3 bytes per key inside a 512-byte region per profile: key 10 of profile 2
    // is at 2 × 512 + 30 = 1054.
    const int address = profile * static_cast<int>(kKeyTableSize) + keyIndex * 3;
    const int result =
        Run(CommandReport(kCmdReadKeyColours, LengthByte(length), static_cast<uint16_t>(address)), payload);
    if (result == kCommandOk)
        std::copy(payload.begin(), payload.end(), destination.begin());
    return result;
}

int WriteKeyColours(std::span<const uint8_t> data, int keyIndex, int profile)
{
    if (!ValidProfile(profile))
        return kCommandBadProfile;
    const int address = profile * static_cast<int>(kKeyTableSize) + keyIndex * 3;
    return RunWrite(kCmdWriteKeyColours, data.first(std::min(data.size(), kChunkSize)), address);
}

int ReadDefaultKeyTable(std::span<uint8_t, kKeyTableSize> destination)
{
    return ReadChunks(kCmdReadDefaultKeyTable, 0, destination);
}

int ReadKeyTable(std::span<uint8_t, kKeyTableSize> destination, int profile)
{
    if (!ValidProfile(profile))
        return kCommandBadProfile;
    // Each profile's key table starts at profile × 512, e.g. profile 1 at 512, and its chunks
    // count up from there.
    return ReadChunks(kCmdReadKeyTable, profile * static_cast<int>(kKeyTableSize), destination);
}

int WriteKeyTable(std::span<const uint8_t, kKeyTableSize> source, int profile, const ChunkSent& sent)
{
    if (!ValidProfile(profile))
        return kCommandBadProfile;
    return WriteChunks(kCmdWriteKeyTable, profile * static_cast<int>(kKeyTableSize), source, sent);
}

int ReadMacroBuffer(std::span<uint8_t> destination)
{
    return ReadChunks(kCmdReadMacroBuffer, 0, destination);
}

int WriteMacroBuffer(std::span<const uint8_t> source, const ChunkSent& sent)
{
    return WriteChunks(kCmdWriteMacroBuffer, 0, source, sent);
}

int SendUpdateRequest()
{
    DeviceLink* link = DeviceLink::Current();
    // With no link this returns 0, the same value as kCommandNoKeyboard; otherwise it returns
    // PostReport's own result.
    if (link == nullptr)
        return 0;
    // The one report without a check sum: bytes 3 and 4 both 0xEE, everything else zero.
    CommandReport request(kCmdUpdateRequest, kCmdUpdateRequest, 0);
    return link->PostReport(request.Bytes());
}
