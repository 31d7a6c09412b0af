#include "platform/SettingsStore.h"

#include "platform/FileAccess.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include <limits>
#include <memory>

namespace {

constexpr auto RegistryRoot = "Tessel_Vexlo";
constexpr auto ProductName = "Kelvane TX90 Keyboard";

// A store is a few lines; anything much larger is not one.
constexpr qint64 kMostStoreBytes = 1024 * 1024;

// Where QSettings keeps a user-scope INI store: the XDG config folder, the organisation, the application.
QString StoreFile(const QString& organisation, const QString& application)
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return application.isEmpty() ? config + u'/' + organisation + QStringLiteral(".ini")
                                 : config + u'/' + organisation + u'/' + application + QStringLiteral(".ini");
}

// Only the user's own file counts, as with a key under the current user: no system-wide fallbacks. QSettings
// reads the file as it is made, which would wait for ever on a FIFO: a file that is not a regular one of a
// store's size is refused first (nullptr), its values read as missing and nothing written over it.
std::unique_ptr<QSettings> OpenStore(const QString& file)
{
    if (CheckSmallFile(file, kMostStoreBytes) == SmallFile::Refused)
        return nullptr;
    auto settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
    settings->setFallbacksEnabled(false);
    return settings;
}

QString KeyOf(QStringView section, QStringView entry)
{
    return section.toString() + QChar(u'/') + entry.toString();
}

bool Flush(QSettings& settings)
{
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QVariant StoredValue(const QString& file, const QString& key)
{
    const auto settings = OpenStore(file);
    return settings ? settings->value(key) : QVariant();
}

bool StoreValue(const QString& file, const QString& key, const QVariant& value)
{
    const auto settings = OpenStore(file);
    if (!settings)
        return false;
    settings->setValue(key, value);
    return Flush(*settings);
}

}  // namespace

QString ApplicationStoreFile()
{
    return StoreFile(QString::fromLatin1(RegistryRoot), QString::fromLatin1(ProductName));
}

QString ProductKeyFile()
{
    return StoreFile(QString::fromLatin1(ProductName), QString());
}

namespace {

// A hand-edited value with commas reads back as a list; the text is what was meant.
QString TextOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

}  // namespace

QString GetProfileString(QStringView section, QStringView entry, const QString& defaultValue)
{
    if (entry.isEmpty())
        return defaultValue;
    const QVariant value = StoredValue(ApplicationStoreFile(), KeyOf(section, entry));
    return value.isValid() ? TextOf(value) : defaultValue;
}

bool WriteProfileString(QStringView section, QStringView entry, const QString& value)
{
    if (entry.isEmpty())
        return false;
    return StoreValue(ApplicationStoreFile(), KeyOf(section, entry), value);
}

QList<std::pair<QString, QString>> ReadProfileSection(QStringView section)
{
    QList<std::pair<QString, QString>> entries;
    const auto settings = OpenStore(ApplicationStoreFile());
    if (!settings)
        return entries;
    settings->beginGroup(section.toString());
    const QStringList keys = settings->allKeys();
    for (const QString& key : keys)
        entries.append({key, TextOf(settings->value(key))});
    return entries;
}

bool ReplaceProfileSection(QStringView section, const QList<std::pair<QString, QString>>& entries)
{
    const auto settings = OpenStore(ApplicationStoreFile());
    if (!settings)
        return false;
    settings->beginGroup(section.toString());
    settings->remove(QString());
    for (const auto& [entry, value] : entries)
        settings->setValue(entry, value);
    settings->endGroup();
    return Flush(*settings);
}

std::optional<quint32> ReadProductDword(QStringView name)
{
    const QVariant value = StoredValue(ProductKeyFile(), name.toString());
    bool ok = false;
    qulonglong number = 0;
    switch (value.typeId()) {
    case QMetaType::QString:
        number = value.toString().toULongLong(&ok, 10);
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
        ok = value.toLongLong() >= 0;
        number = static_cast<qulonglong>(value.toLongLong());
        break;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        ok = true;
        number = value.toULongLong();
        break;
    default:
        break;
    }
    if (!ok || number > std::numeric_limits<quint32>::max())
        return std::nullopt;
    return static_cast<quint32>(number);
}

bool WriteProductDword(QStringView name, quint32 value)
{
    return StoreValue(ProductKeyFile(), name.toString(), value);
}
