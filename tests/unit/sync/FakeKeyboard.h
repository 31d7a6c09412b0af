// A keyboard in memory behind the fake library, enough for synchronisation: the configuration block, the
// default key table, three key tables and the macro memory, read and written by the commands that address
// them, with the emulated firmware's status 0xFF for an address outside a table. A command can be made to
// fail, and every report is kept so a test can check what was sent.
#pragma once

#include "FakeKorvid.h"

#include "device/DeviceLink.h"
#include "model/DefaultKeyTable.h"

#include <array>
#include <mutex>
#include <vector>

class FakeKeyboard {
public:
    struct Memory {
        std::array<uint8_t, 44> config{};  // byte 10 active profile, byte 11 macro units
        KeyTable defaults{};
        std::array<KeyTable, 3> tables{};
        std::vector<uint8_t> macros;  // 128 x units bytes
    };

    explicit FakeKeyboard(int activeProfile = 0, int macroUnits = 8);

    FakeKorvid& Library() { return m_fake; }
    DeviceLink& Link() { return m_link; }

    Memory Contents() const;
    void SetContents(const Memory& memory);
    // Every report with this command code is answered with status 0xFF and changes nothing; -1 = none.
    void FailCommand(int command);
    // The next report with this command code is answered, then the cable is pulled: from then on the
    // library counts no keyboard and refuses every write, so a longer read is cut short. Raising the
    // status change, and plugging back in, are the test's.
    void UnplugAfter(int command);

    // The command codes sent since the last mark.
    void MarkReports();
    std::vector<uint8_t> Commands() const;
    // The profiles whose key tables were written since the last mark, one entry per chunk.
    std::vector<int> KeyTableWrites() const;

private:
    std::vector<FakeKorvid::Reply> Answer(const FakeKorvid::Report& request);

    FakeKorvid m_fake;
    DeviceLink m_link;
    mutable std::mutex m_mutex;
    Memory m_memory;
    int m_failCommand = -1;
    int m_unplugAfter = -1;
    std::size_t m_mark = 0;
};
