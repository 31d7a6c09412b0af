// The per-key tools against a keyboard behind the fake library and preset files in a folder of the test's
// own: the reports each tool sends, the file it leaves, and what the model holds.
#include "LightingKeyboard.h"

#include "lighting/KeyColourWrites.h"
#include "lighting/UserColourFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

// Tests the per-key colour tools against a keyboard faked in memory, with preset files kept in a
// temporary folder of each test's own. Each test marks the fake's reports, runs one or more tools
// on the model, and then compares three things: the hex rows the keyboard received, what the
// preset file holds, and the colours and base-colour flags the model holds. Profile 1 is current
// unless a test changes it. Rows are compared either whole or by their two-digit command codes.
// The preset file is written by hand where a test needs a particular starting state.
constexpr int kControlOfKey44 = 1045;
constexpr KeyIndex kKey44 = 44;
const RgbColour kRed = ColourOfRgb(255, 0, 0);

// Builds lowercase hex, two digits per byte, padded with zero bytes before and after; for example
// Hex({1, 2, 3}, 0, 51) gives "010203" followed by 102 '0' characters, which is 54 bytes in all.
std::string Hex(std::initializer_list<int> bytes, std::size_t zerosBefore = 0, std::size_t zerosAfter = 0)
{
    // Each zero byte takes two hex characters.
    std::string hex(zerosBefore * 2, '0');
    for (int byte : bytes) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", byte);
        hex += two;
    }
    return hex + std::string(zerosAfter * 2, '0');
}

// The command codes of the rows, for the shape of a series.
std::vector<std::string> Commands(const std::vector<std::string>& rows)
{
    std::vector<std::string> commands;
    for (const std::string& row : rows)
        commands.push_back(row.substr(0, 2));
    return commands;
}

