/*
 * Implements a fake keyboard in memory that answers every report through Answer. The constructor
 * writes the mode list into the configuration block, gives three 42-byte lighting records their
 * factory start, installs the responder and starts the link. Answer works under the mutex: it
 * records whether the series lock was held, applies any failure set with FailCommand, and serves
 * configuration reads and reads and writes of the lighting space. Rows and LockHeldPerReport cover
 * only the reports received since MarkReports.
 */
#include "LightingKeyboard.h"

#include "device/CommandSet.h"
#include "model/KeyboardSeriesLock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace {

// Data in a report starts at byte 8; bytes 3–6 hold the command, the length and a little-endian
// address.
constexpr std::size_t kPayload = 8;
constexpr std::size_t kRecordSize = 42;
constexpr std::array<uint8_t, 8> kFactoryRecord = {1, 4, 2, 0, 0, 0xFF, 0xFF, 0xFF};

std::string Row(const FakeKorvid::Report& report)
{
    char head[16];
    // The address is little-endian: for example, bytes 0x84 and 0x02 show as 0284.
    std::snprintf(head, sizeof head, "%02x %02x %04x", report[3], report[4], report[5] | (report[6] << 8));
    std::string row = head;
    if (report[3] == kCmdWriteAt || report[3] == kCmdWriteKeyColours) {
        row += ' ';
        // Only writes get data, and at most 56 bytes, as many as the report's length byte gives.
        for (std::size_t i = 0; i < std::min<std::size_t>(report[4], 56); ++i) {
            char byte[3];
            std::snprintf(byte, sizeof byte, "%02x", report[kPayload + i]);
            row += byte;
        }
    }
    return row;
}

}  // namespace

LightingKeyboard::LightingKeyboard(std::initializer_list<uint8_t> modes) : m_link(m_fake.Api())
{
    // The mode list starts at byte 12 of the configuration block.
    std::copy(modes.begin(), modes.end(), m_config.begin() + 12);
    // Records sit at 0, 42 and 84; only their first 8 bytes are set and the rest stay zero.
    for (std::size_t p = 0; p < 3; ++p)
        std::copy(kFactoryRecord.begin(), kFactoryRecord.end(),
                  m_lighting.begin() + static_cast<std::ptrdiff_t>(p * kRecordSize));
    // The responder is set before StartLink, so any report sent while the link starts is already
    // answered by Answer.
    m_fake.SetResponder([this](const FakeKorvid::Report& request) { return Answer(request); });
    EXPECT_TRUE(m_link.StartLink().Ok());
}

void LightingKeyboard::SetRecordBytes(int profile, int offset, std::initializer_list<uint8_t> bytes)
{
    const std::lock_guard lock(m_mutex);
    // Profile 1 at offset 9 lands at 42 + 9 = 51, the address the record write uses.
    std::copy(bytes.begin(), bytes.end(),
              m_lighting.begin() + static_cast<std::ptrdiff_t>(profile * static_cast<int>(kRecordSize) + offset));
}

void LightingKeyboard::FailCommand(int command, int address)
{
    const std::lock_guard lock(m_mutex);
    m_failCommand = command;
    m_failAddress = address;
}

std::vector<std::string> LightingKeyboard::Rows() const
{
    const std::vector<FakeKorvid::Report> reports = m_fake.Reports();
    std::vector<std::string> rows;
    for (std::size_t i = m_mark; i < reports.size(); ++i)
        rows.push_back(Row(reports[i]));
    return rows;
}

void LightingKeyboard::MarkReports()
{
    m_mark = m_fake.Reports().size();
}

std::vector<bool> LightingKeyboard::LockHeldPerReport() const
{
    const std::lock_guard lock(m_mutex);
    // The min keeps a mark beyond the recorded entries from starting past the end.
    return std::vector<bool>(m_lockHeld.begin() + static_cast<std::ptrdiff_t>(std::min(m_mark, m_lockHeld.size())),
                             m_lockHeld.end());
}

std::vector<FakeKorvid::Reply> LightingKeyboard::Answer(const FakeKorvid::Report& request)
{
    // A lock another thread cannot take at once is held by the series that sent the report (asked from a
    // thread of its own: the sender's thread may take the lock again).
    bool lockHeld = false;
    // The probe is joined before m_mutex is taken, so it never runs while the mutex is held.
    std::thread([&lockHeld] { lockHeld = !KeyboardSeriesLock(std::chrono::milliseconds(0)).Held(); }).join();
    const std::lock_guard lock(m_mutex);
    m_lockHeld.push_back(lockHeld);
    FakeKorvid::Reply reply = FakeKorvid::Echo(request);
    const int command = request[3];
    const std::size_t length = request[4];
    const std::size_t address = request[5] | (request[6] << 8);
    // A refused report gets status 0xFF at byte 7 and returns before any copy, so the stored bytes
    // stay as they were; an address of -1 matches every address.
    if (command == m_failCommand && (m_failAddress < 0 || static_cast<std::size_t>(m_failAddress) == address)) {
        reply.bytes[7] = 0xFF;
        return {reply};
    }
    const auto payload = reply.bytes.begin() + kPayload;
    if (command == kCmdReadConfigBlock)
        std::copy(m_config.begin(), m_config.end(), payload);
    // A range past the 256-byte space is refused; for example, address 250 with length 8 reaches
    // 258.
    if ((command == kCmdReadAt || command == kCmdWriteAt) && address + length > m_lighting.size()) {
        reply.bytes[7] = 0xFF;
        return {reply};
    }
    // A read fills up to 56 bytes whatever length was asked, cut short at the end of the space.
    if (command == kCmdReadAt)
        std::copy_n(m_lighting.begin() + static_cast<std::ptrdiff_t>(address),
                    std::min<std::size_t>(56, m_lighting.size() - address), payload);
    if (command == kCmdWriteAt)
        std::copy_n(request.begin() + kPayload, length, m_lighting.begin() + static_cast<std::ptrdiff_t>(address));
    // Other commands, key colour writes among them, are only echoed, and nothing is stored.
    return {reply};
}
