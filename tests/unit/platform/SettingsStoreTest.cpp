/*
 * Tests the settings stores, which are INI files under XDG_CONFIG_HOME. Profile strings live in
 * sections of the application store, and 32-bit values in the product key file. Values round trip,
 * and a missing value or an empty entry name gives the default. A store that is a FIFO or huge
 * reads as empty and is not rewritten. Product values are accepted only as non-negative integers
 * within 32 bits, given either as a number or as decimal text.
 */
#include "FifoGuard.h"

#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <sys/stat.h>

namespace {

TEST(SettingsStoreTest, StoresLieUnderTheConfigFolder)
{
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The application store sits in a subfolder, while the product key file lies directly in the
    // config folder.
    EXPECT_EQ(ApplicationStoreFile(), config + "/Tessel_Vexlo/Kelvane TX90 Keyboard.ini");
    EXPECT_EQ(ProductKeyFile(), config + "/Kelvane TX90 Keyboard.ini");
}

TEST(SettingsStoreTest, ProfileStringsRoundTripWithDefaults)
{
    // Without a store, a read returns the default that was passed in.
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
    // An empty entry name is refused on write and gives the default on read.
    EXPECT_FALSE(WriteProfileString(ProfilesSection, u"", QStringLiteral("x")));
    EXPECT_EQ(GetProfileString(ProfilesSection, u"", QStringLiteral("d")), "d");

    // Another section of the same store does not see PROFILES' values.
    EXPECT_EQ(GetProfileString(u"OTHER", u"Flip", QStringLiteral("none")), "none");
}

// The stores are read whole as they are opened: a FIFO would hold that for ever, a file of gigabytes would
// fill the memory. Either reads as empty and is never written over.
TEST(SettingsStoreTest, AStoreThatIsAFifoOrHugeIsNeitherReadNorReplaced)
{
    const struct {
        const char* name;
        std::function<void(const QString&)> make;
    } rows[] = {
        {"FIFO", [](const QString& file) { ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0); }},
        {"sparse 1 GiB",
         [](const QString& file) {
             QFile store(file);
             ASSERT_TRUE(store.open(QIODevice::WriteOnly));
             store.write("[PROFILES]\nFlip=1\ndwLanguageId=1033\n");
             ASSERT_TRUE(store.resize(qint64{1} << 30));
         }},
    };
    for (const auto& row : rows) {
        for (const QString& file : {ApplicationStoreFile(), ProductKeyFile()}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromUtf8(row.name), file).toStdString());
            QFile::remove(file);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
            row.make(file);
            struct stat before {};
            ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &before), 0);
            QString flip;
            bool flipWritten = true;
            // Starts with values the calls must change, so a call that did nothing would be
            // noticed.
            std::optional<quint32> language = 7;
            bool languageWritten = true;
            EXPECT_TRUE(ReturnsWithoutWaitingOn(file, [&] {
                flip = GetProfileString(ProfilesSection, u"Flip", QStringLiteral("0"));
                flipWritten = WriteProfileString(ProfilesSection, u"Flip", QStringLiteral("0"));
                language = ReadProductDword(LanguageIdValue);
                languageWritten = WriteProductDword(LanguageIdValue, 0x0409);
            }));
            // Only the calls on the store made into a FIFO or a huge file are checked; the other
            // store is absent or ordinary.
            if (file == ApplicationStoreFile()) {
                EXPECT_EQ(flip, "0");
                EXPECT_FALSE(flipWritten);
            } else {
                EXPECT_EQ(language, std::nullopt);
                EXPECT_FALSE(languageWritten);
            }
            struct stat after {};
            ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &after), 0);
            // The same inode and size show the file was neither rewritten nor replaced by another
            // file.
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_size, before.st_size);
            QFile::remove(file);
        }
    }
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
    // QSettings' INI format reads an unquoted comma as a list separator, yet the store still
    // returns the text as written.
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
            // The value is written through QSettings directly, so any type can be stored. The file
            // is written when key goes out of scope.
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
    // A name never written reads as nullopt, with no default.
    EXPECT_EQ(ReadProductDword(u"dwOther"), std::nullopt);
}

}  // namespace
