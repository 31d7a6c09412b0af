// The languages this build offers and how a system language is narrowed to one of them.
#pragma once

#include <QtGlobal>

#include <array>

// A Windows language id (LANGID): primary language in the low ten bits, sublanguage above.
using LanguageId = quint32;

inline constexpr LanguageId UsEnglish = 0x0409;

// Addressed by language index 0-2. This product ships US English only, in all three places.
inline constexpr std::array<LanguageId, 3> LanguageTable = {UsEnglish, UsEnglish, UsEnglish};

struct LanguageMapping {
    LanguageId system;
    LanguageId use;
};

// System languages that take the language file of a close relative.
inline constexpr std::array<LanguageMapping, 12> SystemLanguageMap = {{
    {0x0C04, 0x0409},  // Chinese (Hong Kong)
    {0x1004, 0x0404},  // Chinese (Singapore)
    {0x0809, 0x0409},  // English (United Kingdom)
    {0x0C09, 0x0409},  // English (Australia)
    {0x1009, 0x0409},  // English (Canada)
    {0x1409, 0x0409},  // English (New Zealand)
    {0x1809, 0x0409},  // English (Ireland)
    {0x1C09, 0x0409},  // English (South Africa)
    {0x2009, 0x0409},  // English (Jamaica)
    {0x2409, 0x0409},  // English (Caribbean)
    {0x2809, 0x0409},  // English (Belize)
    {0x2C09, 0x0409},  // English (Trinidad and Tobago)
}};
