#include "editors/RecordDelayOption.h"

#include "platform/SettingsStore.h"
#include "storage/Localisation.h"

namespace {

// Changing the language used to lose the option with its caption; the caption of the current language
// is the one an earlier version will have stored it under.
QString StoredUnderCaption()
{
    const QString caption = LoadText(u"MACRO_ACTION_RECORD_DELAY");
    if (caption.isEmpty() || caption == MissingText)
        return {};
    return GetProfileString(ProfilesSection, caption, QString());
}

}  // namespace

bool ReadRecordDelayOption()
{
    QString stored = GetProfileString(ProfilesSection, RecordDelayValueName, QString());
    if (stored.isNull())
        stored = StoredUnderCaption();
    bool isNumber = false;
    return stored.trimmed().toInt(&isNumber) == 1 && isNumber;
}

bool WriteRecordDelayOption(bool on)
{
    return WriteProfileString(ProfilesSection, RecordDelayValueName, on ? QStringLiteral("1") : QStringLiteral("0"));
}
