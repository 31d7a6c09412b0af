/*
 * Gives words for bank slots, codes, media functions and keyboard function numbers, and builds a
 * table that maps words back to values. The constructor adds a word for every slot, every catalog
 * row with a name key, every media index and each named function. Add marks any word produced
 * twice as ambiguous.
 */
#include "model/KeyWords.h"

#include "model/KeyAction.h"
#include "model/KeyLookup.h"
#include "model/KeyName.h"
#include "model/KeyUsageTables.h"
#include "storage/Localisation.h"

namespace {

// The keyboard functions the language file names: FUNC_KEY_DESC1 and on.
constexpr uint32_t kNamedFunctionCount = 11;

QString RowName(int row)
{
    const KeyCatalogRow& entry = CatalogEntryOfCode(CodeOfRow(row));
    // Rows without a name key are left out, so the fallback text KeyName would give them never
    // enters the reverse table.
    return entry.nameKey.empty() ? QString() : KeyName(CodeOfRow(row));
}

}  // namespace

QString SlotName(int slot)
{
    if (slot < kKeyCatalogRowCount)
        return KeyName(CodeOfRow(slot));
    // Slots from kFirstGKeySlotA up to bank B are bank A's G keys, with slot kFirstGKeySlotA
    // becoming G1.
    if (slot < kFirstGKeySlotB)
        return QStringLiteral("G%1").arg(slot - kFirstGKeySlotA + 1);
    if (slot < kFirstGKeySlotA + kGKeySlotCount)
        return QStringLiteral("G%1 (bank B)").arg(slot - kFirstGKeySlotB + 1);
    return QStringLiteral("slot %1").arg(slot);
}

QString MediaName(uint32_t index)
{
    if (index >= kMultimediaUsages.size())
        return QStringLiteral("media function %1").arg(index);
    return KeyName(CodeOfKeyFunction(12, kMultimediaUsages[index]));
}

QString FunctionName(uint32_t number)
{
    const QString name = LoadText(QStringLiteral("FUNC_KEY_DESC%1").arg(qint64{number} + 1));
    // The language keys count from 1, so function 0 is FUNC_KEY_DESC1; a text the file lacks gets
    // a numbered fallback.
    return name == MissingText ? QStringLiteral("keyboard function %1").arg(number) : name;
}

KeyWordTable::KeyWordTable()
{
    for (int slot = 0; slot < kBankSize; ++slot)
        Add(m_slots, SlotName(slot), slot);
    for (int row = 0; row < kKeyCatalogRowCount; ++row) {
        if (const QString name = RowName(row); !name.isEmpty())
            Add(m_codes, name, CodeOfRow(row));
    }
    for (uint32_t index = 0; index < kMultimediaUsages.size(); ++index)
        Add(m_media, MediaName(index), index);
    for (uint32_t number = 0; number < kNamedFunctionCount; ++number)
        Add(m_functions, FunctionName(number), number);
}
