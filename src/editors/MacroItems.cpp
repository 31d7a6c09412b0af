/*
 * Holds the editor's copies of the macro records and one optional current index. New macros get
 * the lowest unused id and a name that no macro carries, ignoring case. Add and CreateNamed both
 * go through Append, which makes the new macro current. SetCurrent and RemoveCurrent keep the
 * current index inside the list or at -1.
 */
#include "editors/MacroItems.h"

#include <algorithm>

namespace {

std::u16string_view ToUtf16(QStringView text)
{
    // Reinterprets the string's UTF-16 units in place, so the view is valid only while the text
    // is.
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}

}  // namespace

void MacroItems::Load(const MacroList& list)
{
    m_records = list.records;
    for (MacroRecord& record : m_records)
        record.isNew = 0;
    m_current = -1;
}

void MacroItems::Clear()
{
    m_records.clear();
    // shrink_to_fit gives back the records' memory, which grows quickly at 16 KB per record.
    m_records.shrink_to_fit();
    m_current = -1;
}

QString MacroItems::Name(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    const std::u16string_view name = MacroName(m_records[static_cast<std::size_t>(index)]);
    return QString::fromUtf16(name.data(), qsizetype(name.size()));
}

int MacroItems::IndexOfId(int id) const
{
    const auto found =
        std::find_if(m_records.begin(), m_records.end(), [id](const MacroRecord& record) { return record.id == id; });
    return found == m_records.end() ? -1 : static_cast<int>(found - m_records.begin());
}

MacroRecord* MacroItems::CurrentRecord()
{
    return m_current >= 0 && m_current < Count() ? &m_records[static_cast<std::size_t>(m_current)] : nullptr;
}

void MacroItems::SetCurrent(int index)
{
    m_current = index >= 0 && index < Count() ? index : -1;
}

bool MacroItems::NameTaken(const QString& name) const
{
    for (int i = 0; i < Count(); ++i) {
        if (Name(i).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void MacroItems::Append(QStringView name)
{
    // The lowest free id is taken: with ids 1, 2 and 4 in use, the new macro gets 3.
    int id = 1;
    while (IndexOfId(id) >= 0)
        ++id;
    // A record is 16 KB: zeroed in place at the end of the list rather than built on the stack.
    MacroRecord& record = m_records.emplace_back();
    SetMacroName(record, ToUtf16(name));
    record.cycles = 1;
    record.isNew = 1;
    record.id = static_cast<uint16_t>(id);
    m_current = Count() - 1;
}

bool MacroItems::Add(const QString& prefix)
{
    if (Full())
        return false;
    // The counter restarts only on an empty list. Otherwise names keep climbing: after M1 to M3
    // are made and M3 is removed, the next Add gives M4.
    if (m_records.empty())
        m_nameCounter = 0;
    QString name;
    do {
        ++m_nameCounter;
        name = prefix + QString::number(m_nameCounter);
    } while (NameTaken(name));
    Append(name);
    return true;
}

bool MacroItems::CreateNamed(QStringView name)
{
    if (!m_records.empty())
        return false;
    Append(name);
    return true;
}

void MacroItems::RenameCurrent(QStringView name)
{
    if (MacroRecord* record = CurrentRecord())
        SetMacroName(*record, ToUtf16(name));
}

void MacroItems::RemoveCurrent()
{
    if (CurrentRecord() == nullptr)
        return;
    const int removed = m_current;
    m_records.erase(m_records.begin() + removed);
    // Removing index 0 keeps index 0 current, now holding the old second macro; removing the last
    // of three makes index 1 current.
    m_current = m_records.empty() ? -1 : std::max(removed - 1, 0);
}

void MacroItems::ClearNewFlags()
{
    for (MacroRecord& record : m_records)
        record.isNew = 0;
}
