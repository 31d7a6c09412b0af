/*
 * Reads and writes a user's INI profile of key colour presets. The constructor loads the document
 * once. Getters fall back to fixed defaults when a value is missing or malformed. Setters edit
 * only the in-memory document and note whether anything changed or a set failed. Save writes the
 * whole document back only when it loaded, no set failed and something changed. Change runs load,
 * edit and save under a UserFileLock, and ResetFromTemplate copies a template file over the
 * profile under the same lock.
 */
#include "lighting/UserColourFile.h"

#include "platform/FileAccess.h"
#include "platform/WholeFile.h"
#include "storage/IniFile.h"
#include "storage/UserFileLock.h"

#include <QStringList>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

const QString kPresetSection = QStringLiteral("PRESENTMODE");
const QString kPresetKey = QStringLiteral("mode");
const QString kNamesSection = QStringLiteral("MODENAME");
const QString kToolKey = QStringLiteral("tool");
const QString kBaseColourKey = QStringLiteral("jcolor");
const QString kPaintColourKey = QStringLiteral("color");
const QString kDefaultNumber = QStringLiteral("0");
const QString kDefaultColour = QStringLiteral("0,0,0");
const QString kDefaultKey = QStringLiteral("255,0,0,1");

QString PresetSection(int preset)
{
    return QStringLiteral("Mode%1").arg(preset);
}

