// The key of each key button of the keyboard picture, in the order of the key-control table. The skin names
// a key button after the catalog row of its key ("KEY_%03X"), so the codes are read from the main window's
// layout keys rather than kept twice.
#pragma once

#include "model/KeyControlTable.h"
#include "model/KeyLookup.h"
#include "skin/MainLayoutKeys.h"

#include <array>
#include <string_view>

namespace KeyButtonDetail {

constexpr int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The catalog row in a layout key "KEY_%03X"; -1 for any other key.
constexpr int RowOfLayoutKey(std::string_view key)
{
    if (key.size() != 7 || !key.starts_with("KEY_"))
        return -1;
    int row = 0;
    for (char c : key.substr(4)) {
        if (HexDigit(c) < 0)
            return -1;
        row = row * 16 + HexDigit(c);
    }
    return row < kKeyCatalogRowCount ? row : -1;
}

constexpr int RowOfKeyButton(int controlId)
{
    for (const LayoutKey& key : kMainLayoutKeys) {
        if (key.controlId == controlId && RowOfLayoutKey(key.key) >= 0)
            return RowOfLayoutKey(key.key);
    }
    return -1;
}

constexpr std::array<int, kKeyControlCount> MakeRows()
{
    std::array<int, kKeyControlCount> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = RowOfKeyButton(kKeyControlIds[i]);
    return rows;
}

}  // namespace KeyButtonDetail

// The catalog row of each key button, which is also the record of its key within a profile's bank.
inline constexpr std::array<int, kKeyControlCount> kKeyButtonRows = KeyButtonDetail::MakeRows();

constexpr bool AllKeyButtonsHaveRows()
{
    for (int row : kKeyButtonRows) {
        if (row < 0)
            return false;
    }
    return true;
}
static_assert(AllKeyButtonsHaveRows(), "every key button needs a KEY_ layout key");
