// Windows language ids of the locales a user's system may report. An entry with AnyTerritory stands for
// every territory of its language that has no entry of its own.
#pragma once

#include "storage/LanguageTables.h"

#include <QLocale>

#include <array>

// One row of the table: a locale as QLocale reports it, paired with the id it maps to. A language
// may have several rows, one per territory that needs its own id, plus one AnyTerritory row for
// the rest. For example, Spanish in Mexico has its own row and gets 0x080A, while Spanish in Spain
// has none and takes the Spanish AnyTerritory row, 0x0C0A.
struct LocaleLanguageId {
    // QLocale's language enum. Norwegian is listed only as NorwegianBokmal, so a locale that
    // reports another Norwegian value matches no row here.
    QLocale::Language language;
    // Either a specific territory or QLocale::AnyTerritory. AnyTerritory is a catch-all for its
    // language, not a territory a real locale reports.
    QLocale::Territory territory;
    // Distinct locales may share an id. Eight Caribbean English rows all carry 0x2409, and the
    // English AnyTerritory row repeats the UnitedStates id, as the Chinese one repeats China's.
    LanguageId id;
};

// The element type and the row count are deduced from the initialisers, so adding a row needs no
// other change here. Within each language, its specific-territory rows come before its
// AnyTerritory row. Rows with the same language and territory but different ids would be
// ambiguous, so add each pair at most once.
inline constexpr std::array LocaleLanguageIds = {
    LocaleLanguageId{QLocale::English, QLocale::UnitedStates, 0x0409},
    LocaleLanguageId{QLocale::English, QLocale::UnitedKingdom, 0x0809},
    LocaleLanguageId{QLocale::English, QLocale::Australia, 0x0C09},
    LocaleLanguageId{QLocale::English, QLocale::Canada, 0x1009},
    LocaleLanguageId{QLocale::English, QLocale::NewZealand, 0x1409},
    LocaleLanguageId{QLocale::English, QLocale::Ireland, 0x1809},
    LocaleLanguageId{QLocale::English, QLocale::SouthAfrica, 0x1C09},
    LocaleLanguageId{QLocale::English, QLocale::Jamaica, 0x2009},
    LocaleLanguageId{QLocale::English, QLocale::Bahamas, 0x2409},
    LocaleLanguageId{QLocale::English, QLocale::Barbados, 0x2409},
    LocaleLanguageId{QLocale::English, QLocale::AntiguaAndBarbuda, 0x2409},
    LocaleLanguageId{QLocale::English, QLocale::Dominica, 0x2409},
    LocaleLanguageId{QLocale::English, QLocale::Grenada, 0x2409},
    LocaleLanguageId{QLocale::English, QLocale::SaintLucia, 0x2409},
    LocaleLanguageId{QLocale::English, QLocale::SaintVincentAndGrenadines, 0x2409},
    LocaleLanguageId{QLocale::English, QLocale::SaintKittsAndNevis, 0x2409},
    LocaleLanguageId{QLocale::English, QLocale::Belize, 0x2809},
    LocaleLanguageId{QLocale::English, QLocale::TrinidadAndTobago, 0x2C09},
    LocaleLanguageId{QLocale::English, QLocale::Zimbabwe, 0x3009},
    LocaleLanguageId{QLocale::English, QLocale::Philippines, 0x3409},
    LocaleLanguageId{QLocale::English, QLocale::India, 0x4009},
    LocaleLanguageId{QLocale::English, QLocale::Malaysia, 0x4409},
    LocaleLanguageId{QLocale::English, QLocale::Singapore, 0x4809},
    LocaleLanguageId{QLocale::English, QLocale::AnyTerritory, 0x0409},
    LocaleLanguageId{QLocale::Chinese, QLocale::Taiwan, 0x0404},
    LocaleLanguageId{QLocale::Chinese, QLocale::China, 0x0804},
    LocaleLanguageId{QLocale::Chinese, QLocale::HongKong, 0x0C04},
    LocaleLanguageId{QLocale::Chinese, QLocale::Singapore, 0x1004},
    LocaleLanguageId{QLocale::Chinese, QLocale::Macau, 0x1404},
    LocaleLanguageId{QLocale::Chinese, QLocale::AnyTerritory, 0x0804},
    LocaleLanguageId{QLocale::German, QLocale::Switzerland, 0x0807},
    LocaleLanguageId{QLocale::German, QLocale::Austria, 0x0C07},
    LocaleLanguageId{QLocale::German, QLocale::AnyTerritory, 0x0407},
    LocaleLanguageId{QLocale::French, QLocale::Belgium, 0x080C},
    LocaleLanguageId{QLocale::French, QLocale::Canada, 0x0C0C},
    LocaleLanguageId{QLocale::French, QLocale::Switzerland, 0x100C},
    LocaleLanguageId{QLocale::French, QLocale::AnyTerritory, 0x040C},
    LocaleLanguageId{QLocale::Spanish, QLocale::Mexico, 0x080A},
    LocaleLanguageId{QLocale::Spanish, QLocale::AnyTerritory, 0x0C0A},
    LocaleLanguageId{QLocale::Portuguese, QLocale::Portugal, 0x0816},
    LocaleLanguageId{QLocale::Portuguese, QLocale::AnyTerritory, 0x0416},
    LocaleLanguageId{QLocale::Italian, QLocale::AnyTerritory, 0x0410},
    LocaleLanguageId{QLocale::Japanese, QLocale::AnyTerritory, 0x0411},
    LocaleLanguageId{QLocale::Korean, QLocale::AnyTerritory, 0x0412},
    LocaleLanguageId{QLocale::Russian, QLocale::AnyTerritory, 0x0419},
    LocaleLanguageId{QLocale::Dutch, QLocale::AnyTerritory, 0x0413},
    LocaleLanguageId{QLocale::Polish, QLocale::AnyTerritory, 0x0415},
    LocaleLanguageId{QLocale::Swedish, QLocale::AnyTerritory, 0x041D},
    LocaleLanguageId{QLocale::Danish, QLocale::AnyTerritory, 0x0406},
    LocaleLanguageId{QLocale::NorwegianBokmal, QLocale::AnyTerritory, 0x0414},
    LocaleLanguageId{QLocale::Finnish, QLocale::AnyTerritory, 0x040B},
    LocaleLanguageId{QLocale::Czech, QLocale::AnyTerritory, 0x0405},
    LocaleLanguageId{QLocale::Hungarian, QLocale::AnyTerritory, 0x040E},
    LocaleLanguageId{QLocale::Greek, QLocale::AnyTerritory, 0x0408},
    LocaleLanguageId{QLocale::Turkish, QLocale::AnyTerritory, 0x041F},
    LocaleLanguageId{QLocale::Ukrainian, QLocale::AnyTerritory, 0x0422},
    LocaleLanguageId{QLocale::Arabic, QLocale::AnyTerritory, 0x0401},
    LocaleLanguageId{QLocale::Hebrew, QLocale::AnyTerritory, 0x040D},
    LocaleLanguageId{QLocale::Thai, QLocale::AnyTerritory, 0x041E},
    LocaleLanguageId{QLocale::Vietnamese, QLocale::AnyTerritory, 0x042A},
};
