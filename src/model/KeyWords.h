#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <optional>

// Key slots, key codes, media keys and keyboard functions in the words `tesselctl show` prints, and back.
// The words come from the language file, so the language folder must be set. A word is given back only
// for the one value it names: where two values share a word (a code without a name of its own, two rows
// with one name), the reverse finds nothing and the writer of such a value uses its number instead.

// A slot of a key bank: the key's name for slots 0-255, "G1".."G9" and "G1 (bank B)".."G9 (bank B)" for
// the G-key slots, "slot N" beyond.
QString SlotName(int slot);
QString MediaName(uint32_t index);      // an index into the multimedia usages
QString FunctionName(uint32_t number);  // a keyboard function number

// The reverse: the slot, code, media index or function number a word names, when it names exactly one.
// Built once from the language file in use, for the many look-ups of one document.
class KeyWordTable {
public:
    KeyWordTable();

    std::optional<int> Slot(const QString& name) const { return Find(m_slots, name); }
    std::optional<uint16_t> Code(const QString& name) const { return Find(m_codes, name); }
    std::optional<uint32_t> Media(const QString& name) const { return Find(m_media, name); }
    std::optional<uint32_t> Function(const QString& name) const { return Find(m_functions, name); }

private:
    // A word two values share maps to nullopt.
    template <typename Value>
    using Words = std::map<QString, std::optional<Value>>;

    template <typename Value>
    static std::optional<Value> Find(const Words<Value>& words, const QString& name)
    {
        const auto found = words.find(name);
        return found == words.end() ? std::nullopt : found->second;
    }
    template <typename Value>
    static void Add(Words<Value>& words, const QString& name, Value value)
    {
        const auto [at, added] = words.emplace(name, value);
        if (!added)
            at->second.reset();
    }

    Words<int> m_slots;
    Words<uint16_t> m_codes;
    Words<uint32_t> m_media;
    Words<uint32_t> m_functions;
};
