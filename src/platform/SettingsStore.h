// The two per-user settings stores, kept as INI files under the XDG config folder:
//  - the application store ("Tessel_Vexlo/Kelvane TX90 Keyboard.ini"), one group per section: "PROFILES"
//    (profile list, "Flip", the record-delay option) and one "KEYBOARD_..." section of profile names per
//    keyboard (model/ProfileNames). Values are strings.
//  - the product key ("Kelvane TX90 Keyboard.ini"), whose only value is "dwLanguageId", a 32-bit number.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

inline constexpr QStringView ProfilesSection = u"PROFILES";
inline constexpr QStringView LanguageIdValue = u"dwLanguageId";

QString ApplicationStoreFile();
QString ProductKeyFile();

// A value of the application store, or defaultValue when it is missing. An empty entry name has no value.
QString GetProfileString(QStringView section, QStringView entry, const QString& defaultValue);

// false when the value could not be stored (empty entry name, store not writable).
bool WriteProfileString(QStringView section, QStringView entry, const QString& value);

// A value of the product key; nullopt when it is missing or is not a 32-bit unsigned number (text, a list,
// a negative or larger number).
std::optional<quint32> ReadProductDword(QStringView name);

bool WriteProductDword(QStringView name, quint32 value);

// Every value of one section of the application store, its entries named relative to the section (a
// nested entry as "Group/Name"), in the store's order of entries.
QList<std::pair<QString, QString>> ReadProfileSection(QStringView section);

// The section holds exactly `entries` afterwards, written in one go; false when the store is not writable.
bool ReplaceProfileSection(QStringView section, const QList<std::pair<QString, QString>>& entries);
