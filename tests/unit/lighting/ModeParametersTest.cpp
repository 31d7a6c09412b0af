// The per-mode table the panel is driven by, checked against the panel's rules written out per control
// group, for every id a keyboard could list.
#include "lighting/ModeParameters.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(ModeParametersTest, EachControlGroupIsShownForItsModesOnly)
{
    // Ids 1 to 18 and 20 have behaviour; 19 does not, and 0 and 21 to 255 are also unknown.
    std::set<int> known = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20};
    std::set<int> all;
    for (int id = 0; id <= 255; ++id)
        all.insert(id);
    const struct {
        const char* group;
        LightingControlGroup bit;
        std::set<int> modes;
    } groups[] = {
        // An id without behaviour keeps the mode list, so the user can still leave it.
        {"mode list", kModeListControls, all},
        {"brightness", kBrightnessControls, known},
        {"speed", kSpeedControls, {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"direction", kDirectionControls, {1, 2, 3, 12, 18}},
        {"colour", kColourControls, {1, 2, 3, 5, 7, 8, 9, 10, 13, 14, 15}},
        {"second colour", kSecondColourControls, {6, 16}},
        {"mode-17 colours", kMode17ColourControls, {17}},
        {"per-key", kPerKeyControls, {20}},
    };
    for (const auto& g : groups) {
        for (int id = 0; id <= 255; ++id) {
            SCOPED_TRACE(std::string(g.group) + " in mode " + std::to_string(id));
            // For every group and every id the group's bit is tested against membership of its
            // set, so both a missing and an extra mode fail.
            EXPECT_EQ((PanelVisibility(id, true) & g.bit) != 0, g.modes.count(id) == 1);
        }
    }
    // With the lighting switch off no group is shown, whatever the mode.
    for (int id = 0; id <= 255; ++id)
        EXPECT_EQ(PanelVisibility(id, false), 0) << "with the lighting switch off, mode " << id;
}

TEST(ModeParametersTest, SelectingAModeWritesTheMulticolourFlagOnlyForTheModesThatUseIt)
{
    const std::set<int> withFlag = {1, 2, 3, 5, 7, 8, 9, 13, 14, 15};
    for (int id = 0; id <= 255; ++id) {
        SCOPED_TRACE(id);
        // Of the known ids, those in withFlag also write the multicolour flag on selection; 4, 6,
        // 10, 11, 12, 16, 17, 18 and 20 write the id alone; 19 and every unknown id write nothing.
        const ModeSelectWrite expected = withFlag.count(id)                  ? ModeSelectWrite::ModeAndMulticolour
                                         : (id >= 1 && id <= 18) || id == 20 ? ModeSelectWrite::Mode
                                                                             : ModeSelectWrite::Nothing;
        EXPECT_EQ(ParametersOfMode(id).selectWrites, expected);
    }
}

TEST(ModeParametersTest, DirectionControlsMoveAndChangePicturesWithTheMode)
{
    const struct {
        int mode;
        std::string caption;
        std::string secondButton;
        std::string firstPressed;
        std::string secondReleased;
    } cases[] = {
        {1, "CONTROL_BLFXStatic2", "CONTROL_BLFXRStaPic2", "leftdown.bmp", "rightup.bmp"},
        {3, "CONTROL_BLFXStatic2", "CONTROL_BLFXRStaPic2", "leftdown.bmp", "rightup.bmp"},
        {12, "CONTROL_BLFXStatic3", "CONTROL_BLFXRStaPic3", "updown.bmp", "downup.bmp"},
        {18, "CONTROL_BLFXStatic", "CONTROL_BLFXRStaPic", "kuosandown.bmp", "julong.bmp"},
        {5, "CONTROL_BLFXStatic", "CONTROL_BLFXRStaPic", "leftdown.bmp", "rightup.bmp"},
        {19, "CONTROL_BLFXStatic", "CONTROL_BLFXRStaPic", "leftdown.bmp", "rightup.bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const ModeParameters& mode = ParametersOfMode(c.mode);
        EXPECT_EQ(LayoutKeysOf(mode.directionLayout).caption, c.caption);
        EXPECT_EQ(LayoutKeysOf(mode.directionLayout).secondButton, c.secondButton);
        EXPECT_EQ(PictureNamesOf(mode.directionPictures).firstPressed, c.firstPressed);
        EXPECT_EQ(PictureNamesOf(mode.directionPictures).secondReleased, c.secondReleased);
    }
}

}  // namespace
