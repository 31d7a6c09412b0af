/*
 * Checks the shipped US English language file in the build output folder against the list of known
 * text keys, and checks that the lookups built on it name every lighting mode and fill their
 * format texts. The fixture points the language folder at that build folder for each test and
 * clears it afterwards, so no later test inherits it.
 */
#include "storage/IniFile.h"
#include "storage/KnownTextKeys.h"
#include "storage/Localisation.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// The length is passed explicitly because a u16string_view need not end in a null.
QString ToQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

class LanguageFileTest : public testing::Test {
protected:
    void SetUp() override { SetLanguageFolder(QStringLiteral(TESSEL_BIN_DIR)); }
    void TearDown() override { SetLanguageFolder(QString()); }
};

TEST_F(LanguageFileTest, HasEveryKnownKey)
{
    IniDocument file;
    ASSERT_EQ(LoadIniDocument(QStringLiteral(TESSEL_BIN_DIR "/Lang0409.ini"), file), IniLoad::Loaded);
    QSet<QString> seen;
    for (const KnownTextKey& known : KnownTextKeys) {
        const QString section = ToQString(known.section);
        const QString key = ToQString(known.key);
        const QString name = section + "/" + key;
        // Names are compared case-folded, so two entries differing only in case count as one key
        // listed twice.
        EXPECT_FALSE(seen.contains(name.toCaseFolded())) << name.toStdString() << " is listed twice";
        seen.insert(name.toCaseFolded());

        const std::optional<QString> value = file.Value(section, key);
        // ASSERT ends the test at the first missing key, because the checks below dereference the
        // value.
        ASSERT_TRUE(value.has_value()) << name.toStdString() << " is missing";
        EXPECT_FALSE(value->isEmpty()) << name.toStdString() << " is empty";
        EXPECT_LE(value->size(), MaxLanguageTextChars) << name.toStdString() << " is too long";
    }
}

TEST_F(LanguageFileTest, NamesEveryLightingMode)
{
    // Modes 1 to 20 must each have a name; a missing one reads as MissingText.
    for (int mode = 1; mode <= 20; ++mode)
        EXPECT_NE(LoadModeName(mode), MissingText) << "mode " << mode;
}

// The texts used as formats take their one argument and keep no placeholder of their own.
TEST_F(LanguageFileTest, FormatTextsTakeTheirArgument)
{
    const struct {
        const char16_t* key;
        qint64 number;
        const char* shown;
    } numbers[] = {
        {u"UNKNOWN_KEY", 0x159, "0159"},
        {u"MACRO_ERR_MAX", 100, "100"},
        {u"MACRO_ACTION_ERR_DELAY_MAX", 40000, "40000"},
    };
    // 0x159 must show as "0159", so that text prints its number as four hexadecimal digits, while
    // the other two show decimal. No '%' may remain, which means no placeholder was left unfilled.
    for (const auto& row : numbers) {
        const QString filled = FormatText(LoadText(row.key), row.number);
        EXPECT_TRUE(filled.contains(QString::fromLatin1(row.shown))) << filled.toStdString();
        EXPECT_FALSE(filled.contains(u'%')) << filled.toStdString();
    }
    const QString filled = FormatText(LoadText(u"PROFILE_FORMAT_ERROR"), QStringLiteral("/home/u/x.tsp"));
    EXPECT_TRUE(filled.contains(QStringLiteral("/home/u/x.tsp"))) << filled.toStdString();
    EXPECT_FALSE(filled.contains(u'%')) << filled.toStdString();
}

}  // namespace
