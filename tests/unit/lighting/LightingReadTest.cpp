// Reading the keyboard's lighting: the series, the decoding of the current profile's record, and what a
// read that fails part-way leaves behind.
#include "LightingKeyboard.h"

#include "lighting/LightingRead.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Starts from a zeroed record of kLightingRecordSize bytes and sets only the listed offsets, so
// every field not named decodes from zero; each offset must lie inside the record, since the array
// index is not checked.
LightingRecord RecordWith(std::initializer_list<std::pair<int, uint8_t>> bytes)
{
    std::array<uint8_t, kLightingRecordSize> raw{};
    for (const auto& [offset, value] : bytes)
        raw[static_cast<std::size_t>(offset)] = value;
    return LightingRecordFromBytes(raw);
}

TEST(LightingRecordDecode, FieldsComeFromTheirOffsetsAndOutOfRangeChoicesAreClamped)
{
    LightingState state;
    state.currentProfile = 2;
    // The offsets traced: byte 0 is the mode, 1 brightness, 2 speed, 3 direction, 4 the
    // multicolour flag (any non-zero), 5 to 7 the colour and 9 to 11 the base colour, each read
    // low byte first (0x10, 0x20, 0x30 give 0x302010), 15 the report rate and 17 the mode-17
    // colour.
    DecodeLightingRecord(RecordWith({{0, 12},
                                     {1, 3},
                                     {2, 1},
                                     {3, 255},
                                     {4, 7},
                                     {5, 0x10},
                                     {6, 0x20},
                                     {7, 0x30},
                                     {9, 0xA1},
                                     {10, 0xB2},
                                     {11, 0xC3},
                                     {15, 2},
                                     {17, 1}}),
                         state);
    // Decoding fills the state from the record but leaves the profile number as the caller set it.
    EXPECT_EQ(state.currentProfile, 2);
    EXPECT_EQ(state.mode, 12);
    EXPECT_EQ(state.brightness, 3);
    EXPECT_EQ(state.speed, 1);
    EXPECT_EQ(SpeedPositionOfValue(state.speed), 4);
    EXPECT_EQ(state.direction, 255);
    EXPECT_TRUE(state.multicolour);
    EXPECT_EQ(state.colour, 0x302010u);
    EXPECT_EQ(state.baseColour, 0xC3B2A1u);
    EXPECT_EQ(state.reportRate, 2);
    EXPECT_EQ(state.mode17Colour, 1);

    const struct {
        uint8_t reportRate;
        uint8_t mode17Colour;
        int heldRate;
        int heldMode17Colour;
    } clamped[] = {{3, 3, 3, 3}, {4, 4, 3, 0}, {7, 9, 3, 0}, {255, 255, 3, 0}};
    for (const auto& c : clamped) {
        SCOPED_TRACE(testing::Message() << int(c.reportRate) << "/" << int(c.mode17Colour));
        DecodeLightingRecord(RecordWith({{15, c.reportRate}, {17, c.mode17Colour}}), state);
        EXPECT_EQ(state.reportRate, c.heldRate);
        EXPECT_EQ(state.mode17Colour, c.heldMode17Colour);
    }
}

class LightingReadTest : public testing::Test {
protected:
    // The fake keyboard's mode slots; the zeros are not offered, which is why the read yields the
    // ids 5, 20, 1.
    LightingKeyboard keyboard{{0, 5, 0, 20, 1}};
    LightingModel model;
};

