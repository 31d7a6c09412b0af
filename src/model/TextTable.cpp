/*
 * Keeps one optional UTF-16 text per key record; each method first checks that the record lies
 * inside the table and otherwise does nothing or reads no text.
 */
#include "model/TextTable.h"

namespace {

bool InTable(int record)
{
    return record >= 0 && record < kKeyRecordCount;
}

}  // namespace

void TextTable::Set(int record, std::u16string_view text)
{
    if (!InTable(record))
        return;
    Clear(record);
    auto& entry = m_texts[static_cast<std::size_t>(record)];
    // Only what comes before the first NUL is kept, so a text that opens with NUL becomes a
    // present empty text rather than no text.
    entry = std::u16string(text.substr(0, text.find(u'\0')));
}

void TextTable::Clear(int record)
{
    if (!InTable(record))
        return;
    m_texts[static_cast<std::size_t>(record)].reset();
}

void TextTable::ClearAll()
{
    for (auto& entry : m_texts)
        entry.reset();
}

std::optional<std::u16string_view> TextTable::Text(int record) const
{
    if (!InTable(record) || !m_texts[static_cast<std::size_t>(record)])
        return std::nullopt;
    return std::u16string_view(*m_texts[static_cast<std::size_t>(record)]);
}
