#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

// One key's assignment in one profile. Stored as raw bytes in profile files, so the layout is fixed.
static_assert(std::endian::native == std::endian::little, "key records are stored as little-endian bytes");

enum KeyActionType : uint16_t {
    kActionDefault = 0,  // the keyboard's own function
    kActionDisabled = 1,
    kActionSingleKey = 2,   // value: KeyCode of a key, mouse button or wheel step
    kActionLaunch = 3,      // the path is in the text table; the keyboard keeps the default
    kActionMacro = 4,       // value: macro id in the low 16 bits; parameter: repeat count
    kActionType5 = 5,       // only ever read back from the keyboard
    kActionTextBlock = 6,   // the text is in the text table; the keyboard gets no function
    kActionMultimedia = 7,  // value: index into the multimedia usage list
    kActionFunction = 8,    // value: keyboard function number, its low byte is sent
};

struct KeyAction {
    uint16_t type;
    uint16_t parameter;  // repeat count of a macro, or the G-key parameter; never sent
    uint32_t value;
    uint32_t switchMark;  // the keyboard picture's own mark; never sent
    uint32_t reserved;
};
static_assert(sizeof(KeyAction) == 16);
static_assert(offsetof(KeyAction, type) == 0);
static_assert(offsetof(KeyAction, parameter) == 2);
static_assert(offsetof(KeyAction, value) == 4);
static_assert(offsetof(KeyAction, switchMark) == 8);
static_assert(offsetof(KeyAction, reserved) == 12);

// Four banks of 512 records: banks 0-2 are the keyboard's profiles, bank 3 is carried unchanged. Within a
// bank a key's record is its slot: the catalog row of its code (0-255), or 256-273 for the G keys.
inline constexpr int kBankSize = 512;
inline constexpr int kBankCount = 4;
inline constexpr int kProfileCount = 3;
inline constexpr int kKeyRecordCount = kBankSize * kBankCount;

inline constexpr int kGKeysPerBank = 9;
inline constexpr int kFirstGKeySlotA = 256;
inline constexpr int kFirstGKeySlotB = kFirstGKeySlotA + kGKeysPerBank;
inline constexpr int kGKeySlotCount = 2 * kGKeysPerBank;

using KeyBank = std::span<KeyAction, kBankSize>;
using ConstKeyBank = std::span<const KeyAction, kBankSize>;

// The record of `code` within a bank; -1 when the code has no slot in a bank.
[[nodiscard]] int KeySlotOfCode(uint32_t code);

// The parameter a G-key slot starts with: the G number in the low byte, 0x0300 for bank A, 0x1300 for
// bank B; 0 for any other slot.
uint16_t GKeyParameter(int slot);

// Zeroes the bank and gives its G-key slots their parameters.
void ResetBank(KeyBank bank);
