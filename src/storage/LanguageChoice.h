// Which language the texts are shown in: the user's stored choice, else the system's language narrowed to
// one this build offers.
#pragma once

#include "storage/LanguageTables.h"

#include <QLocale>
#include <QString>

// The Windows language id of a locale; 0 when the locale is not one we know.
LanguageId WindowsLanguageId(const QLocale& locale);

// Whether a language decided because none was stored is stored for the next runs. The window decides it;
// tesselctl only reads it, so a command run leaves no settings behind.
enum class LanguageDecision { Store, UseOnly };

// The stored "dwLanguageId" when it is set (a stored id the build does not offer is kept as it is).
// Otherwise, and when the stored value is missing or of the wrong type, the system language mapped and
// narrowed to the language table (US English when it has no entry there) is returned, and stored unless
// `decision` says otherwise.
LanguageId CurrentLanguageId(const QLocale& systemLocale = QLocale::system(),
                             LanguageDecision decision = LanguageDecision::Store);

// The first position of CurrentLanguageId in the language table; 0 when it is not there.
[[nodiscard]] int CurrentLanguageIndex(LanguageDecision decision = LanguageDecision::Store);

// "Lang0409.ini" for US English: the id as four upper-case hexadecimal digits.
QString LanguageFileName(LanguageId id);
