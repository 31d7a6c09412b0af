#pragma once

#include "model/DefaultKeyTable.h"
#include "model/KeyImage.h"
#include "model/MacroBuffer.h"
#include "model/MacroRecord.h"
#include "model/TextTable.h"

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

// Everything the program knows about the keyboard's contents, owned in one place (the main window) and
// handed by reference to whatever needs it.

// Key image, macros and texts: the in-memory form of a profile file.
struct ProfileImage {
    KeyImage keyImage{};
    MacroList macros;
    TextTable texts;
};

// What the keyboard told us when it was last detected. Written by the presence threads while the main
// thread applies, hence the lock and the atomic.
class PresenceState {
public:
    KeyTable DefaultKeyTable() const;
    // On every successful read of the keyboard's table; a failed read keeps the previous one.
    void SetDefaultKeyTable(const KeyTable& table);

    // Bytes of macro memory: 128 x byte 11 of the configuration block; 0 until the keyboard is read.
    [[nodiscard]] int MacroCapacity() const { return m_macroCapacity.load(); }
    void SetMacroCapacity(int bytes) { m_macroCapacity.store(bytes); }

    // Removals of the keyboard, counted as the library reports them, before they are handled: a load of
    // an arrival that finds the count changed is for a keyboard that went away since, and the next
    // arrival's load follows.
    [[nodiscard]] uint64_t Removals() const { return m_removals.load(); }
    void CountRemoval() { ++m_removals; }

    // The firmware version of the keyboard last read; 0 until one was.
    [[nodiscard]] uint16_t FirmwareVersion() const { return m_firmwareVersion.load(); }
    // What the profile names of the keyboard last read are kept under (KeyboardNamesKey); empty until one
    // was read.
    QString NamesKey() const;
    // On every successful read of the keyboard's configuration block.
    void SetKeyboard(uint16_t firmwareVersion, const QString& namesKey);

private:
    mutable std::mutex m_mutex;
    KeyTable m_defaultKeyTable = BuiltInDefaultKeyTable();
    QString m_namesKey;
    std::atomic<uint16_t> m_firmwareVersion{0};
    std::atomic<int> m_macroCapacity{0};
    std::atomic<uint64_t> m_removals{0};
};

// The edit model is what the editors change; the applied model is the copy taken at each apply and
// encoded from, so it holds what was last sent; the keyboard model is what the keyboard holds as far as
// the program last learned it (a read of it, or a write it took whole), against which the edits not yet
// on the keyboard are told apart. Lock order: editLock, then appliedLock, never the other way round; both
// are re-entrant because an apply calls helpers that take them again.
//
// About 400 KB: allocate it on the heap.
struct Models {
    Models() { InitKeyRecords(edit.keyImage); }
    Models(const Models&) = delete;
    Models& operator=(const Models&) = delete;

    std::recursive_mutex editLock;
    std::recursive_mutex appliedLock;
    ProfileImage edit;
    ProfileImage applied;
    // Under appliedLock. Until the keyboard was read or written whole, nothing is known of it.
    ProfileImage keyboard;
    bool keyboardKnown = false;
    PresenceState presence;
    // Counts the times the edit model was replaced as a whole (a read of the keyboard, an import, a reload
    // of the working file): an editor that copied from one generation must not store over another.
    std::atomic<uint64_t> editGeneration{0};
};

// A copy of the edit model taken under its lock, for work that must not hold the lock meanwhile: a file
// written and synced to disk would stall the window, which takes the lock to paint its keys. nullptr when
// memory runs out.
std::unique_ptr<ProfileImage> CopyOfEdit(Models& models);

// The applied model's macro buffer sizes and encoding; both take the applied-model lock.
MacroBufferSizes MacroBufferSize(Models& models);
[[nodiscard]] bool EncodeMacroBuffer(Models& models, std::span<uint8_t> buffer, bool withNames);

// Lookups in the edit model's macro list; both take the edit-model lock.
[[nodiscard]] int MacroPositionOfId(Models& models, int id);
[[nodiscard]] int MacroIdAtPosition(Models& models, int position);
