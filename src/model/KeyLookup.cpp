#include "model/KeyLookup.h"

#include "model/KeyControlTable.h"
#include "model/KeyUsageTables.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

constexpr uint8_t kVkLButton = 0x01;
constexpr uint8_t kVkRButton = 0x02;
constexpr uint8_t kVkMButton = 0x04;
constexpr uint8_t kVkShift = 0x10;
constexpr uint8_t kVkControl = 0x11;
constexpr uint8_t kVkMenu = 0x12;
constexpr uint8_t kVkSnapshot = 0x2C;
constexpr uint8_t kVkNumLock = 0x90;
constexpr uint8_t kVkScroll = 0x91;
constexpr uint8_t kVkNone = 0xFF;
constexpr uint8_t kFirstFunctionVk = 0x88;
constexpr uint8_t kLastFunctionVk = 0x9F;

constexpr std::array<KeyCode, 256> BuildVirtualKeyTable()
{
    std::array<KeyCode, 256> table{};
    // Walking backwards leaves each virtual key with the first row that holds it.
    for (int row = kKeyCatalogRowCount - 1; row >= 0; --row)
        table[KeyCatalog[static_cast<std::size_t>(row)].virtualKey] = CodeOfRow(row);

    // The rows hold the side-specific modifier codes; the generic ones stand for the left key.
    table[kVkShift] = 0x2A;
    table[kVkControl] = 0x1D;
    table[kVkMenu] = 0x38;
    // Sys Req shares Print Screen's virtual key and comes first; the key pressed is Print Screen.
    table[kVkSnapshot] = 0x137;
    // Mouse buttons are not keystrokes, and the function rows' codes are not keys anyone can press.
    // Num Lock and Scroll Lock sit inside that range but are real keys, so they keep their rows.
    for (uint8_t vk : {kVkLButton, kVkRButton, kVkMButton, kVkNone})
        table[vk] = kNoKey;
    for (int vk = kFirstFunctionVk; vk <= kLastFunctionVk; ++vk) {
        if (vk != kVkNumLock && vk != kVkScroll)
            table[static_cast<std::size_t>(vk)] = kNoKey;
    }
    return table;
}

constexpr std::array<KeyCode, 256> kVirtualKeyTable = BuildVirtualKeyTable();

int DeviceUsageOfFunction(int cls, int value)
{
    switch (cls) {
    case 7:
        return value;
    case 1:
        return value >= 0x81 && value <= 0x83 ? value : 0;
    case 12: {
        const auto* slot = std::find(kConsumerUsages.begin(), kConsumerUsages.end(), value);
        if (slot == kConsumerUsages.end())
            return 0;
        return kConsumerDeviceUsageBase + static_cast<int>(slot - kConsumerUsages.begin());
    }
    default:
        return 0;
    }
}

}  // namespace

const KeyCatalogRow& CatalogEntryOfCode(uint32_t code)
{
    const int row = CatalogRow(code);
    if (row < 0 || row >= kKeyCatalogRowCount)
        return kEmptyKeyCatalogRow;
    return KeyCatalog[static_cast<std::size_t>(row)];
}

KeyIndex KeyIndexOfControl(int controlId)
{
    const auto* found = std::find(kKeyControlIds.begin(), kKeyControlIds.end(), controlId);
    if (found == kKeyControlIds.end())
        return 0;
    return kKeyControlIndexes[static_cast<std::size_t>(found - kKeyControlIds.begin())];
}

KeyIndex KeyIndexOfGKey(int controlId)
{
    const auto* found = std::find(kGKeyControlIds.begin(), kGKeyControlIds.end(), controlId);
    if (found == kGKeyControlIds.end())
        return 0;
    return kGKeyIndexes[static_cast<std::size_t>(found - kGKeyControlIds.begin())];
}

int KeyNumberOfCode(uint32_t code)
{
    return CatalogEntryOfCode(code).keyNumber;
}

KeyCode CodeOfKeyNumber(int keyNumber)
{
    for (int row = 0; row < kKeyCatalogRowCount; ++row) {
        if (KeyCatalog[static_cast<std::size_t>(row)].keyNumber == keyNumber)
            return CodeOfRow(row);
    }
    return kNoKey;
}

KeyFunction KeyFunctionOfCode(uint32_t code)
{
    const int usage = CatalogEntryOfCode(code).deviceUsage;
    if (usage == 0 || usage == 0xFF)
        return {0, 0};
    if (usage >= 0x81 && usage <= 0x83)
        return {1, usage};
    if (usage >= 0xF1 && usage <= 0xF8)
        return {2, usage};
    return {7, usage};
}

KeyCode CodeOfKeyFunction(int cls, int value)
{
    const int usage = DeviceUsageOfFunction(cls, value);
    for (int row = 0; row < kKeyCatalogRowCount; ++row) {
        if (KeyCatalog[static_cast<std::size_t>(row)].deviceUsage == usage)
            return CodeOfRow(row);
    }
    return kNoKey;
}

KeyCode CodeOfVirtualKey(int virtualKey)
{
    if (virtualKey < 0 || virtualKey >= static_cast<int>(kVirtualKeyTable.size()))
        return kNoKey;
    return kVirtualKeyTable[static_cast<std::size_t>(virtualKey)];
}

KeyCode ModifierCodeOfMask(uint8_t mask)
{
    if (mask == 0)
        return kNoKey;
    return kModifierCodes[static_cast<std::size_t>(std::countr_zero(mask))];
}