TEST_F(LightingReadTest, ReadsTheModesAndAllThreeRecordsInOneBracket)
{
    // Profile 1's record gets mode 5, brightness 2, speed 0, direction 255, multicolour on and the
    // colour bytes 0x11, 0x22, 0x33.
    keyboard.SetRecordBytes(1, 0, {5, 2, 0, 255, 1, 0x11, 0x22, 0x33});
    // Offset 41 of profile 2 is byte 23 of the area that starts at offset 18, as the check on
    // unused18[23] shows.
    keyboard.SetRecordBytes(2, 41, {0x99});
    model.state.currentProfile = 1;

    ASSERT_EQ(ReadLighting(model).outcome, LightingOutcome::Done);
    EXPECT_EQ(keyboard.Rows(),
              (std::vector<std::string>{"03 2c 0000", kBeginRow, "05 38 0000", "05 38 002a", "05 38 0054", kEndRow}));
    EXPECT_EQ(model.modes.Ids(), (std::vector<int>{5, 20, 1}));
    EXPECT_EQ(model.state.mode, 5);
    EXPECT_EQ(model.state.speed, 0);
    // Bytes 0x11, 0x22, 0x33 at offsets 5 to 7 read low byte first give 0x332211.
    EXPECT_EQ(model.state.colour, 0x332211u);
    EXPECT_EQ(model.table[2].unused18[23], 0x99);
    // Profile 0 was given no bytes here, yet its record is still read into the table, with
    // brightness 4.
    EXPECT_EQ(model.table[0].brightness, 4);
    // Checked per report, the configuration read included, so no report of the read goes out
    // without the series lock.
    const std::vector<bool> held = keyboard.LockHeldPerReport();
    EXPECT_TRUE(std::all_of(held.begin(), held.end(), [](bool h) { return h; }));
}

TEST_F(LightingReadTest, AFailedRecordReadFailsTheReadAndKeepsTheLastGoodValues)
{
    model.state.currentProfile = 0;
    ASSERT_TRUE(ReadLighting(model).Ok());
    const LightingTable good = model.table;

    // Profile 0's record now says mode 7, but the read of profile 2 at address 84 is made to fail,
    // so decoding of the current profile must not happen until every record has been read.
    keyboard.SetRecordBytes(0, 0, {7, 1, 1});
    keyboard.SetRecordBytes(2, 0, {9});
    keyboard.FailCommand(kCmdReadAt, 2 * 42);
    const LightingResult failed = ReadLighting(model);
    EXPECT_EQ(failed.outcome, LightingOutcome::Failed);
    EXPECT_EQ(failed.code, kCommandStatusError);
    // Mode 1 and brightness 4 are what the first, good read left, not the 7 and 1 now held by the
    // keyboard.
    EXPECT_EQ(model.state.mode, 1);
    EXPECT_EQ(model.state.brightness, 4);
    EXPECT_EQ(std::memcmp(&model.table, &good, sizeof good), 0);
    // Even a failed read closes its bracket with the end report.
    EXPECT_EQ(keyboard.Rows().back(), kEndRow);

    // Passing -1 clears the failure; the same read then succeeds and picks up the mode 7 written
    // earlier.
    keyboard.FailCommand(-1);
    ASSERT_TRUE(ReadLighting(model).Ok());
    EXPECT_EQ(model.state.mode, 7);
}

TEST_F(LightingReadTest, AFailedConfigurationReadLeavesNoModesAndReadsNoRecord)
{
    model.state.currentProfile = 0;
    ASSERT_TRUE(ReadLighting(model).Ok());
    // Profile 0's brightness byte is changed on the keyboard, so a record read would show up as a
    // change of brightness.
    keyboard.SetRecordBytes(0, 1, {0});
    keyboard.FailCommand(kCmdReadConfigBlock);
    // The row log is restarted here, so Rows holds only the reports of the failed read below.
    keyboard.MarkReports();

    const LightingResult failed = ReadLighting(model);
    EXPECT_EQ(failed.outcome, LightingOutcome::Failed);
    // The mode list is emptied on a failed configuration read rather than kept from the earlier
    // good read.
    EXPECT_EQ(model.modes.Count(), 0);
    EXPECT_EQ(model.state.brightness, 4);
    const std::vector<std::string> rows = keyboard.Rows();
    // Only configuration read attempts appear: no begin, no record read and no end are sent after
    // that read fails.
    EXPECT_TRUE(std::all_of(rows.begin(), rows.end(), [](const std::string& r) { return r == "03 2c 0000"; }));
}

}  // namespace