class KeyColourWritesTest : public testing::Test {
protected:
    KeyColourWritesTest()
    {
        // Both paths lie in the test's own temporary directory, so each test begins without any
        // preset file unless it writes one.
        model.keyColours.files = {m_dir.filePath(QStringLiteral("UserDengColor_")),
                                  m_dir.filePath(QStringLiteral("UserDengColor_3.userd"))};
        model.state.currentProfile = 1;
    }
    void WriteFile(int profile, const QByteArray& bytes) const
    {
        QFile file(model.keyColours.files.OfProfile(profile));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    UserColourFile File(int profile) const { return UserColourFile(model.keyColours.files.OfProfile(profile)); }
    // Dereferences the key position without checking it, so this is only called with controls that
    // have a colour key.
    bool FlagOf(int controlId) const
    {
        return model.keyColours.BaseFlag(model.state.currentProfile, *ColourKeyPosition(controlId));
    }

    QTemporaryDir m_dir;
    LightingKeyboard keyboard;
    LightingModel model;
};

TEST_F(KeyColourWritesTest, SendAllColoursWritesEightRowsOfEighteenKeys)
{
    model.keyColours.table.SetColour(1, 0, ColourOfRgb(1, 2, 3));
    model.keyColours.table.SetColour(1, 18, ColourOfRgb(4, 5, 6));
    model.keyColours.table.SetColour(1, 125, ColourOfRgb(7, 8, 9));
    model.keyColours.table.SetColour(2, 0, ColourOfRgb(0xEE, 0xEE, 0xEE));  // another profile's, not sent
    keyboard.MarkReports();
    ASSERT_TRUE(SendAllColours(model.keyColours.table, 1).Ok());

    // The expected series is a begin row, eight rows of 18 keys at 3 bytes each (length 0x36 =
    // 54), and an end row.
    std::vector<std::string> expected{kBeginRow};
    for (int i = 0; i < 8; ++i) {
        char head[16];
        // Row i starts at 512 + 54·i; for example i = 6 gives 836 = 0x0344, which holds keys
        // 108–125.
        std::snprintf(head, sizeof head, "11 36 %04x ", 512 + 54 * i);
        std::string data = Hex({}, 54);
        if (i == 0)
            data = Hex({1, 2, 3}, 0, 51);
        if (i == 1)
            data = Hex({4, 5, 6}, 0, 51);
        // Key 125 is the last key of row 6, so its three bytes come after the 51 zero bytes of
        // keys 108–124.
        if (i == 6)  // keys 108-125
            data = Hex({7, 8, 9}, 51, 0);
        expected.push_back(head + data);
    }
    expected.push_back(kEndRow);
    EXPECT_EQ(keyboard.Rows(), expected);
}

TEST_F(KeyColourWritesTest, AFreshFilePaintsEveryKeyRedFollowingTheBaseColourExceptWhatWasPainted)
{
    // With no file present, every key loads as red and follows the base colour.
    ASSERT_TRUE(LoadPreset(model.keyColours, 1).Ok());
    for (const auto& [controlId, colour] : KeyColoursByControl(model.keyColours, 1)) {
        SCOPED_TRACE(controlId);
        EXPECT_EQ(colour, kRed);
        EXPECT_TRUE(FlagOf(controlId));
    }

    const RgbColour paint = ColourOfRgb(0x12, 0x34, 0x56);
    ASSERT_TRUE(SetPaintColour(model, paint).Ok());
    keyboard.MarkReports();
    const KeyColourResult painted = PaintKey(model, kControlOfKey44);
    EXPECT_TRUE(painted.Ok());
    EXPECT_EQ(painted.file, PresetFileOutcome::Saved);
    // The address is 512 + 44·3 = 644 = 0x0284: profile 1's colours start at 512, three bytes per
    // key.
    EXPECT_EQ(keyboard.Rows(), (std::vector<std::string>{kBeginRow, "11 03 0284 123456", kEndRow}));
    // A painted key stops following the base colour.
    EXPECT_FALSE(FlagOf(kControlOfKey44));

    const RgbColour base = ColourOfRgb(0, 0x80, 0xFF);
    keyboard.MarkReports();
    ASSERT_TRUE(SetBaseColour(model, base).Ok());
    const std::vector<std::string> rows = keyboard.Rows();
    EXPECT_EQ(Commands(rows),
              (std::vector<std::string>{"01", "11", "11", "11", "11", "11", "11", "11", "11", "02", "01", "06", "02"}));
    // The address 0x33 = 51 is profile 1's record at 42 plus offset 9.
    EXPECT_EQ(rows[11], "06 03 0033 0080ff");  // bytes 9-11 of profile 1's record
    const std::map<int, RgbColour> colours = KeyColoursByControl(model.keyColours, 1);
    EXPECT_EQ(colours.at(kControlOfKey44), paint);
    EXPECT_TRUE(std::all_of(colours.begin(), colours.end(),
                            [&](const auto& key) { return key.first == kControlOfKey44 || key.second == base; }));

    // The file holds the same, so the next load shows it again.
    const UserColourFile file = File(1);
    EXPECT_EQ(file.Settings(0).baseColour, base);
    EXPECT_EQ(file.Key(0, kKey44).colour, paint);
    EXPECT_FALSE(file.Key(0, kKey44).base);
    EXPECT_EQ(file.Key(0, 0).colour, base);
    EXPECT_TRUE(file.Key(0, 0).base);

    // The colour held already: the colours and the record go again, the file stays as it is.
    keyboard.MarkReports();
    ASSERT_TRUE(SetBaseColour(model, base).Ok());
    // Setting the base colour it already holds still sends both series again.
    EXPECT_EQ(keyboard.Rows(), rows);
}

// tesselctl runs a base colour change as a new process, from what the file says: after a send that failed
// part-way, the file already has the new colour, and the same change run again must still send it.
TEST_F(KeyColourWritesTest, ABaseColourChangeThatFailedIsRepairedByRunningItAgain)
{
    ASSERT_TRUE(LoadPreset(model.keyColours, 1).Ok());
    const RgbColour base = ColourOfRgb(0x10, 0x20, 0x30);
    // 512 + 54·3 = 674 = 0x02a2, which is the row of keys 54–71.
    constexpr int kFourthRowAddress = 512 + 54 * 3;
    keyboard.FailCommand(17, kFourthRowAddress);
    keyboard.MarkReports();
    EXPECT_FALSE(SetBaseColour(model, base).Ok());
    EXPECT_EQ(Commands(keyboard.Rows()), (std::vector<std::string>{"01", "11", "11", "11", "11", "11", "11", "02"}))
        << "three rows taken, three attempts at the fourth, and no record write after it";
    keyboard.FailCommand(-1);

    // A new model is read only from the file, as a new process would be, and the file already
    // holds the new base colour.
    LightingModel rerun;
    rerun.keyColours.files = model.keyColours.files;
    rerun.state.currentProfile = 1;
    ReadPreset(rerun.keyColours, 1);
    keyboard.MarkReports();
    ASSERT_TRUE(SetBaseColour(rerun, base).Ok());
    const std::vector<std::string> rows = keyboard.Rows();
    ASSERT_EQ(Commands(rows),
              (std::vector<std::string>{"01", "11", "11", "11", "11", "11", "11", "11", "11", "02", "01", "06", "02"}));
    // The row that failed, keys 54-71, whose keys follow the base colour in a fresh file.
    EXPECT_EQ(rows[4].substr(0, 11), "11 36 02a2 ");
    EXPECT_NE(rows[4].find("102030"), std::string::npos) << rows[4];
}

// Painting several keys stops at the first key the keyboard does not take, as a series does; what the
// model and the file keep is what the keyboard took, so painting the same keys again sends the rest.
TEST_F(KeyColourWritesTest, PaintingKeysStopsAtTheFirstKeyNotTakenAndKeepsOnlyTheKeysTaken)
{
    ASSERT_TRUE(LoadPreset(model.keyColours, 1).Ok());
    constexpr int kProfileOneColoursAddress = 512;
    const RgbColour paint = ColourOfRgb(0x12, 0x34, 0x56);
    const std::array<KeyIndex, 3> keys{0, kKey44, 21};
    // The refused address is key 44's colour at 512 + 44·3; key 21's address would be 512 + 63 =
    // 0x023f.
    keyboard.FailCommand(17, kProfileOneColoursAddress + kKey44 * 3);
    keyboard.MarkReports();
    const KeyColourResult painted = PaintKeys(model, keys, {paint, false});
    EXPECT_EQ(painted.keyboard.outcome, LightingOutcome::Failed);
    const std::vector<std::string> rows = keyboard.Rows();
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "11 03 0200 123456"), 1) << "the key before";
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "11 03 0284 123456"), 3) << "three attempts at the refused key";
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "11 03 023f 123456"), 0) << "nothing after it";
    // Only key 0, which the keyboard took, changes in the model and the file.
    EXPECT_EQ(model.keyColours.table.Colour(1, 0), paint);
    EXPECT_EQ(model.keyColours.table.Colour(1, kKey44), kRed);
    EXPECT_EQ(model.keyColours.table.Colour(1, 21), kRed);
    EXPECT_EQ(File(1).Key(0, 0).colour, paint);
    EXPECT_EQ(File(1).Key(0, kKey44).colour, kRed);
    EXPECT_TRUE(FlagOf(kControlOfKey44)) << "the refused key still follows the base colour";

    keyboard.FailCommand(-1);
    keyboard.MarkReports();
    ASSERT_TRUE(PaintKeys(model, keys, {paint, false}).Ok());
    EXPECT_EQ(Commands(keyboard.Rows()),
              (std::vector<std::string>{"01", "11", "02", "01", "11", "02", "01", "11", "02"}));
    EXPECT_EQ(File(1).Key(0, kKey44).colour, paint);
    EXPECT_EQ(File(1).Key(0, 21).colour, paint);
}

