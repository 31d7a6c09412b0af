#include "editors/RecordDelayOption.h"
#include "platform/SettingsStore.h"
#include "storage/Localisation.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// The caption the English language file gives the option, under which earlier versions stored it.
constexpr QStringView kEnglishCaption = u"Record delays";

class RecordDelayOptionTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetLanguageFolder(QStringLiteral(TESSEL_BIN_DIR));
        QFile::remove(ApplicationStoreFile());
    }
    void TearDown() override { SetLanguageFolder(QString()); }
};

TEST_F(RecordDelayOptionTest, StoredUnderItsOwnNameWhateverTheLanguage)
{
    EXPECT_FALSE(ReadRecordDelayOption()) << "off by default";
    ASSERT_TRUE(WriteRecordDelayOption(true));
    EXPECT_EQ(GetProfileString(ProfilesSection, RecordDelayValueName, QString()), QStringLiteral("1"));
    EXPECT_TRUE(ReadRecordDelayOption());

    // A caption left behind by an earlier version no longer decides once the own name has a value.
    ASSERT_TRUE(WriteProfileString(ProfilesSection, kEnglishCaption, QStringLiteral("0")));
    EXPECT_TRUE(ReadRecordDelayOption());
}

TEST_F(RecordDelayOptionTest, ReadsTheCaptionOfEarlierVersionsWhenItsOwnNameIsMissing)
{
    ASSERT_EQ(LoadText(u"MACRO_ACTION_RECORD_DELAY"), kEnglishCaption);
    ASSERT_TRUE(WriteProfileString(ProfilesSection, kEnglishCaption, QStringLiteral("1")));
    EXPECT_TRUE(ReadRecordDelayOption());
}

TEST_F(RecordDelayOptionTest, AnythingButOneReadsAsOff)
{
    for (const char* stored : {"0", "2", "-1", "yes", "", "1x"}) {
        ASSERT_TRUE(WriteProfileString(ProfilesSection, RecordDelayValueName, QString::fromLatin1(stored)));
        EXPECT_FALSE(ReadRecordDelayOption()) << stored;
    }
}

}  // namespace
