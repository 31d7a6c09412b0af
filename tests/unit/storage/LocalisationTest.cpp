/*
 * Checks the text lookups that read Lang<id>.ini from the language folder. LoadText covers section
 * TEXT, while LoadLightText and LoadModeName cover sections LIGHT and MODE. A missing key, file or
 * folder gives "#Error", and an empty value stays empty. Also checked: the file naming, the
 * 259-character cut, that the first lookup decides and stores the language, and that a file is
 * parsed once per folder setting. UseLanguageFile writes the file and points the lookups at its
 * folder; TearDown clears the folder.
 */
#include "platform/SettingsStore.h"
#include "storage/Localisation.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class LocalisationTest : public testing::Test {
protected:
    void TearDown() override { SetLanguageFolder(QString()); }

    // Writes Lang0409.ini into folder (default: the test's folder) and points the lookups there.
    QString UseLanguageFile(const QByteArray& content, const QString& folder = {})
    {
        // An empty folder argument means the fixture's own temporary directory.
        const QString dir = folder.isEmpty() ? m_dir.path() : folder;
        const QString path = dir + "/Lang0409.ini";
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        // The folder is set only after the file is written, because setting it is what makes later
        // lookups read the file anew.
        SetLanguageFolder(dir);
        return path;
    }

    QTemporaryDir m_dir;
};

// The file opens with extra bytes and a ';' comment line ahead of the first section; MAIN_CAPTION
// must still be found.
constexpr char LanguageFile[] = "\xEF\xBB\xBF; US English\r\n"
                                "[TEXT]\r\n"
                                "MAIN_CAPTION=Kelvane TX90 Keyboard\r\n"
                                "PROFILE_TIP=\r\n"
                                "[LIGHT]\r\n"
                                "Speed=Speed\r\n"
                                "[MODE]\r\n"
                                "1=Wave\r\n"
                                "20=Custom\r\n";

// Keys match regardless of case, but only within their own section: "Speed" exists in LIGHT, not
// in TEXT. Index 7 lies outside the table and reads entry 0's file.
TEST_F(LocalisationTest, MissingGivesErrorTextAndEmptyStaysEmpty)
{
    UseLanguageFile(LanguageFile);
    const struct {
        const char* name;
        QString actual;
        const char* expected;
    } rows[] = {
        {"text", LoadText(u"MAIN_CAPTION"), "Kelvane TX90 Keyboard"},
        {"key matched regardless of case", LoadText(u"main_caption"), "Kelvane TX90 Keyboard"},
        {"existing empty text", LoadText(u"PROFILE_TIP"), ""},
        {"missing text key", LoadText(u"NO_SUCH_KEY"), "#Error"},
        {"a key of another section", LoadText(u"Speed"), "#Error"},
        {"light caption", LoadLightText(u"Speed"), "Speed"},
        {"missing light caption", LoadLightText(u"Tool"), "#Error"},
        {"mode name by decimal id", LoadModeName(20), "Custom"},
        {"missing mode name", LoadModeName(19), "#Error"},
        {"explicit language index", LoadText(u"MAIN_CAPTION", 2), "Kelvane TX90 Keyboard"},
        {"index outside the table reads the first entry's file", LoadText(u"MAIN_CAPTION", 7), "Kelvane TX90 Keyboard"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.actual, QString::fromUtf8(row.expected)) << row.name;
}

TEST_F(LocalisationTest, MissingFileOrFolderGivesErrorText)
{
    // With no folder set, every lookup gives the error text instead of failing.
    EXPECT_EQ(LoadText(u"MAIN_CAPTION"), "#Error") << "no folder set";
    SetLanguageFolder(m_dir.path());
    EXPECT_EQ(LoadText(u"MAIN_CAPTION"), "#Error") << "no language file";
    EXPECT_EQ(LoadModeName(1), "#Error") << "no language file";
}

TEST_F(LocalisationTest, TextsAreCutTo259Characters)
{
    // The 400 x's are cut to 259 characters, while a value of exactly 259 comes back whole.
    UseLanguageFile("[TEXT]\nLONG=" + QByteArray(400, 'x') + "\nEXACT=" + QByteArray(259, 'y') + "\n");
    EXPECT_EQ(LoadText(u"LONG"), QString(259, u'x'));
    EXPECT_EQ(LoadText(u"EXACT"), QString(259, u'y'));
}

TEST_F(LocalisationTest, FileNameFollowsTheLanguageTable)
{
    SetLanguageFolder(m_dir.path());
    // Index 0 maps to Lang0409.ini. Ids are written in uppercase hexadecimal of at least four
    // digits, and a longer id keeps all its digits: 0x12345 gives Lang12345.ini.
    EXPECT_EQ(LanguageFilePath(0), m_dir.path() + "/Lang0409.ini");
    EXPECT_EQ(LanguageFileName(0x0C04), "Lang0C04.ini");
    EXPECT_EQ(LanguageFileName(0x12345), "Lang12345.ini");
}

TEST_F(LocalisationTest, FirstLookupDecidesAndStoresTheLanguage)
{
    // Removing the settings file ensures that no language has been chosen before the first lookup.
    QFile::remove(ProductKeyFile());
    UseLanguageFile(LanguageFile);
    EXPECT_EQ(ReadProductDword(LanguageIdValue), std::nullopt);
    EXPECT_EQ(LoadText(u"MAIN_CAPTION"), "Kelvane TX90 Keyboard");
    EXPECT_EQ(ReadProductDword(LanguageIdValue), std::optional<quint32>(UsEnglish));
}

// The file is parsed once; a later change to it is seen after the language folder is set again.
TEST_F(LocalisationTest, FileIsReadOnceAndAgainWhenTheFolderChanges)
{
    const QString path = UseLanguageFile("[TEXT]\nMENU_33=Exit\n");
    EXPECT_EQ(LoadText(u"MENU_33"), "Exit");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[TEXT]\nMENU_33=Quit\n");
    }
    // The rewritten file is not seen, because the parsed copy from the first lookup is still in
    // use.
    EXPECT_EQ(LoadText(u"MENU_33"), "Exit");

    QTemporaryDir other;
    UseLanguageFile("[TEXT]\nMENU_33=Leave\n", other.path());
    EXPECT_EQ(LoadText(u"MENU_33"), "Leave");
    // Setting the folder back, even to the one used before, drops the parsed copy, so the earlier
    // rewrite "Quit" is now read.
    SetLanguageFolder(m_dir.path());
    EXPECT_EQ(LoadText(u"MENU_33"), "Quit");
}

}  // namespace
