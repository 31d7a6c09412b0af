#include "platform/SettingsStore.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

#include <limits>
#include <memory>

namespace {

constexpr auto RegistryRoot = "Tessel_Vexlo";
constexpr auto ProductName = "Kelvane TX90 Keyboard";

// Only the user's own file counts, as with a key under the current user: no system-wide fallbacks.
std::unique_ptr<QSettings> OpenStore(const QString& organisation, const QString& application)
{
    auto settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, organisation, application);
    settings->setFallbacksEnabled(false);
    return settings;
}

std::unique_ptr<QSettings> ApplicationStore()
{
    return OpenStore(QString::fromLatin1(RegistryRoot), QString::fromLatin1(ProductName));
}

std::unique_ptr<QSettings> ProductKey()
{
    return OpenStore(QString::fromLatin1(ProductName), QString());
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

}  // namespace

QString ApplicationStoreFile()
{
    return ApplicationStore()->fileName();
}

QString ProductKeyFile()
{
    return ProductKey()->fileName();
}

QString GetProfileString(QStringView section, QStringView entry, const QString& defaultValue)
{
    if (entry.isEmpty())
        return defaultValue;
    const QVariant value = ApplicationStore()->value(KeyOf(section, entry));
    if (!value.isValid())
        return defaultValue;
    // A hand-edited value with commas reads back as a list; the text is what was meant.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

bool WriteProfileString(QStringView section, QStringView entry, const QString& value)
{
    if (entry.isEmpty())
        return false;
    const auto settings = ApplicationStore();
    settings->setValue(KeyOf(section, entry), value);
    return Flush(*settings);
}

std::optional<quint32> ReadProductDword(QStringView name)
{
    const QVariant value = ProductKey()->value(name.toString());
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
    const auto settings = ProductKey();
    settings->setValue(name.toString(), value);
    return Flush(*settings);
}
