/*
 * Lock-taking wrappers over shared state. PresenceState guards its table and names key with its
 * own mutex. The Models functions wrap the plain MacroList functions and take editLock or
 * appliedLock around each call. Every function returns a value, so the caller works on a copy
 * after the lock is released.
 */
#include "model/Models.h"

#include <new>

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

QString PresenceState::NamesKey() const
{
    const std::lock_guard lock(m_mutex);
    return m_namesKey;
}

void PresenceState::SetKeyboard(uint16_t firmwareVersion, const QString& namesKey)
{
    const std::lock_guard lock(m_mutex);
    m_namesKey = namesKey;
    // The names key and the firmware version change under one lock, so NamesKey never sees a key
    // from a different read than the one being written.
    m_firmwareVersion.store(firmwareVersion);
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

std::unique_ptr<ProfileImage> CopyOfEdit(Models& models)
{
    try {
        const std::lock_guard lock(models.editLock);
        // The copy is large, so make_unique may throw bad_alloc. The lock guard releases editLock
        // as the exception leaves the try block, and the caller then gets nullptr.
        return std::make_unique<ProfileImage>(models.edit);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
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
