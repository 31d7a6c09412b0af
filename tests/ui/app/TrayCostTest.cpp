// What the program costs while it sits in the tray: no skin picture decoded until the window first shows,
// and no timer running while the window is hidden, also while a series runs then.
#include "AppTestSupport.h"
#include "BusyIndicatorTestPeer.h"
#include "CBaseDialogTestPeer.h"
#include "CTesselDlgTestPeer.h"
#include "SerialWorkerTestPeer.h"

#include "app/BusyIndicator.h"
#include "app/KeyPicture.h"
#include "lighting/panel/LightingPanel.h"
#include "skin/MainIds.h"
#include "app/MainSheets.h"
#include "model/KeyAction.h"
#include "model/KeyboardWorker.h"
#include "skin/SkinImages.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLabel>
#include <QSet>
#include <QThreadPool>

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr int kSlotA = 0x1E;
constexpr int kLightingSwitchPicture = 1167;

class TrayCostTest : public MainWindowTest {
protected:
    void StartInTray()
    {
        // 40 ms a reply: an apply of one profile takes well over half a second.
        StartKeyboard({"--latency-us", "40000"});
        StartWindow(true);
        ASSERT_TRUE(WaitStartedWith(1));
    }
    void Open()
    {
        window->OnOpen();
        ASSERT_TRUE(WaitUntil([&] { return window->isVisible(); }));
    }

    // Every timer registered for the window, its controls and the parts of it that are not its children,
    // as "class interval" for the failure message.
    std::vector<std::string> ActiveTimers() const
    {
        QSet<QObject*> objects;
        for (QObject* root : std::initializer_list<QObject*>{
                 window.get(), &CTesselDlgTestPeer::Busy(*window), &CTesselDlgTestPeer::Lighting(*window),
                 &window->Profiles(), &CTesselDlgTestPeer::Tray(*window), qApp}) {
            objects.insert(root);
            for (QObject* child : root->findChildren<QObject*>())
                objects.insert(child);
        }
        std::vector<std::string> timers;
        for (QObject* object : objects) {
            for (const auto& timer : QAbstractEventDispatcher::instance()->registeredTimers(object))
                timers.push_back(std::string(object->metaObject()->className()) + " " + std::to_string(timer.interval));
        }
        return timers;
    }
};

TEST_F(TrayCostTest, TheTrayIsReachedWithNoSkinPictureDecodedAndTheFirstShowDecodesThemOnce)
{
    const int before = SkinImagesDecoded();
    StartInTray();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(SkinImagesDecoded(), before) << "the keyboard was read and the panels filled, all in the tray";
    EXPECT_TRUE(CTesselDlgTestPeer::Sheets(*window).normal.IsNull());

    Open();
    EXPECT_FALSE(CBaseDialogTestPeer::Background(*window).isNull());
    EXPECT_FALSE(CTesselDlgTestPeer::Sheets(*window).normal.IsNull());
    EXPECT_FALSE(CTesselDlgTestPeer::Sheets(*window).disabled.IsNull());
    // Pressed keys and switch marks are not in the first paint: their looks follow.
    EXPECT_TRUE(WaitUntil([&] {
        return !CTesselDlgTestPeer::Sheets(*window).pressed.IsNull() &&
               !CTesselDlgTestPeer::Sheets(*window).markOn.IsNull();
    }));
    const int afterFirstShow = SkinImagesDecoded();
    EXPECT_GT(afterFirstShow, before);
    const auto* lightingSwitch = qobject_cast<QLabel*>(window->Control(kLightingSwitchPicture));
    ASSERT_NE(lightingSwitch, nullptr);
    EXPECT_FALSE(lightingSwitch->pixmap().isNull()) << "the panel's pictures came with the first show";

    window->hide();
    Open();
    EXPECT_EQ(SkinImagesDecoded(), afterFirstShow) << "a second open decodes nothing again";
}

TEST_F(TrayCostTest, NoTimerIsActiveWhileTheWindowIsHiddenEvenDuringASeries)
{
    StartInTray();
    window->Picture().SetLightingSwitch(true);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ActiveTimers(), std::vector<std::string>()) << "in the tray with the lighting switch on";

    Open();
    Record(0, kSlotA) = {kActionSingleKey, 0, 0x30, 0, 0};
    Profiles().SetPendingChanges(true);
    Click(MainId::kApply);
    ASSERT_FALSE(SerialWorkerTestPeer::Idle(keyboard->Worker()));
    EXPECT_GE(ActiveTimers().size(), 2u) << "shown: the preview and the busy picture turn";

    window->hide();
    ASSERT_FALSE(SerialWorkerTestPeer::Idle(keyboard->Worker())) << "the series is still being sent";
    EXPECT_EQ(ActiveTimers(), std::vector<std::string>()) << "hidden during the series";
    ASSERT_TRUE(WaitSeriesDone());
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(BusyIndicatorTestPeer::Showing(CTesselDlgTestPeer::Busy(*window)));
    EXPECT_EQ(ActiveTimers(), std::vector<std::string>()) << "hidden after the series";
}

TEST_F(TrayCostTest, HiddenAWhileTheWindowLetsGoOfItsPicturesAndTheNextOpenHasThemAgain)
{
    StartInTray();
    window->ReleaseSkinWhenHiddenFor(std::chrono::milliseconds(0));
    Open();
    window->hide();
    ASSERT_TRUE(WaitUntil([&] { return !window->SkinDecoded(); }));
    // Looks still decoding when the window let go of its pictures are dropped when they arrive.
    ASSERT_TRUE(WaitUntil([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(CTesselDlgTestPeer::Sheets(*window).normal.IsNull());
    EXPECT_TRUE(CTesselDlgTestPeer::Sheets(*window).pressed.IsNull());
    EXPECT_TRUE(CTesselDlgTestPeer::Sheets(*window).markOff.IsNull());
    EXPECT_EQ(ActiveTimers(), std::vector<std::string>()) << "nothing is left waiting in the tray";

    const int beforeReopening = SkinImagesDecoded();
    Open();
    EXPECT_GT(SkinImagesDecoded(), beforeReopening);
    EXPECT_FALSE(CBaseDialogTestPeer::Background(*window).isNull());
    EXPECT_FALSE(CTesselDlgTestPeer::Sheets(*window).normal.IsNull());
}

}  // namespace
