#pragma once

#include "emu/Firmware.h"
#include "emu/KeyboardMemory.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace tx90 {

enum class FaultKind { StatusFF, StatusFE, Drop, WrongCode, Refuse };

// The keyboard as the bus sees it: its memory and firmware, whether it is on the bus, the faults a test
// asked for, and what it counts. No I/O here; the server carries the bytes.
class Keyboard {
public:
    Keyboard(KeyboardMemory memory, bool onBus);

    struct Outcome {
        bool accepted = false;        // false: the host's write call fails, nothing was processed
        std::optional<Report> reply;  // none: nothing comes back
        bool leftBus = false;         // the update request sent the keyboard to its boot loader
        bool memoryChanged = false;
    };
    // One command report from the host. Only call while the keyboard is on the bus.
    Outcome Receive(const Report& request);

    // Each returns whether the keyboard's presence on the bus changed.
    bool Plug();
    bool Unplug();
    // What an updater does to a keyboard in boot mode: the new firmware version, then the keyboard starts
    // again and is back on the bus. False (nothing changed) outside boot mode.
    [[nodiscard]] bool Flash(uint16_t firmware);

    void SetFault(FaultKind kind, uint32_t count);
    // Changes bytes of a profile's lighting record as a key combination on the keyboard would; false
    // (nothing changed) when they do not lie inside the record.
    bool Poke(uint8_t profile, uint8_t offset, std::span<const uint8_t> bytes);
    void Reset();
    void SetStatusBytes(std::array<uint8_t, 2> bytes) { m_statusBytes = bytes; }

    const KeyboardMemory& Memory() const { return m_memory; }
    bool OnBus() const { return m_onBus; }
    bool BootMode() const { return m_bootMode; }
    std::array<uint8_t, 2> StatusBytes() const { return m_statusBytes; }
    uint64_t ReportCount() const { return m_reports; }

private:
    KeyboardMemory m_memory;
    bool m_onBus;
    bool m_bootMode = false;
    std::optional<FaultKind> m_fault;
    uint32_t m_faultCount = 0;
    std::array<uint8_t, 2> m_statusBytes{};
    uint64_t m_reports = 0;
};

}  // namespace tx90
