// What the window gets from the preview: which modes paint, when an effect starts over, where the random
// hues come from, and that no mode leaves its tables however long it runs.
#include "PreviewSteps.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

namespace {

TEST(LightingPreviewTest, ModesWithoutAPreviewClearTheKeysAndThePerKeyModeKeepsThem)
{
    const std::set<int> painted = {1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15, 16, 18};
    LightingPreview preview(ScriptedRandom({}));
    for (int mode = 0; mode <= 255; ++mode) {
        SCOPED_TRACE(mode);
        const PreviewPaint expected = painted.count(mode) ? PreviewPaint::Colours
                                      : mode == 20        ? PreviewPaint::Keep
                                                          : PreviewPaint::Clear;
        EXPECT_EQ(preview.Step(PreviewState(mode)), expected);
        if (expected == PreviewPaint::Colours) {
            EXPECT_EQ(preview.Colours().size(), 109u);
        }
    }
}

TEST(LightingPreviewTest, AModeStartsOverWhenChosenAgainOrReachedWithoutBeingChosen)
{
    // The rings' phase shows in the O key's colour: phase p gives it hue p + 21.
    const auto oKeyAt = [](int phase) { return preview::HueColour((phase + 21) % 192); };
    LightingPreview preview(ScriptedRandom({}));
    const LightingState rings = PreviewState(18);
    for (int phase : {2, 4, 6})
        EXPECT_EQ(StepColours(preview, rings).at(1052), oKeyAt(phase)) << phase;
    preview.Restart();
    EXPECT_EQ(StepColours(preview, rings).at(1052), oKeyAt(2)) << "chosen again";
    EXPECT_EQ(StepColours(preview, rings).at(1052), oKeyAt(4));
    // A profile switch changes the held mode without choosing it in the list.
    std::ignore = preview.Step(PreviewState(4));
    EXPECT_EQ(StepColours(preview, rings).at(1052), oKeyAt(2)) << "back from mode 4";
}

TEST(LightingPreviewTest, HuesComeFromOneGeneratorSeededOncePerRunFromTheSystem)
{
    // The sparkle mode lights three known keys per step, each in a random hue.
    const auto stepHues = [](LightingPreview& preview, int step) {
        const auto colours = StepColours(preview, PreviewState(10, true));
        return std::tuple(colours.at(preview::kSparkleOrder[3 * step + 1]),
                          colours.at(preview::kSparkleOrder[3 * step + 2]),
                          colours.at(preview::kSparkleOrder[3 * step + 3]));
    };
    LightingPreview first;
    std::set<std::tuple<RgbColour, RgbColour, RgbColour>> draws;
    const auto firstDraw = stepHues(first, 0);
    draws.insert(firstDraw);
    for (int step = 1; step < 20; ++step)
        draws.insert(stepHues(first, step));
    // A generator seeded from the clock at every step repeats its draws for a whole second.
    EXPECT_GE(draws.size(), 10u);
    // One seeded with a constant repeats them at every start.
    LightingPreview second;
    EXPECT_NE(stepHues(second, 0), firstDraw);
}

// A step reads only its tables, whatever the mode, direction and colour choice and however often they
// change; the sanitizer builds run this to catch a read past a table. One test per mode keeps each short.
class EveryModeTest : public testing::TestWithParam<int> {};

TEST_P(EveryModeTest, StaysInsideItsTablesOverTenThousandSteps)
{
    const int mode = GetParam();
    const RgbColour effect = ColourOfRgb(200, 100, 50);
    const bool followsTheEffectColour = std::set<int>{1, 2, 3, 5, 6, 10, 13, 14, 15, 16}.count(mode) == 1;
    const bool alwaysOnTheWheel = std::set<int>{4, 11, 12, 18}.count(mode) == 1;
    const bool onTheWheelInMulticolour = std::set<int>{1, 2, 3, 6}.count(mode) == 1;
    std::vector<RgbColour> wheel(preview::kHueWheel.begin(), preview::kHueWheel.end());
    std::ranges::sort(wheel);
    LightingPreview preview;
    for (int step = 0; step < 10000; ++step) {
        const bool multicolour = (step / 131) % 2 == 1;
        const LightingState state = PreviewState(mode, multicolour, (step / 97) % 2 ? 0 : 255, effect);
        if (preview.Step(state) != PreviewPaint::Colours)
            continue;
        const bool boundByEffect = !multicolour && followsTheEffectColour;
        const bool wheelColours = alwaysOnTheWheel || (multicolour && onTheWheelInMulticolour);
        int faults = 0;
        for (const auto& [key, colour] : preview.Colours()) {
            const auto rgb = RgbOfColour(colour);
            if (boundByEffect && (rgb[0] > 200 || rgb[1] > 100 || rgb[2] > 50))
                ++faults;
            if (wheelColours && !std::ranges::binary_search(wheel, colour))
                ++faults;
        }
        ASSERT_EQ(faults, 0) << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, EveryModeTest, testing::Range(0, 22));

}  // namespace
