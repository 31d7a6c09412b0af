// Each effect's own pattern: its first steps, how fast it moves and when it repeats, and the cases where
// the keyboard's effect behaves oddly on purpose.
#include "PreviewSteps.h"

#include "lighting/PreviewKeyTables.h"

#include <cstdlib>
#include <string>
#include <tuple>

namespace {

using preview::HueColour;
using preview::ScaleColour;

std::set<int> KeysOfRow(const auto& row)
{
    std::set<int> keys;
    for (int key : row) {
        if (key != preview::kNoKey)
            keys.insert(key);
    }
    return keys;
}

// The keys with a cell `distance` steps (along rows plus along columns) from the given cell.
std::set<int> KeysAtDistance(int column, int row, int distance)
{
    std::set<int> keys;
    for (int r = 0; r < preview::kGridRows; ++r) {
        for (int c = 0; c < preview::kGridColumns; ++c) {
            if (preview::kGrid[r][c] != preview::kNoKey && std::abs(c - column) + std::abs(r - row) == distance)
                keys.insert(preview::kGrid[r][c]);
        }
    }
    return keys;
}

TEST(PreviewModeTest, SparklesStartAtTheOrdersSecondKeyWithTheDrawnHues)
{
    LightingPreview preview(ScriptedRandom({300, 7, 509, 1, 2, 3}));
    const LightingState sparkle = PreviewState(10, true);
    auto colours = StepColours(preview, sparkle);
    EXPECT_EQ(colours.at(1090), ScaleColour(HueColour(45), kJustLit));
    EXPECT_EQ(colours.at(1064), ScaleColour(HueColour(7), kJustLit));
    EXPECT_EQ(colours.at(1056), ScaleColour(HueColour(254 - 192), kJustLit)) << "hues past the wheel wrap";
    for (int key : {1090, 1064, 1056})
        colours.erase(key);
    EXPECT_EQ(KeysAt(colours, 0).size(), colours.size()) << "only three keys lit";

    colours = StepColours(preview, sparkle);
    EXPECT_EQ(colours.at(1000), ScaleColour(HueColour(1), kJustLit));
    EXPECT_EQ(colours.at(1080), ScaleColour(HueColour(2), kJustLit));
    EXPECT_EQ(colours.at(1111), ScaleColour(HueColour(3), kJustLit));
    EXPECT_EQ(colours.at(1090), ScaleColour(HueColour(45), kJustLit - 20)) << "fading";
}

TEST(PreviewModeTest, SparklesWrapAtTheOrdersEndAndGoOnAfterAnotherMode)
{
    LightingPreview preview(ScriptedRandom({}));
    const LightingState sparkle = PreviewState(10);
    for (int step = 0; step < 36; ++step)
        std::ignore = preview.Step(sparkle);
    EXPECT_EQ(KeysAt(StepColours(preview, sparkle), kJustLit), (std::set<int>{1050, 1090, 1064}));

    std::ignore = preview.Step(PreviewState(5));
    const auto colours = StepColours(preview, sparkle);
    EXPECT_EQ(KeysAt(colours, kJustLit), (std::set<int>{1056, 1000, 1080}));
    EXPECT_EQ(KeysAt(colours, 0).size(), colours.size() - 3) << "the earlier sparkles were cleared";
}

// From the program's start the bouncing light climbs column 9 from row 5 (step 1) to row 0 (step 6),
// falls back to row 5 (step 11) and is below the keys at step 12, every 12 steps; another mode in
// between does not interrupt it.
TEST(PreviewModeTest, BouncingRippleClimbsAndFallsInColumnNineEveryTwelveSteps)
{
    const std::array<int, 5> columnNine = {1015, 1037, 1051, 1065, 1078};  // rows 0-4
    constexpr int kWideKey = 1086;  // row 5, also in column 10, where other fronts pass
    LightingPreview preview(ScriptedRandom({}));
    const LightingState bounce = PreviewState(13);
    for (int step = 0; step < 40; ++step) {
        SCOPED_TRACE(step);
        if (step == 20)
            std::ignore = preview.Step(PreviewState(1));
        const int phase = step % 12;
        const int litRow = phase == 0 ? -1 : phase <= 6 ? 6 - phase : phase - 6;
        const std::set<int> lit = KeysAt(StepColours(preview, bounce), kJustLit);
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(lit.count(columnNine[row]) == 1, row == litRow) << "row " << row;
        if (litRow == 5) {
            EXPECT_EQ(lit.count(kWideKey), 1u);
        }
    }
}

TEST(PreviewModeTest, RingPhasePassesBothZeroAndOneNinetyTwoGoingDown)
{
    const struct {
        int direction;
        int phase;
    } steps[] = {{255, 2}, {255, 4}, {0, 2}, {0, 0}, {0, 192}, {0, 190}, {255, 0}, {255, 2}};
    LightingPreview preview(ScriptedRandom({}));
    std::map<int, std::map<int, RgbColour>> framesByPhase;
    for (const auto& s : steps) {
        SCOPED_TRACE("phase " + std::to_string(s.phase));
        const auto colours = StepColours(preview, PreviewState(18, false, s.direction));
        EXPECT_EQ(colours.at(1052), HueColour((s.phase + 21) % 192)) << "ring 0";
        EXPECT_EQ(colours.at(1000), HueColour((s.phase + 12 * 21) % 192)) << "ring 11";
        framesByPhase[s.phase] = colours;
    }
    EXPECT_EQ(framesByPhase.at(0), framesByPhase.at(192));
}

// The first picture of each wave (whose phase starts at 0 and moves before it paints), then how many steps
// the whole picture takes to come round again.
TEST(PreviewModeTest, WavesMoveAtTheirOwnPaceAndComeRound)
{
    const RgbColour white = kWhite;
    const struct {
        const char* what;
        int mode;
        bool multicolour;
        int direction;
        int key;
        RgbColour first;
        int cycle;
    } cases[] = {
        {"hue columns 9 apart", 1, true, 255, 1022, HueColour(9 + 2 * 9), 64},
        {"hue columns, other way", 1, true, 0, 1000, HueColour(192 - 9), 64},
        {"pulse columns 7 apart", 1, false, 0, 1029, ScaleColour(white, 22), 96},
        {"hue columns 5 apart", 2, true, 255, 1022, HueColour(4 + 2 * 5), 48},
        {"attack moving right", 2, false, 255, 1022, ScaleColour(white, 206), 32},
        {"attack moving left", 2, false, 0, 1022, ScaleColour(white, 0), 32},
        {"hue along the order", 3, true, 255, 1092, HueColour(4 + 5), 48},
        {"pulse along the order", 3, false, 255, 1093, ScaleColour(white, 33), 24},
        {"one hue", 4, false, 0, 1050, HueColour(190), 96},
        {"breathing", 5, false, 255, 1050, ScaleColour(white, 4), 64},
        {"breathing columns", 5, true, 255, 1031, ScaleColour(HueColour(21), 4), 64},
        {"static", 6, false, 255, 1050, white, 1},
        {"hues 33 apart", 11, false, 255, 1113, HueColour((3 + 33 * 108) % 192), 64},
        {"row bands up", 12, false, 255, 1004, HueColour(3 + 5 * 32), 64},
        {"row bands down", 12, false, 0, 1000, HueColour((189 + 32) % 192), 64},
        {"rings spreading", 18, false, 255, 1052, HueColour(2 + 21), 96},
        {"rings gathering, with 0 shown twice", 18, false, 0, 1052, HueColour(21), 97},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LightingPreview preview(ScriptedRandom({}));
        const LightingState state = PreviewState(c.mode, c.multicolour, c.direction);
        std::vector<std::map<int, RgbColour>> frames;
        for (int step = 0; step < 3 * 97; ++step)
            frames.push_back(StepColours(preview, state));
        EXPECT_EQ(frames[0].at(c.key), c.first);
        int cycle = 1;
        const auto repeatsAfter = [&frames](int n) {
            for (size_t i = 0; i + n < frames.size(); ++i) {
                if (frames[i] != frames[i + n])
                    return false;
            }
            return true;
        };
        while (!repeatsAfter(cycle))
            ++cycle;
        EXPECT_EQ(cycle, c.cycle);
    }
}

TEST(PreviewModeTest, ColumnWaveMovesOneColumnPerStepTheWayTheDirectionSays)
{
    // Row 1 has keys in columns 0-13.
    const auto& row = preview::kGrid[1];
    for (bool multicolour : {false, true}) {
        for (int direction : {255, 0}) {
            SCOPED_TRACE(std::to_string(multicolour) + " " + std::to_string(direction));
            LightingPreview preview(ScriptedRandom({}));
            const LightingState state = PreviewState(1, multicolour, direction);
            const auto before = StepColours(preview, state);
            const auto after = StepColours(preview, state);
            const int shift = direction == 255 ? 1 : -1;  // the first direction moves the wave left
            for (int column = 1; column < 13; ++column)
                EXPECT_EQ(after.at(row[column]), before.at(row[column + shift])) << column;
        }
    }
}

TEST(PreviewModeTest, StaticColumnsStartOverAtRedPastTheWheel)
{
    LightingPreview preview(ScriptedRandom({}));
    const auto colours = StepColours(preview, PreviewState(6, true));
    EXPECT_EQ(colours.at(1029), HueColour(9));    // column 1
    EXPECT_EQ(colours.at(1106), HueColour(189));  // column 21
    EXPECT_EQ(colours.at(1107), HueColour(0));    // column 22: 198 would pass the wheel's end
}

TEST(PreviewModeTest, RainFallsFromDropsTenColumnsOnAndTheStartRisesFromBelow)
{
    const std::set<int> expected[] = {
        {1023, 1026, 1091},                                // columns 10, 13, 16 of the top row
        {1010, 1013, 1015, 1038, 1041, 1094, 1086},        // 3, 6, 9; the first fall; the start rises
        {1022, 1031, 1034, 1037, 1052, 1055, 1097, 1078},  // 19 and 22 hold no key in the top row
    };
    LightingPreview preview(ScriptedRandom({}));
    for (int step = 0; step < 3; ++step)
        EXPECT_EQ(KeysAt(StepColours(preview, PreviewState(15)), kJustLit), expected[step]) << step;
}

TEST(PreviewModeTest, CornerRipplesSpreadAsDiamondsAndRunBackAndForth)
{
    LightingPreview preview(ScriptedRandom({}));
    std::vector<std::set<int>> lit;
    for (int step = 0; step < 3 * 54; ++step)
        lit.push_back(KeysAt(StepColours(preview, PreviewState(16)), kJustLit));
    // From column 1 of the top row to the bottom-right corner below the keys takes 27 steps.
    for (int step = 0; step < 27; ++step)
        EXPECT_EQ(lit[step], KeysAtDistance(1, 0, step)) << step;
    EXPECT_EQ(lit[29], KeysAtDistance(22, 6, 2)) << "back from the far corner";
    // Each ripple reaches the other corner 27 steps after it started and starts one there.
    for (int step = 27; step < 2 * 54; ++step)
        EXPECT_EQ(lit[step + 54], lit[step]) << step;
    EXPECT_NE(lit[27 + 5], lit[5]) << "both ripples run at once";
}

TEST(PreviewModeTest, ShowSweepsFlashesPairsRipplesFromPAndStartsOver)
{
    LightingPreview preview(ScriptedRandom({}));
    const LightingState show = PreviewState(14);
    std::vector<std::map<int, RgbColour>> frames;
    std::vector<std::set<int>> lit;
    for (int step = 0; step < 200; ++step) {
        frames.push_back(StepColours(preview, show));
        lit.push_back(KeysAt(frames.back(), kJustLitInShow));
    }
    for (int step = 0; step < 20; ++step)
        EXPECT_EQ(lit[step], KeysOfRow(preview::kSweepRows[step])) << step;
    for (int step = 20; step < 51; ++step)
        EXPECT_EQ(lit[step], KeysOfRow(preview::kSweepPairs[(step - 20) % 16])) << step;

    // The ripple waits until L has faded, then P is seeded, then the ripple lights P.
    int ripple = 51;
    while (ripple < 200 && lit[ripple].empty())
        ++ripple;
    ASSERT_LT(ripple, 200);
    EXPECT_EQ(frames[ripple - 3].at(preview::kKeyL), 0u);
    EXPECT_NE(frames[ripple - 4].at(preview::kKeyL), 0u);
    for (int distance = 0; distance <= 13; ++distance)
        EXPECT_EQ(lit[ripple + distance], KeysAtDistance(11, 2, distance)) << distance;

    // Left Ctrl is 13 steps from P; once it has faded the sweep starts over.
    int restart = ripple + 14;
    while (restart < 200 && lit[restart].empty())
        ++restart;
    ASSERT_LT(restart, 200);
    EXPECT_EQ(lit[restart], KeysOfRow(preview::kSweepRows[0]));
    EXPECT_EQ(frames[restart - 2].at(preview::kKeyLeftCtrl), 0u);
    EXPECT_NE(frames[restart - 3].at(preview::kKeyLeftCtrl), 0u);
}

TEST(PreviewModeTest, ShowColoursItsSweepFromAHueCounter)
{
    // The counter rises by 1 each step and by 11 before each key of the sweep.
    LightingPreview preview(ScriptedRandom({}));
    const LightingState show = PreviewState(14, true);
    auto colours = StepColours(preview, show);
    EXPECT_EQ(colours.at(1022), ScaleColour(HueColour(12), kJustLitInShow));
    EXPECT_EQ(colours.at(1118), ScaleColour(HueColour(23), kJustLitInShow));
    colours = StepColours(preview, show);
    EXPECT_EQ(colours.at(1010), ScaleColour(HueColour(35), kJustLitInShow));
    EXPECT_EQ(colours.at(1119), ScaleColour(HueColour(46), kJustLitInShow));
}

}  // namespace