// The leading decimal number of a value, as the profile readers take it: "12abc" is 12, "abc" 0; a number
// beyond int is held at its end.
int LeadingNumber(const QString& text)
{
    // Eighteen digits stay below 2^63, so toLongLong cannot overflow. For example "99999999999" is
    // read as 99999999999 and then clamped to 2147483647.
    constexpr qsizetype kMostDigits = 18;  // still fits a 64-bit number
    const QString trimmed = text.trimmed();
    // A lone sign or no digits leaves toLongLong nothing it can read, and it gives 0, so "-" and
    // "abc" both read as 0.
    const qsizetype sign = trimmed.startsWith(u'-') || trimmed.startsWith(u'+') ? 1 : 0;
    qsizetype end = sign;
    while (end < trimmed.size() && end - sign < kMostDigits && trimmed.at(end).isDigit())
        ++end;
    const qint64 number = trimmed.left(end).toLongLong();
    return static_cast<int>(
        std::clamp<qint64>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// "n,n,n[,n]": exactly `count` numbers, else nothing (the caller's default then applies). Colour parts
// outside 0-255 are held at the nearest end rather than wrapped into another colour.
std::optional<QList<int>> Numbers(const QString& text, qsizetype count)
{
    const QStringList parts = text.split(u',');
    // A wrong count, such as "1,2" for a colour, gives nothing rather than a partial colour.
    if (parts.size() != count)
        return std::nullopt;
    QList<int> numbers;
    for (const QString& part : parts) {
        bool ok = false;
        // toInt accepts a sign, so "-5" passes here and ColourPart later holds it at 0. An empty
        // or non-numeric part fails the whole value.
        const int number = part.trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
        numbers << number;
    }
    return numbers;
}

uint8_t ColourPart(int value)
{
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

RgbColour ColourOfNumbers(const QList<int>& numbers)
{
    // Only the first three numbers are read; the fourth number of a key value, its flag, is left
    // to the caller.
    return ColourOfRgb(ColourPart(numbers[0]), ColourPart(numbers[1]), ColourPart(numbers[2]));
}

std::optional<RgbColour> ParseColour(const QString& text)
{
    const std::optional<QList<int>> numbers = Numbers(text, 3);
    return numbers ? std::optional(ColourOfNumbers(*numbers)) : std::nullopt;
}

QString ColourText(RgbColour colour)
{
    const std::array<uint8_t, 3> rgb = RgbOfColour(colour);
    return QStringLiteral("%1,%2,%3").arg(rgb[0]).arg(rgb[1]).arg(rgb[2]);
}

}  // namespace

UserColourFile::UserColourFile(QString path) : m_path(std::move(path))
{
    // Only a load reported as Failed makes the file unreadable, and Save never writes over a file
    // that did not load.
    m_readable = LoadIniDocument(m_path, m_document) != IniLoad::Failed;
}

QString UserColourFile::Value(const QString& section, const QString& key, const QString& fallback) const
{
    return m_document.Value(section, key).value_or(fallback);
}

void UserColourFile::SetValue(const QString& section, const QString& key, const QString& value)
{
    // Setting the value already held is skipped, so it neither marks the document changed nor
    // forces a write.
    if (const std::optional<QString> held = m_document.Value(section, key); held && *held == value)
        return;
    // A rejected set is remembered, so Save writes nothing rather than a document that lacks that
    // change.
    if (m_document.SetValue(section, key, value))
        m_changed = true;
    else
        m_setFailed = true;
}

int UserColourFile::Preset() const
{
    // A missing or non-numeric value gives preset 0. Other values are held to 0 through
    // kPresetCount - 1.
    return std::clamp(LeadingNumber(Value(kPresetSection, kPresetKey, kDefaultNumber)), 0, kPresetCount - 1);
}

QString UserColourFile::PresetName(int preset) const
{
    return Value(kNamesSection, QString::number(preset), kDefaultNumber);
}

KeyColourSettings UserColourFile::Settings(int preset) const
{
    const QString section = PresetSection(preset);
    KeyColourSettings settings;
    settings.preset = preset;
    settings.tool = LeadingNumber(Value(section, kToolKey, kDefaultNumber));
    // A value that is not three numbers reads as 0, which is black.
    settings.baseColour = ParseColour(Value(section, kBaseColourKey, kDefaultColour)).value_or(0);
    settings.paintColour = ParseColour(Value(section, kPaintColourKey, kDefaultColour)).value_or(0);
    return settings;
}

UserColourFile::KeyEntry UserColourFile::Key(int preset, KeyIndex key) const
{
    // A missing key takes the default text, which parses to red with the flag set. A malformed
    // value gets the same red-and-set result directly.
    const std::optional<QList<int>> numbers =
        Numbers(Value(PresetSection(preset), QString::number(key), kDefaultKey), 4);
    if (!numbers)
        return {ColourOfRgb(255, 0, 0), true};
    // Any nonzero fourth number sets the flag, so "0,0,255,7" is blue with the flag set.
    return {ColourOfNumbers(*numbers), (*numbers)[3] != 0};
}

void UserColourFile::SetPreset(int preset)
{
    SetValue(kPresetSection, kPresetKey, QString::number(preset));
}

void UserColourFile::SetPresetName(int preset, const QString& name)
{
    SetValue(kNamesSection, QString::number(preset), name);
}

void UserColourFile::SetSettings(int preset, const KeyColourSettings& settings)
{
    const QString section = PresetSection(preset);
    SetValue(section, kToolKey, QString::number(settings.tool));
    SetValue(section, kBaseColourKey, ColourText(settings.baseColour));
    SetValue(section, kPaintColourKey, ColourText(settings.paintColour));
}

void UserColourFile::SetKey(int preset, KeyIndex key, KeyEntry entry)
{
    // The flag is written as 1 or 0 after the three colour parts, the four-number form that Key
    // reads back.
    const QString flag = entry.base ? QStringLiteral(",1") : QStringLiteral(",0");
    SetValue(PresetSection(preset), QString::number(key), ColourText(entry.colour) + flag);
}

bool UserColourFile::Save()
{
    // Returning false here keeps a document that is missing a change from ever replacing the file.
    if (!m_readable || m_setFailed)
        return false;
    if (!m_changed)
        return true;
    if (!WriteWholeFile(m_path, m_document.Bytes()))
        return false;
    // This is cleared only after a successful write, so a failed write leaves the changes pending
    // for the next Save.
    m_changed = false;
    return true;
}

bool UserColourFile::Change(const QString& path, const std::function<void(UserColourFile&)>& change)
{
    // The lock is taken before the file is read, so loading, changing and saving all happen under
    // it. Without the lock the change still runs, but Save is never called and the result is
    // false.
    const UserFileLock lock;
    UserColourFile file(path);
    change(file);
    return lock.Held() && file.Save();
}

UserColourFile::Reset UserColourFile::ResetFromTemplate(const QString& path, const QString& templatePath)
{
    QByteArray bytes;
    // The template is read before the lock is taken. A missing template is reported on its own;
    // any other read failure gives Failed.
    switch (ReadSmallFile(templatePath, MaxIniFileBytes, bytes)) {
    case SmallFile::Ok:
        break;
    case SmallFile::Missing:
        return Reset::TemplateMissing;
    case SmallFile::Refused:
    case SmallFile::Failed:
        return Reset::Failed;
    }
    const UserFileLock lock;
    // Without the lock nothing is written and the result is Failed.
    return lock.Held() && WriteWholeFile(path, bytes) ? Reset::Done : Reset::Failed;
}
