// A keyboard in memory behind the fake library, enough for lighting: the configuration block (with its
// mode list) and the lighting address space, read and written by commands 3, 5 and 6; per-key colour
// writes (command 17) are answered and kept only as rows. Reports of one command can be made to fail, and
// every report is kept as a short hex row a test can compare.
#pragma once

#include "FakeKorvid.h"

#include "device/DeviceLink.h"

#include <array>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

class LightingKeyboard {
public:
    // Offers `modes` in that order; every record starts as mode 1, brightness 4, speed 2, white.
    explicit LightingKeyboard(std::initializer_list<uint8_t> modes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                                                                      16, 17, 18, 20});

    // Bytes of profile p's record from `offset` on.
    void SetRecordBytes(int profile, int offset, std::initializer_list<uint8_t> bytes);
    // Reports of this command (at this address, or any when -1) get status 0xFF and change nothing.
    void FailCommand(int command, int address = -1);

    // "CC LL AAAA" for each report since the last mark, followed by " DATA" for a write's bytes (commands 6
    // and 17).
    std::vector<std::string> Rows() const;
    void MarkReports();
    // Whether some other series held the keyboard series lock while each report since the last mark arrived.
    std::vector<bool> LockHeldPerReport() const;

private:
    std::vector<FakeKorvid::Reply> Answer(const FakeKorvid::Report& request);

    FakeKorvid m_fake;
    DeviceLink m_link;
    mutable std::mutex m_mutex;
    std::array<uint8_t, 44> m_config{};
    std::array<uint8_t, 256> m_lighting{};
    int m_failCommand = -1;
    int m_failAddress = -1;
    std::vector<bool> m_lockHeld;
    std::size_t m_mark = 0;
};

// The rows of the bracket commands.
inline const std::string kBeginRow = "01 00 0000";
inline const std::string kEndRow = "02 00 0000";
