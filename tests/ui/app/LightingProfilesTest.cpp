// The lighting panel as the profile changes under it: every way of switching the profile moves the panel,
// and a change queued for one profile reaches that profile whatever is switched after it.
#include "CBitmapSliderTestPeer.h"
#include "KeyPictureTestPeer.h"
#include "LightingPanelFixture.h"

#include "app/KeyPicture.h"
#include "skin/MainIds.h"
#include "editors/CTessel_DlgProfile.h"
#include "lighting/LightingRecord.h"
#include "skin/CPngButton.h"
#include "skin/CReportCtrl.h"

#include <QColor>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Control ids: the lighting switch and brightness slider on the picture, the manager's OK button,
// the preset list, and the W key whose colour the preset test checks.
constexpr int kSwitch = 1167;
constexpr int kBrightness = 1178;
constexpr int kManagerOk = 1;
constexpr int kPresetList = 1198;
constexpr int kW = 1045;

class LightingProfilesTest : public LightingPanelFixture {
protected:
    // The keyboard's active profile from the emulator's dump, or -1 when the dump has no number
    // under "active_profile".
    int ActiveProfile() const { return Dump().value("active_profile").toInt(-1); }
    // Every profile's brightness as the keyboard holds it.
    std::vector<int> Brightness() const
    {
        // One value per profile in profile order, so {5, 0, 4} reads as the first profile at 5,
        // the second at 0 and the third at 4.
        std::vector<int> values;
        for (int profile = 0; profile < kLightingProfileCount; ++profile)
            values.push_back(Record(profile).at(kLightingBrightnessOffset));
        return values;
    }
    // End drives the slider to its top and Home to 0. In these tests the top stores 5, as the
    // expected vectors show.
    void MoveBrightness(Qt::Key key) { QTest::keyClick(&Slider(kBrightness), key); }
    // The profile manager's row of `slot` checked, then OK, until everything it started has ended.
    void SwitchInManager(int slot)
    {
        // The manager is registered as the window's open secondary dialog so the window treats it
        // as showing. It is unregistered below before it leaves scope, so the window is not left
        // pointing at a destroyed dialog.
        CTessel_DlgProfile manager(window.get(), paths, prompts, shell, Profiles());
        window->SetSecondaryDialogs(&manager, nullptr);
        manager.show();
        CReportCtrl& rows = manager.List();
        QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, rows.CheckBoxRect(slot).center());
        manager.Button(kManagerOk)->click();
        // The dialog hides first, then the lighting follow-up of the switch is awaited. Only after
        // both does the keyboard's active profile mean anything.
        ASSERT_TRUE(WaitUntil([&] { return !manager.isVisible(); }));
        ASSERT_TRUE(WaitLighting());
        window->SetSecondaryDialogs(nullptr, nullptr);
        ASSERT_EQ(ActiveProfile(), slot);
    }
};

TEST_F(LightingProfilesTest, ABrightnessChangeStillQueuedReachesItsProfileAfterAProfileButton)
{
    // Poke writes hex bytes: "02" is brightness 2 for both profiles, and "03" is mode 3, which the
    // change event must show before the worker is held.
    Start(true);
    for (int profile : {0, 1})
        ASSERT_TRUE(Poke(profile, kLightingBrightnessOffset, "02"));
    ASSERT_TRUE(Poke(0, kLightingModeOffset, "03"));
    ASSERT_TRUE(ChangeEventShowing(3));
    {
        // While `held` lives the worker runs nothing, so End, the profile button, the switch and
        // Home are only queued. The closing brace releases it, and the queued changes then run in
        // order. Each must land in the profile that was current when it was made: End in the first
        // profile, Home in the second.
        HeldWorker held(keyboard->Worker());
        MoveBrightness(Qt::Key_End);
        Click(MainId::kProfile2);
        ASSERT_FALSE(window->Picture().LightingSwitch()) << "a profile button turns the lighting off";
        ClickPicture(kSwitch);
        MoveBrightness(Qt::Key_Home);
    }
    ASSERT_TRUE(WaitLighting());

    EXPECT_EQ(Lighting().State().currentProfile, 1);
    EXPECT_EQ(Lighting().State().brightness, 0);
    EXPECT_EQ(CBitmapSliderTestPeer::Pos(Slider(kBrightness)), 0);
    EXPECT_EQ(ActiveProfile(), 1);
    // The first profile took End (5) and the second took Home (0). The third was never poked, so
    // it still shows the 4 it starts with.
    EXPECT_EQ(Brightness(), (std::vector<int>{5, 0, 4})) << "the third profile keeps the factory value";
}

TEST_F(LightingProfilesTest, AfterTheProfileManagersSwitchABrightnessChangeLandsInTheNewProfile)
{
    // Starts with the lighting switch off, so the panel reads the new profile's lighting only once
    // the switch is clicked on after the manager's switch.
    Start(false);
    ASSERT_TRUE(Poke(1, kLightingBrightnessOffset, "01"));
    SwitchInManager(1);
    EXPECT_TRUE(window->Button(MainId::kProfile2)->IsChecked());
    EXPECT_EQ(Lighting().State().currentProfile, 1);

    ClickPicture(kSwitch);
    ASSERT_TRUE(WaitLighting());
    // The poke above put "01" into the second profile, and the slider shows that 1 rather than the
    // first profile's value.
    EXPECT_EQ(CBitmapSliderTestPeer::Pos(Slider(kBrightness)), 1) << "the panel shows the new profile's lighting";
    MoveBrightness(Qt::Key_End);
    ASSERT_TRUE(WaitLighting());

    EXPECT_EQ(Lighting().State().currentProfile, 1);
    // End stored 5 in the second profile only. The first and third keep 4.
    EXPECT_EQ(Brightness(), (std::vector<int>{4, 5, 4}));
}

TEST_F(LightingProfilesTest, AfterTheProfileManagersSwitchThePerKeyToolsShowTheNewProfilesPreset)
{
    Start(false, {}, [&] {
        // Poke's "14" is hex, so the keyboard's mode becomes 20, the value checked below.
        ASSERT_TRUE(Poke(1, kLightingModeOffset, "14"));
        // "WASD Focus" is profile 2's current preset: W in 255,30,30.
        ASSERT_TRUE(CIniFile(ColourFilePath(paths.UserColourBase, 1))
                        .WriteString(u"PRESENTMODE", u"mode", QStringLiteral("2")));
    });
    SwitchInManager(1);
    ClickPicture(kSwitch);
    ASSERT_TRUE(WaitLighting());

    EXPECT_EQ(Lighting().State().mode, 20);
    EXPECT_EQ(qobject_cast<QComboBox*>(window->Control(kPresetList))->currentIndex(), 2);
    EXPECT_EQ(KeyPictureTestPeer::KeyColour(window->Picture(), kW), QColor(255, 30, 30));
    // key_colours holds one string per profile, and index 1 is the second profile. Each key takes
    // six hex digits, so entry 44 starts at character 264. "ff1e1e" is 255,30,30, the colour the
    // preset gives W.
    EXPECT_EQ(Dump().value("key_colours").toArray().at(1).toString().mid(44 * 6, 6), QStringLiteral("ff1e1e"))
        << "the preset's colours went to the new profile's address";
}

}  // namespace
