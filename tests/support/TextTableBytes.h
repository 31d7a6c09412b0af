// What the texts of a table take in a profile file's text pool, seen through the table's texts: each one
// with its terminator, an empty text 2 bytes, no text none.
#pragma once

#include "model/TextTable.h"

#include <cstdint>

inline uint32_t TextBytes(const TextTable& texts, int record)
{
    const auto text = texts.Text(record);
    return text ? static_cast<uint32_t>((text->size() + 1) * sizeof(char16_t)) : 0;
}

inline uint32_t TextPoolBytes(const TextTable& texts)
{
    uint32_t total = 0;
    for (int record = 0; record < kKeyRecordCount; ++record)
        total += TextBytes(texts, record);
    return total;
}
