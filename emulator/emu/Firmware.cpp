/*
 * Runs one command report against the keyboard's memory and builds the sealed reply. RunCommand
 * first catches the boot-loader update request, then marks reports with the wrong id or check sum
 * as malformed. Otherwise Execute dispatches on the command byte to reads into the reply payload
 * or writes from the request payload. Both go through Fits, which bounds each access to its
 * address space and, for per-profile spaces, to one profile's table.
 */
#include "emu/Firmware.h"

#include "emu/DefaultKeyTable.h"

#include <algorithm>
#include <span>

namespace tx90 {

namespace {

constexpr uint8_t kReportId = 4;
constexpr std::size_t kPayloadOffset = 8;
constexpr std::size_t kPayloadSize = 56;
constexpr uint8_t kUpdateCode = 0xEE;

// Sums bytes 3 to 63; even at 61 x 255 = 15555 the total fits in 16 bits, so the cast drops
// nothing.
uint16_t CheckSumOf(const Report& report)
{
    uint32_t sum = 0;
    for (std::size_t i = 3; i < report.size(); ++i)
        sum += report[i];
    return static_cast<uint16_t>(sum);
}

// Recognised by its fixed header alone: bytes 1 and 2 are zero and 0xEE is both command and
// length. RunCommand tests for it before the check sum.
bool IsUpdateRequest(const Report& report)
{
    return report[0] == kReportId && report[1] == 0 && report[2] == 0 && report[3] == kUpdateCode &&
           report[4] == kUpdateCode;
}

struct Access {
    uint8_t command;
    uint8_t length;
    uint16_t address;
};

// Each address space is a flat array, or equal per-profile tables (tableSize != 0) that one access may
// not cross, so a chunk never spills from one profile into the next.
bool Fits(std::size_t spaceSize, std::size_t tableSize, const Access& access)
{
    if (std::size_t{access.address} + access.length > spaceSize)
        return false;
    if (tableSize == 0)
        return true;
    // The address is summed in size_t. With 100-byte tables in a 300-byte space, address 98 with
    // length 4 reaches 102 and crosses into the second table, so it fails; address 250 with length
    // 10 stays inside the third table.
    return access.address / tableSize < spaceSize / tableSize &&
           access.address % tableSize + access.length <= tableSize;
}

uint8_t ReadFrom(std::span<const uint8_t> space, std::size_t tableSize, const Access& access, Report& reply)
{
    if (!Fits(space.size(), tableSize, access))
        return kStatusRefused;
    // Execute has capped the length at 56, so the copy ends by byte 8 + 56 = 64 of the reply.
    std::copy_n(space.begin() + access.address, access.length, reply.begin() + kPayloadOffset);
    return kStatusDone;
}

uint8_t WriteTo(std::span<uint8_t> space, std::size_t tableSize, const Access& access, const Report& request,
                bool& changed)
{
    if (!Fits(space.size(), tableSize, access))
        return kStatusRefused;
    const auto source = request.begin() + kPayloadOffset;
    const auto target = space.begin() + access.address;
    // changed is true only if some byte differs; the copy happens either way.
    changed = !std::equal(source, source + access.length, target);
    std::copy_n(source, access.length, target);
    return kStatusDone;
}

uint8_t Execute(KeyboardMemory& memory, const Report& request, Report& reply, bool& changed)
{
    // The address bytes come least significant first: 0x34 then 0x12 give 0x1234.
    const Access access{request[3], request[4], static_cast<uint16_t>(request[5] | (request[6] << 8))};
    // Checked before the dispatch, so even the commands that do nothing refuse an over-long
    // length.
    if (access.length > kPayloadSize)
        return kStatusRefused;
    switch (access.command) {
    case 1:
    case 2:
    case 11:
    case 12:
    case 13:
    case 14:
        // These commands are acknowledged without touching memory.
        return kStatusDone;
    case 3: {
        const auto block = ConfigBlockOf(memory);
        std::copy(block.begin(), block.end(), reply.begin() + kPayloadOffset);
        return kStatusDone;
    }
    case 4: {
        // Only the active profile is the host's to change; the byte must have been sent.
        const uint8_t profile = request[kPayloadOffset + 10];
        // The profile is payload byte 10, so the length must be at least 11; choosing the current
        // profile again reports no change.
        if (access.length <= 10 || profile >= kProfileCount)
            return kStatusRefused;
        changed = profile != memory.activeProfile;
        memory.activeProfile = profile;
        return kStatusDone;
    }
    case 5:
        return ReadFrom(memory.lighting, 0, access, reply);
    case 6:
        return WriteTo(memory.lighting, 0, access, request, changed);
    case 7:
        // The default key table is constant: it has a read command but no write command.
        return ReadFrom(kDefaultKeyTable, 0, access, reply);
    case 8:
        // Key tables and key colours are per profile, so one access may not run from one profile's
        // table into the next.
        return WriteTo(memory.keyTables, kProfileTableSize, access, request, changed);
    case 9:
        return ReadFrom(memory.macros, 0, access, reply);
    case 10:
        return WriteTo(memory.macros, 0, access, request, changed);
    case 15:
        return ReadFrom(memory.keyTables, kProfileTableSize, access, reply);
    case 16:
        return ReadFrom(memory.keyColours, kProfileTableSize, access, reply);
    case 17:
        return WriteTo(memory.keyColours, kProfileTableSize, access, request, changed);
    default:
        return kStatusRefused;
    }
}

}  // namespace

// Bytes 3 to 6 (command, length and address) echo the request; the check sum bytes stay zero until
// SealReport.
Report ReplyTo(const Report& request, uint8_t status)
{
    Report reply{};
    reply[0] = kReportId;
    std::copy(request.begin() + 3, request.begin() + 7, reply.begin() + 3);
    reply[7] = status;
    return reply;
}

void SealReport(Report& report)
{
    const uint16_t sum = CheckSumOf(report);
    // Bytes 1 and 2 lie outside the summed range, so storing the sum leaves it unchanged.
    report[1] = static_cast<uint8_t>(sum & 0xFF);
    report[2] = static_cast<uint8_t>(sum >> 8);
}

FirmwareResult RunCommand(KeyboardMemory& memory, const Report& request)
{
    FirmwareResult result;
    // An update request gets no reply: result.reply stays all zero and is never sealed.
    if (IsUpdateRequest(request)) {
        result.updateRequest = true;
        return result;
    }
    const uint16_t sent = static_cast<uint16_t>(request[1] | (request[2] << 8));
    if (request[0] != kReportId || sent != CheckSumOf(request)) {
        result.reply = ReplyTo(request, kStatusMalformed);
    } else {
        // The reply starts as done, so Execute's reads land in a reply that already has its
        // header.
        result.reply = ReplyTo(request, kStatusDone);
        const uint8_t status = Execute(memory, request, result.reply, result.changed);
        if (status != kStatusDone)
            result.reply = ReplyTo(request, status);  // a refused read returns no data
    }
    SealReport(result.reply);
    return result;
}

}  // namespace tx90
