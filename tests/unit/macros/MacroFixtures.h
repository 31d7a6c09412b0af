// Small builders shared by the macro, key-table and round-trip tests: byte images written as hex in the
// test, and macro records built from a name and a few events.
#pragma once

#include "model/MacroRecord.h"

#include <QByteArray>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// "AA 55 1E 00" -> bytes; spaces are ignored.
inline std::vector<uint8_t> Hex(const char* text)
{
    const QByteArray bytes = QByteArray::fromHex(QByteArray(text));
    return {bytes.begin(), bytes.end()};
}

// Lower-case hex without spaces, so a failing comparison shows both images side by side.
inline std::string ToHex(std::span<const uint8_t> bytes)
{
    const QByteArray raw(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    return raw.toHex().toStdString();
}

inline std::string NormalHex(const char* text)
{
    return ToHex(Hex(text));
}

inline MacroRecord MakeMacro(int id, std::u16string_view name, int cycles, std::initializer_list<MacroAction> actions)
{
    MacroRecord record{};
    record.id = static_cast<uint16_t>(id);
    record.cycles = static_cast<uint8_t>(cycles);
    SetMacroName(record, name);
    record.count = static_cast<uint16_t>(actions.size());
    std::size_t i = 0;
    for (const MacroAction& action : actions)
        record.actions[i++] = action;
    return record;
}

inline MacroAction Down(KeyCode key, uint32_t delay)
{
    return {delay, key, 0};
}

inline MacroAction Up(KeyCode key, uint32_t delay)
{
    return {delay, key, 1};
}
