/*
 * Simulates how the keyboard answers command reports, how test faults bend those answers, and how
 * it moves between on the bus, off the bus and boot mode. Receive passes each report to RunCommand
 * over the held memory unless a pending fault cuts in first. An update request puts the keyboard
 * in boot mode, which only Flash or Plug end. Faults are counted down by one per report.
 */
#include "emu/Keyboard.h"

#include <algorithm>

namespace tx90 {

namespace {

constexpr uint8_t kWrongCodeFlip = 0x80;

}  // namespace

Keyboard::Keyboard(KeyboardMemory memory, bool onBus) : m_memory(std::move(memory)), m_onBus(onBus)
{
}

Keyboard::Outcome Keyboard::Receive(const Report& request)
{
    ++m_reports;
    // Taken before the count-down so the report that uses up the last count still gets the fault:
    // SetFault(Drop, 2) drops two reports and the third is answered.
    const std::optional<FaultKind> fault = m_fault;
    if (m_fault && --m_faultCount == 0)
        m_fault.reset();

    Outcome outcome;
    if (fault == FaultKind::Refuse)
        return outcome;
    outcome.accepted = true;
    // Status faults answer without running the command, so memory stays as it was.
    if (fault == FaultKind::StatusFF || fault == FaultKind::StatusFE) {
        Report reply = ReplyTo(request, fault == FaultKind::StatusFF ? kStatusRefused : kStatusMalformed);
        SealReport(reply);
        outcome.reply = reply;
        return outcome;
    }

    FirmwareResult result = RunCommand(m_memory, request);
    outcome.memoryChanged = result.changed;
    // No reply is built here, and a Drop or WrongCode fault counted for this report has no further
    // effect.
    if (result.updateRequest) {
        outcome.leftBus = m_onBus;
        m_onBus = false;
        m_bootMode = true;
        return outcome;
    }
    if (fault == FaultKind::Drop)
        return outcome;  // processed, but the reply is lost on the way
    if (fault == FaultKind::WrongCode) {
        result.reply[3] ^= kWrongCodeFlip;
        SealReport(result.reply);
    }
    outcome.reply = result.reply;
    return outcome;
}

bool Keyboard::Plug()
{
    const bool changed = !m_onBus;
    m_onBus = true;
    m_bootMode = false;
    return changed;
}

bool Keyboard::Unplug()
{
    // Losing power also ends the boot loader.
    const bool changed = m_onBus;
    m_onBus = false;
    m_bootMode = false;
    return changed;
}

bool Keyboard::Flash(uint16_t firmware)
{
    if (!m_bootMode)
        return false;
    m_memory.traits.firmware = firmware;
    m_bootMode = false;
    m_onBus = true;
    return true;
}

void Keyboard::SetFault(FaultKind kind, uint32_t count)
{
    m_fault = kind;
    m_faultCount = count;
    if (count == 0)
        m_fault.reset();
}

bool Keyboard::Poke(uint8_t profile, uint8_t offset, std::span<const uint8_t> bytes)
{
    // Each profile owns kLightingRecordSize bytes starting at profile * kLightingRecordSize.
    // Offset 40 with 3 bytes reaches 43 and is refused, and so is profile 3.
    if (profile >= kProfileCount || offset + bytes.size() > kLightingRecordSize)
        return false;
    std::copy(bytes.begin(), bytes.end(),
              m_memory.lighting.begin() + static_cast<std::ptrdiff_t>(profile * kLightingRecordSize + offset));
    return true;
}

// Keeps the traits, so firmware, macro size and modes survive while the stored settings go back to
// factory.
void Keyboard::Reset()
{
    m_memory = FactoryMemory(m_memory.traits);
}

}  // namespace tx90
