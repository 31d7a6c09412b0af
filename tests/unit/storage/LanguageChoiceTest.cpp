/*
 * Checks how the interface language id is decided: the mapping from a locale to a numeric id, and
 * how CurrentLanguageId settles on an id, stores it in the product settings file and keeps it on
 * later runs. StoredLanguageTest removes that file before each test, so each test starts with
 * nothing stored. Its Store helper writes raw values into the file to stand for earlier or
 * malformed choices. In every first start in the rows the result is 0x0409, while a stored nonzero
 * id is kept even when no entry exists for it.
 */
#include "platform/SettingsStore.h"
#include "storage/LanguageChoice.h"

#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A territory with its own entry beats the language-wide one (en_GB gives 0x0809, not 0x0409).
// de_LU, having none, takes de's 0x0407, and a locale with no entry at all gives 0.
TEST(LanguageChoiceTest, LocalesMapToWindowsLanguageIds)
{
    const struct {
        const char* locale;
        LanguageId id;
    } rows[] = {
        {"en_US", 0x0409}, {"en_GB", 0x0809}, {"en_AU", 0x0C09}, {"en_CA", 0x1009}, {"en_NZ", 0x1409},
        {"en_IE", 0x1809}, {"en_ZA", 0x1C09}, {"en_JM", 0x2009}, {"en_BS", 0x2409}, {"en_BZ", 0x2809},
        {"en_TT", 0x2C09}, {"zh_HK", 0x0C04}, {"zh_SG", 0x1004}, {"zh_TW", 0x0404}, {"zh_CN", 0x0804},
        {"de_AT", 0x0C07}, {"de_LU", 0x0407},  // a territory without its own entry takes the language's
        {"C", 0},          {"sw_KE", 0},       // unknown to the table
    };
    // The locale goes into the failure message so a failing row can be told apart from the others.
    for (const auto& row : rows)
        EXPECT_EQ(WindowsLanguageId(QLocale(QString::fromLatin1(row.locale))), row.id) << row.locale;
}

class StoredLanguageTest : public testing::Test {
protected:
    // Removing the file makes every test begin as a first start with no stored choice.
    void SetUp() override { QFile::remove(ProductKeyFile()); }

    static void Store(const QVariant& value)
    {
        // Writing through QSettings lets a value of any QVariant type, wrong ones included, land
        // in the file under the same key the code reads.
        QSettings key(ProductKeyFile(), QSettings::IniFormat);
        key.setValue(LanguageIdValue.toString(), value);
    }
};

TEST_F(StoredLanguageTest, ChoosesStoresAndKeeps)
{
    const struct {
        const char* name;
        std::optional<QVariant> stored;
        const char* systemLocale;
        LanguageId expected;
    } rows[] = {
        {"first start, US English system", std::nullopt, "en_US", 0x0409},
        {"first start, English (United Kingdom) system", std::nullopt, "en_GB", 0x0409},
        {"first start, Chinese (Singapore) maps to a language this build lacks", std::nullopt, "zh_SG", 0x0409},
        {"first start, a system language this build lacks", std::nullopt, "de_DE", 0x0409},
        {"first start, unknown system language", std::nullopt, "C", 0x0409},
        {"0 means not chosen yet", QVariant(0), "en_GB", 0x0409},
        {"wrong type: text", QVariant(QStringLiteral("English")), "en_US", 0x0409},
        {"wrong type: list", QVariant(QStringList{"1", "2"}), "en_US", 0x0409},
        {"wrong type: negative", QVariant(-5), "en_US", 0x0409},
        {"wrong type: beyond 32 bits", QVariant(qint64(1) << 40), "en_US", 0x0409},
        {"stored choice", QVariant(0x0409), "de_DE", 0x0409},
        {"stored choice this build lacks is kept", QVariant(0x0407), "en_US", 0x0407},
        {"stored as decimal text", QVariant(QStringLiteral("1031")), "en_US", 0x0407},
    };
    // The file is removed for each row, so no row sees a choice stored by an earlier one.
    for (const auto& row : rows) {
        QFile::remove(ProductKeyFile());
        if (row.stored)
            Store(*row.stored);
        EXPECT_EQ(CurrentLanguageId(QLocale(QString::fromLatin1(row.systemLocale))), row.expected) << row.name;
        // After the call, the stored value reads back as the result. A rejected value such as -5
        // or text is replaced by 0x0409, and the decimal text "1031" reads back as 0x0407.
        EXPECT_EQ(ReadProductDword(LanguageIdValue), std::optional<quint32>(row.expected)) << row.name << ": stored";
    }
}

// tesselctl reads the choice but never makes it: a command leaves no settings behind.
TEST_F(StoredLanguageTest, AChoiceOnlyUsedIsNotStored)
{
    // UseOnly decides the id the same way but writes nothing, which the file check below confirms.
    EXPECT_EQ(CurrentLanguageId(QLocale(QStringLiteral("en_GB")), LanguageDecision::UseOnly), 0x0409u);
    EXPECT_EQ(CurrentLanguageIndex(LanguageDecision::UseOnly), 0);
    EXPECT_FALSE(QFile::exists(ProductKeyFile()));
    // A stored choice is still honoured when the decision is only used.
    Store(0x0407);
    EXPECT_EQ(CurrentLanguageId(QLocale(QStringLiteral("en_US")), LanguageDecision::UseOnly), 0x0407u);
}

TEST_F(StoredLanguageTest, IndexIsThePositionInTheTable)
{
    Store(0x0409);
    EXPECT_EQ(CurrentLanguageIndex(), 0);
    Store(0x0407);
    // The stored id is kept as 0x0407, yet its index falls back to 0 because the table has no
    // entry for it.
    EXPECT_EQ(CurrentLanguageIndex(), 0) << "an id outside the table reads the first entry's file";
    EXPECT_EQ(ReadProductDword(LanguageIdValue), std::optional<quint32>(0x0407));
}

}  // namespace
