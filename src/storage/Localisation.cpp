#include "storage/Localisation.h"

#include "storage/IniFile.h"

#include <QDir>

#include <mutex>
#include <optional>

namespace {

// The one program-wide language state. The file is parsed on the first lookup and again only when a
// lookup needs another file (the language or the folder changed), so a lookup is a hash search. The current
// language is decided on the first lookup without an index and kept until the folder is set again.
struct LanguageState {
    std::mutex mutex;
    QString folder;
    LanguageDecision decision = LanguageDecision::Store;
    std::optional<int> currentIndex;
    QString parsedPath;  // empty: nothing parsed yet
    bool parsedFileExists = false;
    IniDocument parsed;
};

LanguageState& State()
{
    static LanguageState state;
    return state;
}

QString FilePathIn(const QString& folder, int languageIndex)
{
    if (languageIndex < 0 || languageIndex >= static_cast<int>(LanguageTable.size()))
        languageIndex = 0;
    return QDir(folder).filePath(LanguageFileName(LanguageTable[static_cast<std::size_t>(languageIndex)]));
}

// languageIndex nullopt: the current language.
QString Lookup(QStringView section, QStringView key, std::optional<int> languageIndex)
{
    LanguageState& state = State();
    const std::lock_guard lock(state.mutex);
    if (state.folder.isEmpty())
        return MissingText.toString();
    if (!languageIndex) {
        if (!state.currentIndex)
            state.currentIndex = CurrentLanguageIndex(state.decision);
        languageIndex = state.currentIndex;
    }
    const QString path = FilePathIn(state.folder, *languageIndex);
    if (path != state.parsedPath) {
        state.parsed = IniDocument();
        state.parsedFileExists = LoadIniDocument(path, state.parsed) == IniLoad::Loaded;
        state.parsedPath = path;
    }
    const std::optional<QString> value = state.parsedFileExists ? state.parsed.Value(section, key) : std::nullopt;
    return CutText(value.value_or(MissingText.toString()), MaxLanguageTextChars);
}

}  // namespace

void SetLanguageFolder(const QString& folder, LanguageDecision decision)
{
    LanguageState& state = State();
    const std::lock_guard lock(state.mutex);
    state.folder = folder;
    state.decision = decision;
    state.currentIndex.reset();
    state.parsedPath.clear();
    state.parsed = IniDocument();
}

QString LanguageFilePath(int languageIndex)
{
    LanguageState& state = State();
    const std::lock_guard lock(state.mutex);
    return state.folder.isEmpty() ? QString() : FilePathIn(state.folder, languageIndex);
}

QString LoadText(QStringView key)
{
    return Lookup(u"TEXT", key, std::nullopt);
}

QString LoadText(QStringView key, QStringView fallback)
{
    const QString text = LoadText(key);
    return text == MissingText ? fallback.toString() : text;
}

QString LoadText(QStringView key, int languageIndex)
{
    return Lookup(u"TEXT", key, languageIndex);
}

QString LoadLightText(QStringView key)
{
    return Lookup(u"LIGHT", key, std::nullopt);
}

QString LoadLightText(QStringView key, int languageIndex)
{
    return Lookup(u"LIGHT", key, languageIndex);
}

QString LoadModeName(int modeId)
{
    return Lookup(u"MODE", QString::number(modeId), std::nullopt);
}

QString LoadModeName(int modeId, int languageIndex)
{
    return Lookup(u"MODE", QString::number(modeId), languageIndex);
}
