#include "model/TextTable.h"

namespace {

bool InTable(int record)
{
    return record >= 0 && record < kKeyRecordCount;
}

uint32_t ByteLengthOf(const std::optional<std::u16string>& text)
{
    return text ? static_cast<uint32_t>((text->size() + 1) * sizeof(char16_t)) : 0;
}

}  // namespace

void TextTable::Set(int record, std::u16string_view text)
{
    if (!InTable(record))
        return;
    Clear(record);
    auto& entry = m_texts[static_cast<std::size_t>(record)];
    entry = std::u16string(text.substr(0, text.find(u'\0')));
    m_total += ByteLengthOf(entry);
}

void TextTable::Clear(int record)
{
    if (!InTable(record))
        return;
    auto& entry = m_texts[static_cast<std::size_t>(record)];
    m_total -= ByteLengthOf(entry);
    entry.reset();
}

void TextTable::ClearAll()
{
    for (auto& entry : m_texts)
        entry.reset();
    m_total = 0;
}

std::optional<std::u16string_view> TextTable::Text(int record) const
{
    if (!InTable(record) || !m_texts[static_cast<std::size_t>(record)])
        return std::nullopt;
    return std::u16string_view(*m_texts[static_cast<std::size_t>(record)]);
}

uint32_t TextTable::ByteLength(int record) const
{
    return InTable(record) ? ByteLengthOf(m_texts[static_cast<std::size_t>(record)]) : 0;
}
