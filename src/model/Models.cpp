#include "model/Models.h"

KeyTable PresenceState::DefaultKeyTable() const
{
    const std::lock_guard lock(m_mutex);
    return m_defaultKeyTable;
}

void PresenceState::SetDefaultKeyTable(const KeyTable& table)
{
    const std::lock_guard lock(m_mutex);
    m_defaultKeyTable = table;
}

MacroBufferSizes MacroBufferSize(Models& models)
{
    const std::lock_guard lock(models.appliedLock);
    return MacroBufferSize(models.applied.macros);
}

bool EncodeMacroBuffer(Models& models, std::span<uint8_t> buffer, bool withNames)
{
    const std::lock_guard lock(models.appliedLock);
    return EncodeMacroBuffer(models.applied.macros, buffer, withNames);
}

int MacroPositionOfId(Models& models, int id)
{
    const std::lock_guard lock(models.editLock);
    return MacroPositionOfId(models.edit.macros, id);
}

int MacroIdAtPosition(Models& models, int position)
{
    const std::lock_guard lock(models.editLock);
    return MacroIdAtPosition(models.edit.macros, position);
}
