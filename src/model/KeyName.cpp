/*
 * Turns codes and key numbers into display names. Both go through the catalog row's name key and
 * the language file, but only KeyName falls back to a numbered placeholder text.
 */
#include "model/KeyName.h"

#include "model/KeyLookup.h"
#include "storage/Localisation.h"

namespace {

QString NameOfRow(const KeyCatalogRow& row)
{
    if (row.nameKey.empty())
        return {};
    return LoadText(QStringView(row.nameKey.data(), static_cast<qsizetype>(row.nameKey.size())));
}

}  // namespace

QString KeyName(uint32_t code)
{
    const QString name = NameOfRow(CatalogEntryOfCode(code));
    if (!name.isEmpty())
        return name;
    // The raw 32-bit code fills the text; cast to qint64, a value above 0xFFFF is kept whole
    // rather than cut down to a KeyCode.
    return FormatText(LoadText(u"UNKNOWN_KEY"), static_cast<qint64>(code));
}

QString KeyNameOfNumber(int keyNumber)
{
    const KeyCode code = CodeOfKeyNumber(keyNumber);
    if (code == kNoKey)
        return {};
    return NameOfRow(CatalogEntryOfCode(code));
}
