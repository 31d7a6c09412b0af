/*
 * Maps key codes to bank slots and gives the G-key slots of a bank their default parameters.
 */
#include "model/KeyAction.h"

#include "model/KeyLookup.h"

#include <algorithm>

int KeySlotOfCode(uint32_t code)
{
    const int row = CatalogRow(code);
    return row >= 0 && row < kBankSize ? row : -1;
}

uint16_t GKeyParameter(int slot)
{
    // Slot kFirstGKeySlotA + 2 gives 0x0303; slots of the second range count from 0x1301; any
    // other slot gives 0.
    if (slot >= kFirstGKeySlotA && slot < kFirstGKeySlotB)
        return static_cast<uint16_t>(0x0301 + (slot - kFirstGKeySlotA));
    if (slot >= kFirstGKeySlotB && slot < kFirstGKeySlotA + kGKeySlotCount)
        return static_cast<uint16_t>(0x1301 + (slot - kFirstGKeySlotB));
    return 0;
}

void ResetBank(KeyBank bank)
{
    std::fill(bank.begin(), bank.end(), KeyAction{});
    for (int slot = kFirstGKeySlotA; slot < kFirstGKeySlotA + kGKeySlotCount; ++slot)
        bank[static_cast<std::size_t>(slot)].parameter = GKeyParameter(slot);
}