TEST_F(KeyColourWritesTest, TheToolDecidesColourAndFlagAndAnUnknownToolPaintsNothing)
{
    // With tool=1, the key is sent the jcolor value 010203, not color's 040506 nor the file's own
    // 9,9,9, and it follows the base colour afterwards.
    WriteFile(1, "[Mode0]\ntool=1\njcolor=1,2,3\ncolor=4,5,6\n44=9,9,9,0\n");
    ReadPreset(model.keyColours, 1);
    keyboard.MarkReports();
    ASSERT_TRUE(PaintKey(model, kControlOfKey44).Ok());
    EXPECT_EQ(keyboard.Rows(), (std::vector<std::string>{kBeginRow, "11 03 0284 010203", kEndRow}));
    EXPECT_TRUE(FlagOf(kControlOfKey44));

    // No tool paints anything for tool=7.
    WriteFile(1, "[Mode0]\ntool=7\n");
    ReadPreset(model.keyColours, 1);
    const QByteArray before = "[Mode0]\ntool=7\n";
    keyboard.MarkReports();
    // A tool that paints nothing is no failure; a control of no colour key is.
    const std::pair<int, LightingOutcome> clicks[] = {{kControlOfKey44, LightingOutcome::NothingSent},
                                                      {999, LightingOutcome::Rejected}};
    for (const auto& [controlId, outcome] : clicks) {
        SCOPED_TRACE(controlId);
        EXPECT_EQ(PaintKey(model, controlId).keyboard.outcome, outcome);
    }
    EXPECT_TRUE(keyboard.Rows().empty());
    // The file is left as the tool found it, and key 44 reads as the default red.
    EXPECT_EQ(File(1).Key(0, kKey44).colour, kRed);
}

