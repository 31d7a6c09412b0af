// The lighting preview on the keyboard picture: it imitates the keyboard's effect while the window shows
// with the lighting switch on, and the keys show their pictures again when there is nothing to imitate.
#include "CTesselDlgTestPeer.h"
#include "KeyPictureTestPeer.h"
#include "LightingPanelFixture.h"

#include "app/KeyPicture.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

constexpr int kO = 1052;
constexpr int kEsc = 1022;
constexpr int kRightArrow = 1102;

class LightingPreviewTest : public LightingPanelFixture {
protected:
    std::map<int, std::optional<QColor>> Shown()
    {
        std::map<int, std::optional<QColor>> shown;
        for (int id : {kO, kEsc, kRightArrow})
            shown[id] = KeyPictureTestPeer::KeyColour(window->Picture(), id);
        return shown;
    }
    bool NothingPainted()
    {
        for (const auto& [id, colour] : Shown()) {
            if (colour)
                return false;
        }
        return true;
    }
};

TEST_F(LightingPreviewTest, TheEffectMovesOnTheKeysAndEndsWithTheSwitchOrAModeWithoutPreview)
{
    Start(true, {}, [&] { ASSERT_TRUE(Poke(0, 0, "01")); });  // a wave
    ASSERT_EQ(Lighting().State().mode, 1);
    ASSERT_TRUE(WaitUntil([&] { return !NothingPainted(); })) << "the wave is painted";
    const auto first = Shown();
    EXPECT_TRUE(WaitUntil([&] { return Shown() != first; })) << "and moves";

    ASSERT_TRUE(Poke(0, 0, "07"));  // a mode the picture does not imitate
    ASSERT_TRUE(ChangeEventShowing(7));
    EXPECT_TRUE(WaitUntil([&] { return NothingPainted(); }));

    ASSERT_TRUE(Poke(0, 0, "01"));
    ASSERT_TRUE(ChangeEventShowing(1));
    ASSERT_TRUE(WaitUntil([&] { return !NothingPainted(); }));
    window->Picture().SetLightingSwitch(false);
    EXPECT_TRUE(NothingPainted()) << "cleared as the switch goes off";
    EXPECT_FALSE(CTesselDlgTestPeer::PreviewRunning(*window));
}

}  // namespace
