// The colour preset file of a profile: what a missing or damaged file reads as, what is written and in
// which form, and the reset from the skin's template.
#include "lighting/UserColourFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class UserColourFileTest : public testing::Test {
protected:
    // The file lives in a temporary directory, so each test starts without it and leaves nothing
    // behind.
    QString Path() const { return m_dir.filePath(QStringLiteral("UserDengColor_0.userd")); }
    void Write(const QByteArray& bytes) const
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // An unreadable or missing file reads as empty bytes.
    QByteArray Bytes() const
    {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

TEST_F(UserColourFileTest, AMissingFileReadsAsTheDefaults)
{
    const UserColourFile file(Path());
    // Without a file the selected preset is 0, a preset's name reads as "0", the settings carry
    // the preset number asked for with the paint tool and zero colours, and each key is red and
    // following the base colour.
    EXPECT_EQ(file.Preset(), 0);
    EXPECT_EQ(file.PresetName(4), QStringLiteral("0"));
    const KeyColourSettings settings = file.Settings(3);
    EXPECT_EQ(settings.preset, 3);
    EXPECT_EQ(settings.tool, kPaintTool);
    EXPECT_EQ(settings.baseColour, 0u);
    EXPECT_EQ(settings.paintColour, 0u);
    const UserColourFile::KeyEntry key = file.Key(3, 44);
    EXPECT_EQ(key.colour, ColourOfRgb(255, 0, 0));
    EXPECT_TRUE(key.base);
}

TEST_F(UserColourFileTest, ValuesAreReadAsWrittenAndDamagedOnesFallBack)
{
    // CRLF line ends are read too; the key lines cover a flag of 0, a flag of 9, only three
    // numbers and a non-numeric value, while key 5 has no line.
    Write("[PRESENTMODE]\r\nmode=7\r\n[MODENAME]\r\n7=Night\r\n[Mode7]\r\ntool=1\r\njcolor=10,20,30\r\n"
          "color=300,-4,255\r\n0=1,2,3,0\r\n2=1,2,3,9\r\n3=1,2,3\r\n4=red\r\n");
    const UserColourFile file(Path());
    EXPECT_EQ(file.Preset(), 7);
    EXPECT_EQ(file.PresetName(7), QStringLiteral("Night"));
    const KeyColourSettings settings = file.Settings(7);
    // tool=1 reads as the base tool, matching what Save writes for kBaseTool further down.
    EXPECT_EQ(settings.tool, kBaseTool);
    EXPECT_EQ(settings.baseColour, ColourOfRgb(10, 20, 30));
    // A colour part outside a byte is held at its end rather than wrapped into another colour.
    EXPECT_EQ(settings.paintColour, ColourOfRgb(255, 0, 255));

    const struct {
        KeyIndex key;
        RgbColour colour;
        bool base;
    } keys[] = {
        {0, ColourOfRgb(1, 2, 3), false},
        {2, ColourOfRgb(1, 2, 3), true},    // any non-zero flag follows the base colour
        {3, ColourOfRgb(255, 0, 0), true},  // three numbers: not an entry
        {4, ColourOfRgb(255, 0, 0), true},  // not numbers
        {5, ColourOfRgb(255, 0, 0), true},  // missing
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(file.Key(7, k.key).colour, k.colour);
        EXPECT_EQ(file.Key(7, k.key).base, k.base);
    }
}

TEST_F(UserColourFileTest, TheSelectedPresetIsHeldToZeroToNine)
{
    const struct {
        const char* value;
        int preset;
    } cases[] = {{"9", 9}, {"10", 9}, {"2147483648", 9}, {"-3", 0}, {"4x", 4}, {"x", 0}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Each case overwrites the same file, so only its own value is read.
        Write(QByteArray("[PRESENTMODE]\nmode=") + c.value + "\n");
        EXPECT_EQ(UserColourFile(Path()).Preset(), c.preset);
    }
}

TEST_F(UserColourFileTest, ChangesAreWrittenTogetherInTheFilesFormatKeepingTheRest)
{
    Write("; the user's own note\n[MODENAME]\n0=Day\n");
    UserColourFile file(Path());
    file.SetPreset(2);
    // An empty preset name is still written, as the line "2=".
    file.SetPresetName(2, QString());
    KeyColourSettings settings;
    settings.tool = kBaseTool;
    settings.baseColour = ColourOfRgb(1, 2, 3);
    settings.paintColour = ColourOfRgb(250, 128, 0);
    file.SetSettings(2, settings);
    file.SetKey(2, 44, {ColourOfRgb(9, 8, 7), false});
    file.SetKey(2, 125, {ColourOfRgb(0, 0, 0), true});
    // Nothing reaches the disk before the save.
    EXPECT_EQ(Bytes(), QByteArray("; the user's own note\n[MODENAME]\n0=Day\n"));
    ASSERT_TRUE(file.Save());
    // The comment line and the existing [MODENAME] entry survive; the new name goes into that
    // section, and the new [PRESENTMODE] and [Mode2] sections follow at the end with the file's
    // own LF line ends, each key as red, green, blue and a 0 or 1 flag.
    EXPECT_EQ(Bytes(), QByteArray("; the user's own note\n[MODENAME]\n0=Day\n2=\n[PRESENTMODE]\nmode=2\n"
                                  "[Mode2]\ntool=1\njcolor=1,2,3\ncolor=250,128,0\n44=9,8,7,0\n125=0,0,0,1\n"));

    // A second reader of the saved file sees the same values, so the written form round-trips.
    const UserColourFile again(Path());
    EXPECT_EQ(again.Preset(), 2);
    EXPECT_EQ(again.PresetName(2), QString());
    EXPECT_EQ(again.Settings(2).paintColour, settings.paintColour);
    EXPECT_FALSE(again.Key(2, 44).base);
}

TEST_F(UserColourFileTest, AFileThatCannotBeWrittenSaysSo)
{
    // The folder does not exist, so Save cannot create the file and reports false.
    UserColourFile file(m_dir.filePath(QStringLiteral("no such folder/UserDengColor_0.userd")));
    file.SetPreset(1);
    EXPECT_FALSE(file.Save());
}

TEST_F(UserColourFileTest, ResetCopiesTheTemplateAndWithoutOneKeepsTheFile)
{
    const QByteArray mine = "[PRESENTMODE]\nmode=5\n";
    Write(mine);
    const QString templatePath = m_dir.filePath(QStringLiteral("UserDengColor_3.userd"));
    // With no template file the reset does nothing and the user's file stays byte for byte.
    EXPECT_EQ(UserColourFile::ResetFromTemplate(Path(), templatePath), UserColourFile::Reset::TemplateMissing);
    EXPECT_EQ(Bytes(), mine);

    // The template carries a byte order mark and CRLF ends, and the reset copies it exactly
    // instead of rewriting it.
    const QByteArray shipped = "\xEF\xBB\xBF[PRESENTMODE]\r\nmode=0\r\n";
    QFile templateFile(templatePath);
    ASSERT_TRUE(templateFile.open(QIODevice::WriteOnly));
    ASSERT_EQ(templateFile.write(shipped), shipped.size());
    templateFile.close();
    EXPECT_EQ(UserColourFile::ResetFromTemplate(Path(), templatePath), UserColourFile::Reset::Done);
    EXPECT_EQ(Bytes(), shipped);
}

}  // namespace
