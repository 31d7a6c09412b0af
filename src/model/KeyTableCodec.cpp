/*
 * Encodes a bank of key records into the keyboard's key table of three bytes per KeyIndex, and
 * decodes a table read back into records. Both directions walk every KeyIndex and use the default
 * table to learn which key, and so which bank slot, sits there. Indexes whose default entry names
 * no key are skipped both ways. Encoding replaces entries with what each record sends, while
 * decoding resets the bank and then rewrites only the slots whose entry differs from the default.
 */
#include "model/KeyTableCodec.h"

#include "model/KeyLookup.h"
#include "model/KeyTypes.h"
#include "model/KeyUsageTables.h"

#include <algorithm>

namespace {

KeyDescriptor EntryAt(const KeyTable& table, KeyIndex index)
{
    // Each KeyIndex owns three consecutive bytes: index 5 reads bytes 15, 16 and 17.
    const auto at = 3 * static_cast<std::size_t>(index);
    return {table[at], table[at + 1], table[at + 2]};
}

// The slot of the key the default table puts at `index`; -1 when it names no key.
int SlotAt(const KeyTable& defaultTable, KeyIndex index)
{
    const KeyCode key = KeyOfDefaultEntry(EntryAt(defaultTable, index));
    return key == kNoKey ? -1 : KeySlotOfCode(key);
}

KeyDescriptor MultimediaDescriptor(uint32_t index, const KeyDescriptor& defaultEntry)
{
    // An index no editor gives (only a damaged file has one) leaves the key as the keyboard has it.
    if (index >= kMultimediaUsages.size())
        return defaultEntry;
    const uint16_t usage = kMultimediaUsages[index];
    // The usage is stored low byte first: 0x183 becomes bytes 0x83 and 0x01.
    return {kDescriptorConsumer, static_cast<uint8_t>(usage & 0xFF), static_cast<uint8_t>(usage >> 8)};
}

// What a record becomes when its key's entry differs from the default.
KeyAction ActionOfEntry(const KeyDescriptor& entry, KeyAction action)
{
    const auto [kind, b1, b2] = entry;
    // Starting from disabled makes any descriptor not matched below read as disabled; the record's
    // other fields come from the one passed in.
    action.type = kActionDisabled;
    switch (kind) {
    case kDescriptorProgram:
        if (b1 == kProgramMacro) {
            action.type = kActionMacro;
            action.value = b2 + 1u;  // ids follow buffer order
        } else if (b1 == kProgramType5) {
            action.type = kActionType5;
        } else if (b1 == kProgramFunction) {
            action.type = kActionFunction;
            action.value = b2;
        }
        break;
    case kDescriptorConsumer: {
        // Rebuilds the low-byte-first usage and stores its place in the editor's list; a usage
        // outside the list stays disabled.
        const auto* usage = std::find(kMultimediaUsages.begin(), kMultimediaUsages.end(), b1 | (b2 << 8));
        if (usage != kMultimediaUsages.end()) {
            action.type = kActionMultimedia;
            action.value = static_cast<uint32_t>(usage - kMultimediaUsages.begin());
        }
        break;
    }
    case kDescriptorPointer:
        action.type = kActionSingleKey;
        action.value = KeyOfDefaultEntry(entry);
        break;
    case kDescriptorKeyboard:
        // A modifier entry always maps back to a key, but a plain usage only when some key owns
        // it.
        if (b1 == kKeyboardModifiers || (b1 == kKeyboardUsage && KeyOfDefaultEntry(entry) != kNoKey)) {
            action.type = kActionSingleKey;
            action.value = KeyOfDefaultEntry(entry);
        }
        break;
    default:
        break;
    }
    return action;
}

}  // namespace

KeyDescriptor DescriptorOfAction(const KeyAction& action, const MacroList& macros, const KeyDescriptor& defaultEntry)
{
    switch (action.type) {
    case kActionDisabled:
    case kActionTextBlock:
        // Text blocks have no keyboard descriptor, so they are sent as no function.
        return kNoFunction;
    case kActionSingleKey:
        return KeyDescriptorOfCode(action.value);
    case kActionMacro:
        return {kDescriptorProgram, kProgramMacro,
                static_cast<uint8_t>(MacroPositionOfId(macros, static_cast<int>(action.value & 0xFFFF)) & 0xFF)};
    case kActionType5:
        return {kDescriptorProgram, kProgramType5, 0};
    case kActionMultimedia:
        return MultimediaDescriptor(action.value, defaultEntry);
    case kActionFunction:
        return {kDescriptorProgram, kProgramFunction, static_cast<uint8_t>(action.value & 0xFF)};
    default:
        // Default and launch-program keys, and types no editor writes, keep the keyboard's own function.
        return defaultEntry;
    }
}

KeyTable BuildKeyTable(ConstKeyBank bank, const MacroList& macros, const KeyTable& defaultTable)
{
    // Starting from a copy keeps the default entry at every index the loop skips.
    KeyTable table = defaultTable;
    for (KeyIndex index = 0; index < kKeyIndexCount; ++index) {
        const int slot = SlotAt(defaultTable, index);
        if (slot < 0)
            continue;
        const KeyDescriptor descriptor =
            DescriptorOfAction(bank[static_cast<std::size_t>(slot)], macros, EntryAt(defaultTable, index));
        // Overwrites only the three bytes of this index.
        std::copy(descriptor.begin(), descriptor.end(), table.begin() + 3 * index);
    }
    return table;
}

void DecodeKeyTable(KeyBank bank, const KeyTable& keyTable, const KeyTable& defaultTable)
{
    // Resetting first leaves each key whose entry equals the default at its default record.
    ResetBank(bank);
    for (KeyIndex index = 0; index < kKeyIndexCount; ++index) {
        const KeyDescriptor entry = EntryAt(keyTable, index);
        if (entry == EntryAt(defaultTable, index))
            continue;
        const int slot = SlotAt(defaultTable, index);
        if (slot < 0)
            continue;
        KeyAction& action = bank[static_cast<std::size_t>(slot)];
        // The existing record is passed in so its fields other than type and value survive.
        action = ActionOfEntry(entry, action);
    }
}
