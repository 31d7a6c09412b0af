// What each lighting control sends: the bracket, the addresses of the current profile's record and the
// lengths, as rows of hex, and what the state holds afterwards.
#include "LightingKeyboard.h"

#include "lighting/KeyColourWrites.h"
#include "lighting/LightingWrites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using Operation = std::function<LightingResult(LightingState&, const ModeTable&)>;

// A keyboard offering every mode but 1, and mode 19 as well.
ModeTable Modes(std::initializer_list<uint8_t> ids)
{
    // ModeTable reads the mode ids from byte 12 of the configuration block on, so the ids are
    // copied there; the list must fit in the block's bytes.
    ConfigBlock block;
    std::copy(ids.begin(), ids.end(), block.bytes.begin() + 12);
    return ModeTable(block);
}

// The state as read from a factory record, multicolour on.
LightingState HeldState(int profile)
{
    // Speed 2 sits at slider position 3 and brightness 4 is the value the brightness cases below
    // treat as already held.
    LightingState state;
    state.currentProfile = profile;
    state.mode = 1;
    state.brightness = 4;
    state.speed = 2;
    state.multicolour = true;
    state.colour = 0xFFFFFF;
    return state;
}

class LightingWrites : public testing::Test {
protected:
    LightingKeyboard keyboard;
    // SelectMode takes an item index into this list, so item 0 is mode 3, item 1 mode 10, item 2
    // mode 19 and item 4 mode 1.
    const ModeTable modes = Modes({3, 10, 19, 12, 1});
};

// Rows read as command, length, address and data; each profile's record begins 42 bytes after the
// last, so profile 1's mode is at 0x2a, its multicolour flag at 0x2e (42 + 4), profile 2's
// brightness at 0x55 (84 + 1), its colour at 0x59 (84 + 5), profile 1's report rate at 0x39 (42 +
// 15) and profile 2's mode-17 colour at 0x65 (84 + 17).
TEST_F(LightingWrites, EachControlSendsItsFieldsInOneBracketAtTheProfilesAddress)
{
    const struct {
        const char* what;
        int profile;
        Operation operation;
        std::vector<std::string> writes;  // between begin and end; none = nothing sent at all
    } cases[] = {
        {"mode 3 writes the id and the multicolour flag",
         1,
         [](LightingState& s, const ModeTable& m) { return SelectMode(s, m, 0); },
         {"06 01 002a 03", "06 01 002e 01"}},
        {"mode 10 writes the id alone",
         0,
         [](LightingState& s, const ModeTable& m) { return SelectMode(s, m, 1); },
         {"06 01 0000 0a"}},
        {"mode 19 writes nothing", 2, [](LightingState& s, const ModeTable& m) { return SelectMode(s, m, 2); }, {}},
        {"brightness 5", 2, [](LightingState& s, const ModeTable&) { return SetBrightness(s, 5); }, {"06 01 0055 05"}},
        {"brightness at the held value", 2, [](LightingState& s, const ModeTable&) { return SetBrightness(s, 4); }, {}},
        {"speed slider at 2 writes 3",
         0,
         [](LightingState& s, const ModeTable&) { return SetSpeed(s, 2); },
         {"06 01 0002 03"}},
        {"speed slider at 3 is the held 2", 0, [](LightingState& s, const ModeTable&) { return SetSpeed(s, 3); }, {}},
        {"first direction",
         1,
         [](LightingState& s, const ModeTable&) { return SetDirection(s, LightingDirection::First); },
         {"06 01 002d ff"}},
        {"second direction",
         1,
         [](LightingState& s, const ModeTable&) { return SetDirection(s, LightingDirection::Second); },
         {"06 01 002d 00"}},
        {"colour: multicolour off, then red green blue",
         2,
         [](LightingState& s, const ModeTable&) { return SetColour(s, ColourOfRgb(0x12, 0x34, 0x56)); },
         {"06 01 0058 00", "06 03 0059 123456"}},
        {"multicolour toggled off",
         0,
         [](LightingState& s, const ModeTable&) { return ToggleMulticolour(s); },
         {"06 01 0004 00"}},
        {"report rate 2", 1, [](LightingState& s, const ModeTable&) { return SetReportRate(s, 2); }, {"06 01 0039 02"}},
        {"mode-17 blue",
         2,
         [](LightingState& s, const ModeTable&) { return SetMode17Colour(s, 3); },
         {"06 01 0065 03"}},
        {"base colour",
         0,
         [](LightingState& s, const ModeTable&) { return SetBaseColour(s, ColourOfRgb(0xAA, 0xBB, 0xCC)); },
         {"06 03 0009 aabbcc"}},
    };
    // Each case starts from a fresh HeldState and a restarted row log, so no write of one case can
    // be counted in another.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        keyboard.MarkReports();
        LightingState state = HeldState(c.profile);
        const LightingResult result = c.operation(state, modes);
        EXPECT_TRUE(result.Ok());
        std::vector<std::string> expected;
        // A case with no writes expects no rows at all, not even an empty begin/end pair, and its
        // outcome is NothingSent instead of Done.
        if (!c.writes.empty()) {
            expected.push_back(kBeginRow);
            expected.insert(expected.end(), c.writes.begin(), c.writes.end());
            expected.push_back(kEndRow);
        }
        EXPECT_EQ(keyboard.Rows(), expected);
        EXPECT_EQ(result.outcome, c.writes.empty() ? LightingOutcome::NothingSent : LightingOutcome::Done);
    }
}

