// Localised texts: every user-visible text is looked up by key in the language file of the current
// language, which lies in the program's folder.
#pragma once

#include "storage/FormatText.h"
#include "storage/LanguageChoice.h"

#include <QString>
#include <QStringView>

// What a lookup gives for a missing language file, section or key.
inline constexpr QStringView MissingText = u"#Error";

// Texts are cut to this many characters.
inline constexpr qsizetype MaxLanguageTextChars = 259;

// The folder of the language files (ExeDir), set once at start-up; until then every text is "#Error".
// Setting it drops the parsed file and the current language, so the next lookup decides the language
// (CurrentLanguageIndex, with `decision`) and reads the file again.
void SetLanguageFolder(const QString& folder, LanguageDecision decision = LanguageDecision::Store);

// The language file of a language index (an index outside the table means its first entry).
QString LanguageFilePath(int languageIndex);

// Section "TEXT", in the current language or the one of languageIndex. An existing empty value gives the
// empty text, not "#Error".
QString LoadText(QStringView key);
QString LoadText(QStringView key, int languageIndex);

// The same, or `fallback` when the language file lacks the key (a file made before the key existed).
QString LoadText(QStringView key, QStringView fallback);

// Section "LIGHT": captions of the lighting panel.
QString LoadLightText(QStringView key);
QString LoadLightText(QStringView key, int languageIndex);

// Section "MODE": the name of a lighting mode, keyed by its id in decimal.
QString LoadModeName(int modeId);
QString LoadModeName(int modeId, int languageIndex);
