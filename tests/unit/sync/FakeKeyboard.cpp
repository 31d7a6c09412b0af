/*
 * Emulates the keyboard's memory behind FakeKorvid. The constructor fills the memory, registers
 * Answer as the responder and starts the DeviceLink; from then on, each report goes through Answer
 * under the mutex, which reads or writes the block that its command and address select. In a
 * report, byte 3 is the command, byte 4 the length, bytes 5 and 6 a little-endian address, and
 * data starts at byte 8. A reply whose byte 7 is 0xFF reports failure. Tests change memory and
 * failures through the locked setters and inspect the reports sent since MarkReports.
 */
#include "FakeKeyboard.h"

#include "device/CommandSet.h"
#include "model/DefaultKeyTable.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

constexpr std::size_t kPayload = 8;

// The bytes of `table` a report addresses, or an empty span when they do not all lie inside it.
std::span<uint8_t> Addressed(std::span<uint8_t> table, int address, int length)
{
    // Address and length are added as size_t so the sum cannot overflow int. With a 512-byte
    // table, address 500 and length 20 give 520 > 512, so the result is empty.
    if (address < 0 || length < 0 ||
        static_cast<std::size_t>(address) + static_cast<std::size_t>(length) > table.size())
        return {};
    return table.subspan(static_cast<std::size_t>(address), static_cast<std::size_t>(length));
}

}  // namespace

FakeKeyboard::FakeKeyboard(int activeProfile, int macroUnits) : m_link(m_fake.Api(), {1000ms, 10ms})
{
    m_memory.config[8] = 0x05;
    m_memory.config[9] = 0x01;
    m_memory.config[10] = static_cast<uint8_t>(activeProfile);
    m_memory.config[11] = static_cast<uint8_t>(macroUnits);
    m_memory.defaults = BuiltInDefaultKeyTable();
    m_memory.tables.fill(m_memory.defaults);
    // Each macro unit is 128 bytes, so the default of 8 units gives 1024 bytes, all 0xFF.
    m_memory.macros.assign(128 * static_cast<std::size_t>(macroUnits), 0xFF);
    // The responder is set before StartLink, so any report the link sends while starting is
    // answered from this memory.
    m_fake.SetResponder([this](const FakeKorvid::Report& request) { return Answer(request); });
    EXPECT_TRUE(m_link.StartLink().Ok());
}

FakeKeyboard::Memory FakeKeyboard::Contents() const
{
    const std::lock_guard lock(m_mutex);
    return m_memory;
}

void FakeKeyboard::SetContents(const Memory& memory)
{
    const std::lock_guard lock(m_mutex);
    m_memory = memory;
}

void FakeKeyboard::FailCommand(int command)
{
    const std::lock_guard lock(m_mutex);
    m_failCommand = command;
}

void FakeKeyboard::UnplugAfter(int command)
{
    const std::lock_guard lock(m_mutex);
    m_unplugAfter = command;
}

void FakeKeyboard::MarkReports()
{
    // Commands and KeyTableWrites look only at reports from this index on.
    m_mark = m_fake.Reports().size();
}

std::vector<uint8_t> FakeKeyboard::Commands() const
{
    const std::vector<FakeKorvid::Report> reports = m_fake.Reports();
    std::vector<uint8_t> commands;
    for (std::size_t i = m_mark; i < reports.size(); ++i)
        commands.push_back(reports[i][3]);
    return commands;
}

std::vector<int> FakeKeyboard::KeyTableWrites() const
{
    const std::vector<FakeKorvid::Report> reports = m_fake.Reports();
    std::vector<int> profiles;
    for (std::size_t i = m_mark; i < reports.size(); ++i) {
        if (reports[i][3] == kCmdWriteKeyTable)
            profiles.push_back((reports[i][5] | (reports[i][6] << 8)) / 512);
    }
    return profiles;
}

std::vector<FakeKorvid::Reply> FakeKeyboard::Answer(const FakeKorvid::Report& request)
{
    const std::lock_guard lock(m_mutex);
    FakeKorvid::Reply reply = FakeKorvid::Echo(request);
    const uint8_t command = request[3];
    const int length = request[4];
    const int address = request[5] | (request[6] << 8);
    // A failing command is answered before any memory is touched, so it changes nothing.
    if (command == m_failCommand) {
        reply.bytes[7] = 0xFF;
        return {reply};
    }
    // The unplugging report is still served below; only reports after it find no device.
    if (command == m_unplugAfter) {
        m_unplugAfter = -1;
        m_fake.SetDeviceCount(0);
        m_fake.SetRefuseWrites(true);
    }
    const auto payload = std::span(reply.bytes).subspan(kPayload, 56);
    const auto incoming = std::span(request).subspan(kPayload, 56);
    std::span<uint8_t> target;
    bool write = false;
    switch (command) {
    case kCmdReadConfigBlock:
        target = std::span(m_memory.config);
        break;
    case kCmdWriteConfigBlock:
        // The keyboard keeps only the active profile of what is written.
        if (incoming[10] <= 2)
            m_memory.config[10] = incoming[10];
        return {reply};
    case kCmdReadDefaultKeyTable:
        target = Addressed(m_memory.defaults, address, length);
        break;
    case kCmdReadKeyTable:
    case kCmdWriteKeyTable:
        // The address selects table address / 512 and the offset address % 512 within it. An
        // address of 1536 or more leaves the target empty, and the check below then answers 0xFF.
        if (address / 512 < 3)
            target = Addressed(m_memory.tables[static_cast<std::size_t>(address / 512)], address % 512, length);
        write = command == kCmdWriteKeyTable;
        break;
    case kCmdReadMacroBuffer:
    case kCmdWriteMacroBuffer:
        target = Addressed(m_memory.macros, address, length);
        write = command == kCmdWriteMacroBuffer;
        break;
    default:
        return {reply};
    }
    // A zero length with an empty target succeeds and copies nothing.
    if (target.empty() && length > 0) {
        reply.bytes[7] = 0xFF;
        return {reply};
    }
    // At most 56 data bytes fit in a report. A config read ignores address and length and copies
    // all 44 bytes.
    const std::size_t count = std::min<std::size_t>(target.size(), 56);
    if (write)
        std::copy_n(incoming.begin(), count, target.begin());
    else
        std::copy_n(target.begin(), count, payload.begin());
    return {reply};
}