TEST_F(KeyColourWritesTest, KeysSharingAnIndexShareTheirFlagAndAKeyIndexWithoutAKeyIsRefused)
{
    ASSERT_TRUE(LoadPreset(model.keyColours, 1).Ok());
    const std::array<KeyIndex, 1> empty{kEmptyKeyIndex};
    // Painting the empty index with a colour other than the base clears the flag on all four
    // controls checked, so each of them reads that one index.
    ASSERT_TRUE(PaintKeys(model, empty, {ColourOfRgb(1, 1, 1), false}).Ok());
    for (int controlId : {1087, 1104, 1140, 1143})
        EXPECT_FALSE(FlagOf(controlId)) << controlId;

    keyboard.MarkReports();
    // Index 1 has no key, so the whole call is refused before anything is sent; key 44 stays
    // unpainted even though it is listed first.
    const std::array<KeyIndex, 2> withoutKey{kKey44, 1};
    EXPECT_EQ(PaintKeys(model, withoutKey, {ColourOfRgb(2, 2, 2), false}).keyboard.outcome, LightingOutcome::Rejected);
    EXPECT_TRUE(keyboard.Rows().empty());
    EXPECT_EQ(File(1).Key(0, kKey44).colour, kRed);
}

TEST_F(KeyColourWritesTest, SelectingAPresetRecordsItAndSendsItsColours)
{
    WriteFile(1, "[MODENAME]\n4=Four\n[Mode4]\ntool=1\njcolor=7,7,7\n44=0,0,255,0\n");
    FillPresetNames(model.keyColours, 1);
    EXPECT_EQ(model.keyColours.presetNames[4], QStringLiteral("Four"));
    // A preset with no name entry under MODENAME reads here as "0".
    EXPECT_EQ(model.keyColours.presetNames[5], QStringLiteral("0"));

    keyboard.MarkReports();
    ASSERT_TRUE(SelectPreset(model, 4).Ok());
    // Ten rows: a begin row, the eight colour rows and an end row.
    EXPECT_EQ(keyboard.Rows().size(), 10u);
    EXPECT_EQ(File(1).Preset(), 4);
    EXPECT_EQ(model.keyColours.settings.preset, 4);
    EXPECT_EQ(model.keyColours.settings.baseColour, ColourOfRgb(7, 7, 7));
    EXPECT_EQ(model.keyColours.table.Colour(1, kKey44), ColourOfRgb(0, 0, 255));

    // An empty name clears the stored name of the current preset, 4.
    ASSERT_TRUE(RenamePreset(model, QString()).Ok());
    EXPECT_EQ(File(1).PresetName(4), QString());

    keyboard.MarkReports();
    // Both values fall outside the presets this test shows are accepted, so the selection is
    // refused, nothing is sent and the file keeps preset 4.
    for (int preset : {-1, 10}) {
        SCOPED_TRACE(preset);
        EXPECT_EQ(SelectPreset(model, preset).keyboard.outcome, LightingOutcome::Rejected);
    }
    EXPECT_TRUE(keyboard.Rows().empty());
    EXPECT_EQ(File(1).Preset(), 4);
}

