/*
 * Decides the language id. A stored non-zero choice wins. Otherwise the system locale is turned
 * into a Windows id, mapped through SystemLanguageMap, narrowed to LanguageTable and optionally
 * stored. CurrentLanguageIndex and LanguageFileName turn the id into a table position and a file
 * name.
 */
#include "storage/LanguageChoice.h"

#include "platform/SettingsStore.h"
#include "storage/WindowsLanguageIds.h"

#include <algorithm>

LanguageId WindowsLanguageId(const QLocale& locale)
{
    const auto matches = [&locale](QLocale::Territory territory) {
        return std::find_if(LocaleLanguageIds.begin(), LocaleLanguageIds.end(), [&](const LocaleLanguageId& entry) {
            return entry.language == locale.language() && entry.territory == territory;
        });
    };
    // An entry for the locale's exact territory is preferred; failing that, an entry for any
    // territory of its language is used.
    auto found = matches(locale.territory());
    if (found == LocaleLanguageIds.end())
        found = matches(QLocale::AnyTerritory);
    return found == LocaleLanguageIds.end() ? 0 : found->id;
}

LanguageId CurrentLanguageId(const QLocale& systemLocale, LanguageDecision decision)
{
    // A missing value, one of the wrong type and 0 all mean "not chosen yet"; the choice below overwrites it.
    const std::optional<quint32> stored = ReadProductDword(LanguageIdValue);
    if (stored.value_or(0) != 0)
        return *stored;

    // e.g. 0x1004 is mapped to 0x0404, which LanguageTable lacks, so US English is used instead.
    LanguageId id = WindowsLanguageId(systemLocale);
    const auto mapped = std::find_if(SystemLanguageMap.begin(), SystemLanguageMap.end(),
                                     [id](const LanguageMapping& mapping) { return mapping.system == id; });
    if (mapped != SystemLanguageMap.end())
        id = mapped->use;
    if (std::find(LanguageTable.begin(), LanguageTable.end(), id) == LanguageTable.end())
        id = UsEnglish;
    if (decision == LanguageDecision::Store)
        WriteProductDword(LanguageIdValue, id);
    return id;
}

int CurrentLanguageIndex(LanguageDecision decision)
{
    const auto found =
        std::find(LanguageTable.begin(), LanguageTable.end(), CurrentLanguageId(QLocale::system(), decision));
    // With a table holding only US English, an id that is found is always at position 0.
    return found == LanguageTable.end() ? 0 : static_cast<int>(found - LanguageTable.begin());
}

QString LanguageFileName(LanguageId id)
{
    return QStringLiteral("Lang") + QString::number(id, 16).toUpper().rightJustified(4, u'0') + QStringLiteral(".ini");
}
