#pragma once

#include "model/KeyCatalog.h"
#include "model/KeyTypes.h"

#include <cstdint>

// Translations between control ids, KeyIndex, KeyCode, catalog rows, key numbers, device usages and
// virtual keys. Every lookup accepts any value of its parameter type: codes arrive as 32-bit values from
// stored records, so anything that is not a KeyCode finds nothing instead of wrapping onto a real key.

inline constexpr int kKeyCatalogRowCount = 256;
inline constexpr int kNoCatalogRow = -1;

// The row of a code. Codes 0x200 and up land past the catalog (G1 at 0x200 is slot 256 of a key bank);
// a value that is not a KeyCode has no row.
[[nodiscard]] constexpr int CatalogRow(uint32_t code)
{
    if (code > 0xFFFF)
        return kNoCatalogRow;
    if (code < 0x100)
        return static_cast<int>(code);
    if (code < 0x200)
        return static_cast<int>((code - 0x80) % 0x100);
    return static_cast<int>(code - 0x100);
}

// The code that owns a catalog row; kNoKey for a row outside the catalog.
constexpr KeyCode CodeOfRow(int row)
{
    if (row < 0 || row >= kKeyCatalogRowCount)
        return kNoKey;
    return static_cast<KeyCode>(row < 0x80 ? row : row + 0x80);
}

// The catalog row of a code, or the empty row when the code has none in the catalog.
const KeyCatalogRow& CatalogEntryOfCode(uint32_t code);

// 0 when the control is not a key button.
KeyIndex KeyIndexOfControl(int controlId);
// 0 when the control is not a G-key button.
KeyIndex KeyIndexOfGKey(int controlId);

// kEmptyKeyNumber for a code without a filled row.
[[nodiscard]] int KeyNumberOfCode(uint32_t code);
// The first row in row order wins (right Shift has two); kNoKey when no row has the number.
KeyCode CodeOfKeyNumber(int keyNumber);

KeyFunction KeyFunctionOfCode(uint32_t code);
// cls 7: a device usage; 1: a system-control usage 0x81-0x83; 12: a consumer-page usage. The first row
// with the resulting device usage gives the code; kNoKey when there is none.
KeyCode CodeOfKeyFunction(int cls, int value);

// The default KeyCode of a Windows virtual-key code seen in a captured keystroke; kNoKey for none.
KeyCode CodeOfVirtualKey(int virtualKey);

// The modifier key of the lowest set bit of a descriptor's modifier mask; kNoKey for an empty mask.
KeyCode ModifierCodeOfMask(uint8_t mask);