TEST_F(KeyColourWritesTest, TheProfileReadSendsTheColoursWithinItsSeriesAndRecomputesTheFlags)
{
    model.state.currentProfile = 0;
    // The file's base colour is red. Key 0 is red with flag 0, and key 44 is blue with flag 1.
    WriteFile(0, "[Mode0]\njcolor=255,0,0\n0=255,0,0,0\n44=0,0,255,1\n");
    // Sets profile 0's record at offset 9 to red, matching the preset's base colour.
    keyboard.SetRecordBytes(0, 9, {0xFF, 0x00, 0x00});
    keyboard.MarkReports();
    ASSERT_TRUE(ReadLightingAndKeyColours(model, false).Ok());
    // A configuration read and an outer series wrap the colour series, with its own begin and end,
    // and then three 05 reports.
    const std::vector<std::string> nested{"03", "01", "01", "11", "11", "11", "11", "11",
                                          "11", "11", "11", "02", "05", "05", "05", "02"};
    EXPECT_EQ(Commands(keyboard.Rows()), nested);
    // A profile button keeps the flags of the file.
    EXPECT_FALSE(FlagOf(1022));
    EXPECT_TRUE(FlagOf(kControlOfKey44));

    keyboard.MarkReports();
    // Passing true recomputes each flag by comparing the key's colour with the base red: a red key
    // follows it, and blue key 44 no longer does.
    ASSERT_TRUE(ReadLightingAndKeyColours(model, true).Ok());
    EXPECT_EQ(Commands(keyboard.Rows()), nested);
    // After the profile message a key follows the base colour when it shows it.
    EXPECT_TRUE(FlagOf(1022));
    EXPECT_FALSE(FlagOf(kControlOfKey44));

    // A record whose base colour is not the preset's, as on a factory keyboard: the file's flags stay.
    keyboard.SetRecordBytes(0, 9, {0x00, 0x00, 0x00});
    ASSERT_TRUE(ReadLightingAndKeyColours(model, true).Ok());
    EXPECT_FALSE(FlagOf(1022));
    EXPECT_TRUE(FlagOf(kControlOfKey44));
}

TEST_F(KeyColourWritesTest, WithoutModeTwentyTheReadSendsNoColours)
{
    // This keyboard offers only modes 1–3 and no mode 20, so the colour series is left out of the
    // read.
    LightingKeyboard withoutPerKey{{1, 2, 3}};
    withoutPerKey.MarkReports();
    ASSERT_TRUE(ReadLightingAndKeyColours(model, true).Ok());
    EXPECT_EQ(Commands(withoutPerKey.Rows()), (std::vector<std::string>{"03", "01", "05", "05", "05", "02"}));
}

TEST_F(KeyColourWritesTest, ResetWithoutATemplateKeepsTheFileAndSaysSo)
{
    const QByteArray mine = "[PRESENTMODE]\nmode=2\n[Mode2]\n44=1,2,3,0\n";
    WriteFile(1, mine);
    keyboard.MarkReports();
    // The reset fails because the template file is missing, and the user's file is read back byte
    // for byte.
    const KeyColourResult reset = ResetPresetFile(model);
    EXPECT_EQ(reset.file, PresetFileOutcome::TemplateMissing);
    EXPECT_FALSE(reset.Ok());
    QFile file(model.keyColours.files.OfProfile(1));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), mine);
    EXPECT_EQ(model.keyColours.settings.preset, 2);
    EXPECT_EQ(model.keyColours.table.Colour(1, kKey44), ColourOfRgb(1, 2, 3));
    // The file's preset 2 is still loaded and its colours are sent as one ten-row series.
    EXPECT_EQ(keyboard.Rows().size(), 10u);
}

}  // namespace
