// The lighting panel as the profile changes under it: every way of switching the profile moves the panel,
// and a change queued for one profile reaches that profile whatever is switched after it.
#include "LightingPanelFixture.h"

#include "app/KeyPicture.h"
#include "app/MainIds.h"
#include "editors/CTessel_DlgProfile.h"
#include "lighting/LightingRecord.h"
#include "skin/CPngButton.h"
#include "skin/CReportCtrl.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int kSwitch = 1167;
constexpr int kBrightness = 1178;
constexpr int kManagerOk = 1;

class LightingProfilesTest : public LightingPanelFixture {
protected:
    int ActiveProfile() const { return Dump().value("active_profile").toInt(-1); }
    // Every profile's brightness as the keyboard holds it.
    std::vector<int> Brightness() const
    {
        std::vector<int> values;
        for (int profile = 0; profile < kLightingProfileCount; ++profile)
            values.push_back(Record(profile).at(kLightingBrightnessOffset));
        return values;
    }
    void MoveBrightness(Qt::Key key) { QTest::keyClick(&Slider(kBrightness), key); }
};

TEST_F(LightingProfilesTest, ABrightnessChangeStillQueuedReachesItsProfileAfterAProfileButton)
{
    Start(true);
    for (int profile : {0, 1})
        ASSERT_TRUE(Poke(profile, kLightingBrightnessOffset, "02"));
    ASSERT_TRUE(Poke(0, kLightingModeOffset, "03"));
    ASSERT_TRUE(ChangeEventShowing(3));
    {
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
    EXPECT_EQ(Slider(kBrightness).Pos(), 0);
    EXPECT_EQ(ActiveProfile(), 1);
    EXPECT_EQ(Brightness(), (std::vector<int>{5, 0, 4})) << "the third profile keeps the factory value";
}

TEST_F(LightingProfilesTest, AfterTheProfileManagersSwitchABrightnessChangeLandsInTheNewProfile)
{
    Start(false);
    ASSERT_TRUE(Poke(1, kLightingBrightnessOffset, "01"));
    CTessel_DlgProfile manager(window.get(), paths, prompts, shell, Profiles());
    window->SetSecondaryDialogs(&manager, nullptr);
    manager.show();
    CReportCtrl& rows = manager.List();
    QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, rows.CheckBoxRect(1).center());
    manager.Button(kManagerOk)->click();
    ASSERT_TRUE(WaitUntil([&] { return !manager.isVisible(); }));
    ASSERT_TRUE(WaitLighting());
    ASSERT_EQ(ActiveProfile(), 1);
    EXPECT_TRUE(window->Button(MainId::kProfile2)->IsChecked());
    EXPECT_EQ(Lighting().State().currentProfile, 1);

    ClickPicture(kSwitch);
    ASSERT_TRUE(WaitLighting());
    EXPECT_EQ(Slider(kBrightness).Pos(), 1) << "the panel shows the new profile's lighting";
    MoveBrightness(Qt::Key_End);
    ASSERT_TRUE(WaitLighting());

    EXPECT_EQ(Lighting().State().currentProfile, 1);
    EXPECT_EQ(Brightness(), (std::vector<int>{4, 5, 4}));
}

}  // namespace
