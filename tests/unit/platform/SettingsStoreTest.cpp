#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(SettingsStoreTest, StoresLieUnderTheConfigFolder)
{
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    EXPECT_EQ(ApplicationStoreFile(), config + "/Tessel_Vexlo/Kelvane TX90 Keyboard.ini");
    EXPECT_EQ(ProductKeyFile(), config + "/Kelvane TX90 Keyboard.ini");
}

TEST(SettingsStoreTest, ProfileStringsRoundTripWithDefaults)
{
    QFile::remove(ApplicationStoreFile());
    EXPECT_EQ(GetProfileString(ProfilesSection, u"Flip", QStringLiteral("0")), "0");
    const struct {
        const char* name;
        const char* entry;
        QString value;
    } rows[] = {
        {"number as text", "Flip", "1"},
        {"path with commas and spaces", "PROFILE01", "/home/u/my, profile.tsp"},
        {"empty value stays empty", "PROFILE02", ""},
        {"entry named by a language text", "Record delays", "1"},
    };
    for (const auto& row : rows) {
        EXPECT_TRUE(WriteProfileString(ProfilesSection, QString::fromUtf8(row.entry), row.value)) << row.name;
        EXPECT_EQ(GetProfileString(ProfilesSection, QString::fromUtf8(row.entry), QStringLiteral("?")), row.value)
            << row.name;
    }
    EXPECT_FALSE(WriteProfileString(ProfilesSection, u"", QStringLiteral("x")));
    EXPECT_EQ(GetProfileString(ProfilesSection, u"", QStringLiteral("d")), "d");

    // Another section of the same store does not see PROFILES' values.
    EXPECT_EQ(GetProfileString(u"OTHER", u"Flip", QStringLiteral("none")), "none");
}

TEST(SettingsStoreTest, HandEditedListReadsAsItsText)
{
    QFile::remove(ApplicationStoreFile());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ApplicationStoreFile()).path()));
    {
        QFile file(ApplicationStoreFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[PROFILES]\nPROFILE01=a, b\n");
    }
    EXPECT_EQ(GetProfileString(ProfilesSection, u"PROFILE01", QString()), "a, b");
}

TEST(SettingsStoreTest, ProductDwordRejectsValuesOfTheWrongType)
{
    const struct {
        const char* name;
        std::optional<QVariant> stored;
        std::optional<quint32> expected;
    } rows[] = {
        {"missing", std::nullopt, std::nullopt},
        {"number", QVariant(0x0409), 0x0409u},
        {"zero", QVariant(0), 0u},
        {"largest 32-bit", QVariant(quint32(0xFFFFFFFF)), 0xFFFFFFFFu},
        {"decimal text", QVariant(QStringLiteral("1033")), 1033u},
        {"text", QVariant(QStringLiteral("English")), std::nullopt},
        {"hexadecimal text", QVariant(QStringLiteral("0x409")), std::nullopt},
        {"negative", QVariant(-1), std::nullopt},
        {"negative text", QVariant(QStringLiteral("-1")), std::nullopt},
        {"beyond 32 bits", QVariant(qint64(0x100000000)), std::nullopt},
        {"list", QVariant(QStringList{"1", "2"}), std::nullopt},
        {"bytes", QVariant(QByteArray("\x09\x04\x00\x00", 4)), std::nullopt},
        {"empty text", QVariant(QString()), std::nullopt},
    };
    for (const auto& row : rows) {
        QFile::remove(ProductKeyFile());
        if (row.stored) {
            QSettings key(ProductKeyFile(), QSettings::IniFormat);
            key.setValue(LanguageIdValue.toString(), *row.stored);
        }
        EXPECT_EQ(ReadProductDword(LanguageIdValue), row.expected) << row.name;
    }
}

TEST(SettingsStoreTest, ProductDwordRoundTrips)
{
    QFile::remove(ProductKeyFile());
    ASSERT_TRUE(WriteProductDword(LanguageIdValue, 0x0C04));
    EXPECT_EQ(ReadProductDword(LanguageIdValue), std::optional<quint32>(0x0C04));
    EXPECT_EQ(ReadProductDword(u"dwOther"), std::nullopt);
}

}  // namespace