TEST_F(LightingWrites, RestoreDefaultsSelectsModeOneThenWritesTheDefaultRecord)
{
    // The default record is 0x23 = 35 bytes at profile 1's address: mode 1, brightness 4, speed 2,
    // direction 0, multicolour 0xff, colour ffffff, then 27 zero bytes, which puts base colour,
    // report rate and mode-17 colour at zero.
    const std::string record = "06 23 002a 01040200ff"
                               "ffffff" +
                               std::string(27 * 2, '0');
    const struct {
        const char* what;
        ModeTable modes;
        std::vector<std::string> rows;
    } cases[] = {
        {"mode 1 offered: its selection comes first, with the flag held until then",
         modes,
         {kBeginRow, "06 01 002a 01", "06 01 002e 00", kEndRow, kBeginRow, record, kEndRow}},
        {"mode 1 not offered: the record alone", Modes({3, 10}), {kBeginRow, record, kEndRow}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        keyboard.MarkReports();
        // The fields are all set away from the defaults so that each check below proves the state
        // was rewritten.
        LightingState state = HeldState(1);
        state.mode = 3;
        state.multicolour = false;
        state.brightness = 1;
        state.speed = 5;
        state.direction = 255;
        state.colour = 0x123456;
        state.reportRate = 3;
        state.mode17Colour = 2;
        ASSERT_EQ(RestoreLightingDefaults(state, c.modes).outcome, LightingOutcome::Done);
        EXPECT_EQ(keyboard.Rows(), c.rows);

        // What the keyboard now holds, as every other use shows it: mode 1 even where the list has no such
        // item, speed 2 at slider position 3.
        EXPECT_EQ(state.mode, 1);
        EXPECT_EQ(state.brightness, 4);
        EXPECT_EQ(state.speed, 2);
        EXPECT_EQ(SpeedPositionOfValue(state.speed), 3);
        EXPECT_EQ(state.direction, 0);
        EXPECT_TRUE(state.multicolour);
        EXPECT_EQ(state.colour, 0xFFFFFFu);
        EXPECT_EQ(state.reportRate, 0);
        EXPECT_EQ(state.mode17Colour, 0);
    }
}

// The state is what the keyboard holds: a field the keyboard did not take keeps its old value, so asking
// for the same change again sends it again. A series that failed part-way keeps the fields taken before.
TEST_F(LightingWrites, AWriteTheKeyboardRefusesLeavesTheStateAtWhatTheKeyboardHoldsAndGoesAgain)
{
    const struct {
        const char* what;
        int failCommand;
        int failAddress;  // of profile 0's record, so the field's offset
        Operation operation;
        std::function<bool(const LightingState&)> heldBefore;
        std::function<bool(const LightingState&)> heldAfter;
    } cases[] = {
        {"brightness", kCmdWriteAt, -1, [](LightingState& s, const ModeTable&) { return SetBrightness(s, 1); },
         [](const LightingState& s) { return s.brightness == 4; },
         [](const LightingState& s) { return s.brightness == 1; }},
        {"speed", kCmdWriteAt, -1, [](LightingState& s, const ModeTable&) { return SetSpeed(s, 5); },
         [](const LightingState& s) { return s.speed == 2; }, [](const LightingState& s) { return s.speed == 0; }},
        {"a refused end after the write was taken", kCmdEnd, -1,
         [](LightingState& s, const ModeTable&) { return SetReportRate(s, 1); },
         [](const LightingState& s) { return s.reportRate == 1; },
         [](const LightingState& s) { return s.reportRate == 1; }},
        {"the colour refused after multicolour off was taken", kCmdWriteAt, kLightingColourOffset,
         [](LightingState& s, const ModeTable&) { return SetColour(s, 0x0000FF); },
         [](const LightingState& s) { return !s.multicolour && s.colour == 0xFFFFFFu; },
         [](const LightingState& s) { return !s.multicolour && s.colour == 0x0000FFu; }},
        {"mode", kCmdWriteAt, -1, [](LightingState& s, const ModeTable& m) { return SelectMode(s, m, 1); },
         [](const LightingState& s) { return s.mode == 1; }, [](const LightingState& s) { return s.mode == 10; }},
        {"direction", kCmdWriteAt, -1,
         [](LightingState& s, const ModeTable&) { return SetDirection(s, LightingDirection::First); },
         [](const LightingState& s) { return s.direction == 0; },
         [](const LightingState& s) { return s.direction == 255; }},
        {"multicolour", kCmdWriteAt, -1, [](LightingState& s, const ModeTable&) { return ToggleMulticolour(s); },
         [](const LightingState& s) { return s.multicolour; }, [](const LightingState& s) { return !s.multicolour; }},
        {"base colour", kCmdWriteAt, -1, [](LightingState& s, const ModeTable&) { return SetBaseColour(s, 0x123456); },
         [](const LightingState& s) { return s.baseColour == 0u; },
         [](const LightingState& s) { return s.baseColour == 0x123456u; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh state per case, while the failure set on the keyboard stays until it is cleared
        // with -1.
        LightingState state = HeldState(0);
        // An address of -1 makes the command fail wherever it is sent; a real address, such as the
        // colour's offset in profile 0's record, fails only the report written there.
        keyboard.FailCommand(c.failCommand, c.failAddress);
        EXPECT_EQ(c.operation(state, modes).outcome, LightingOutcome::Failed);
        // After the failure the state holds what the keyboard took: untouched for a refused write,
        // the new report rate when only the end was refused, and multicolour already off when only
        // the colour that follows it was refused.
        EXPECT_TRUE(c.heldBefore(state));

        keyboard.FailCommand(-1);
        keyboard.MarkReports();
        // Because the state was not advanced for the refused field, the same request is not seen
        // as a no-op and reaches the keyboard.
        EXPECT_EQ(c.operation(state, modes).outcome, LightingOutcome::Done) << "asked again, it is sent again";
        EXPECT_FALSE(keyboard.Rows().empty());
        EXPECT_TRUE(c.heldAfter(state));
    }
}

// Whatever the series, the first report the keyboard does not take (after its three attempts) is the last
// one sent before end, and the result is that report's failure.
TEST_F(LightingWrites, ASeriesStopsAtItsFirstReportNotTakenAndIsStillEnded)
{
    // Profile 1's per-key colours start at 512 and go in rows of 0x36 = 54 bytes, so the fourth
    // row is at 512 + 54 × 3 = 674 = 0x2a2.
    constexpr int kProfileOneColoursAddress = 512;
    const std::string attemptOfMulticolourOff = "06 01 0004 00";
    const std::string attemptOfFourthRow = "11 36 02a2 ";
    KeyColourTable table;
    const struct {
        const char* what;
        int failCommand;
        int failAddress;
        std::function<LightingResult()> series;
        std::vector<std::string> rows;  // a row ending in a space stands for any row of that start
    } cases[] = {
        {"a lighting field: the colour is not written after the multicolour flag failed",
         kCmdWriteAt,
         -1,
         [] {
             LightingState state = HeldState(0);
             return SetColour(state, 0x0000FF);
         },
         {kBeginRow, attemptOfMulticolourOff, attemptOfMulticolourOff, attemptOfMulticolourOff, kEndRow}},
        {"the per-key colours: no row after the fourth",
         kCmdWriteKeyColours,
         kProfileOneColoursAddress + 54 * 3,
         [&table] { return SendAllColours(table, 1); },
         {kBeginRow, "11 36 0200 ", "11 36 0236 ", "11 36 026c ", attemptOfFourthRow, attemptOfFourthRow,
          attemptOfFourthRow, kEndRow}},
        {"the defaults: no record after the mode was refused",
         kCmdWriteAt,
         kLightingModeOffset,
         [this] {
             LightingState state = HeldState(0);
             return RestoreLightingDefaults(state, modes);
         },
         {kBeginRow, "06 01 0000 ", "06 01 0000 ", "06 01 0000 ", kEndRow}},
        {"a refused begin: nothing but end follows",
         kCmdBegin,
         -1,
         [] {
             LightingState state = HeldState(0);
             return SetBrightness(state, 1);
         },
         {kBeginRow, kBeginRow, kBeginRow, kEndRow}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        keyboard.FailCommand(c.failCommand, c.failAddress);
        keyboard.MarkReports();
        const LightingResult result = c.series();
        EXPECT_EQ(result.outcome, LightingOutcome::Failed);
        EXPECT_EQ(result.code, kCommandStatusError);
        const std::vector<std::string> rows = keyboard.Rows();
        // Sizes are compared first, and the prefix check runs only over the shorter length so a
        // log of the wrong length still reports each differing row.
        EXPECT_EQ(rows.size(), c.rows.size());
        for (std::size_t i = 0; i < std::min(rows.size(), c.rows.size()); ++i)
            EXPECT_EQ(rows[i].substr(0, c.rows[i].size()), c.rows[i]) << "row " << i;
    }
}

TEST_F(LightingWrites, ValuesOutsideTheirControlsAreRejectedWithNothingSent)
{
    const struct {
        const char* what;
        int profile;
        Operation operation;
    } cases[] = {
        {"brightness 6", 0, [](LightingState& s, const ModeTable&) { return SetBrightness(s, 6); }},
        {"speed position -1", 0, [](LightingState& s, const ModeTable&) { return SetSpeed(s, -1); }},
        {"report rate 4", 0, [](LightingState& s, const ModeTable&) { return SetReportRate(s, 4); }},
        {"mode-17 colour 4", 0, [](LightingState& s, const ModeTable&) { return SetMode17Colour(s, 4); }},
        {"a mode item past the list", 0, [](LightingState& s, const ModeTable& m) { return SelectMode(s, m, 5); }},
        {"no mode item selected", 0, [](LightingState& s, const ModeTable& m) { return SelectMode(s, m, -1); }},
        {"profile 3", 3, [](LightingState& s, const ModeTable&) { return SetDirection(s, LightingDirection::First); }},
        {"profile -1", -1, [](LightingState& s, const ModeTable& m) { return RestoreLightingDefaults(s, m); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        keyboard.MarkReports();
        LightingState state = HeldState(c.profile);
        EXPECT_EQ(c.operation(state, modes).outcome, LightingOutcome::Rejected);
        EXPECT_TRUE(keyboard.Rows().empty());
        // A second HeldState gives the values the rejected call must have left in place.
        const LightingState held = HeldState(c.profile);
        EXPECT_EQ(state.brightness, held.brightness);
        EXPECT_EQ(state.speed, held.speed);
        EXPECT_EQ(state.mode, held.mode);
        EXPECT_EQ(state.direction, held.direction);
        EXPECT_EQ(state.reportRate, held.reportRate);
        EXPECT_EQ(state.mode17Colour, held.mode17Colour);
    }
}

TEST_F(LightingWrites, EveryReportOfASeriesIsSentWhileTheSeriesLockIsHeld)
{
    LightingState state = HeldState(0);
    keyboard.MarkReports();
    ASSERT_TRUE(SelectMode(state, modes, 0).Ok());
    // Two series, one of them being the defaults with a selection and a record in separate
    // brackets, checked together in a single log.
    ASSERT_TRUE(RestoreLightingDefaults(state, modes).Ok());
    const std::vector<bool> held = keyboard.LockHeldPerReport();
    // One lock flag per report sent, so every row of both series is covered.
    EXPECT_EQ(held.size(), keyboard.Rows().size());
    EXPECT_TRUE(std::all_of(held.begin(), held.end(), [](bool h) { return h; }));
}

}  // namespace
