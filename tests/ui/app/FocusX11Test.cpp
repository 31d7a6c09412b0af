// The keyboard's profile following the focus on an X server of the test's own: the test plays the window
// manager, opening client windows and setting _NET_ACTIVE_WINDOW on the root window; the program's X11
// watcher reports it to the window's switcher, which switches the emulated keyboard.
#include "AppTestSupport.h"
#include "XvfbDesktop.h"

#include "app/FocusSwitcher.h"
#include "skin/MainIds.h"
#include "focus/X11FocusSource.h"
#include "model/FocusRules.h"
#include "platform/SettingsStore.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kSlotA = 0x1E;
constexpr int kAltTabPaceMs = 40;

class FocusX11Test : public MainWindowTest {
protected:
    void SetUp() override
    {
        if (!XvfbDesktop::Installed())
            GTEST_SKIP() << "needs Xvfb";
        ASSERT_TRUE(x11.Running()) << "Xvfb did not start";
        desktop = &x11.Desktop();
        game = desktop->OpenWindow("game", "Game", QStringLiteral("Level 1"));
        editor = desktop->OpenWindow("editor", "Editor", QStringLiteral("notes.txt"));

        QFile::remove(ApplicationStoreFile());
        FocusRules rules;
        rules.rules = {{QStringLiteral("game"), QString(), 3},
                       {QStringLiteral("editor"), QStringLiteral("*.cpp*"), 1},
                       {QStringLiteral("editor"), QString(), 2}};
        ASSERT_TRUE(SaveFocusRules(rules));
        StartKeyboard();
        StartWindow(true);
        ASSERT_TRUE(WaitStartedWith(1));
        ASSERT_EQ(ActiveProfile(), 0);

        auto source = std::make_unique<X11FocusSource>(x11.Display().toLocal8Bit());
        watcher = source.get();
        QSignalSpy first(&Switcher(), &FocusSwitcher::FocusSettled);
        Switcher().Watch(std::move(source));
        ASSERT_TRUE(watcher->Problem().isEmpty()) << watcher->Problem().toStdString();
        // The first report is the window focused at the start: none yet.
        ASSERT_TRUE(WaitUntil([&] { return first.count() > 0; }));
    }

    FocusSwitcher& Switcher() { return *window->FocusSwitching(); }
    int ActiveProfile() const { return Dump().value("active_profile").toInt(-1); }
    [[nodiscard]] bool Settled(QSignalSpy& settled)
    {
        return WaitUntil([&] { return settled.count() > 0; }) && WaitSeriesDone() && Settle();
    }

    XvfbDesktop x11;
    X11Desktop* desktop = nullptr;
    xcb_window_t game = XCB_WINDOW_NONE;
    xcb_window_t editor = XCB_WINDOW_NONE;
    X11FocusSource* watcher = nullptr;
};

TEST_F(FocusX11Test, TheActiveWindowAndItsTitleSwitchTheKeyboard)
{
    const QList<FocusedWindow> open = watcher->OpenWindows();
    EXPECT_TRUE(open.contains(FocusedWindow{"Game", "Level 1"}));
    EXPECT_TRUE(open.contains(FocusedWindow{"Editor", "notes.txt"}));

    QSignalSpy settled(&Switcher(), &FocusSwitcher::FocusSettled);
    desktop->Activate(game);
    ASSERT_TRUE(Settled(settled));
    EXPECT_EQ(settled.last()[0].value<FocusedWindow>(), (FocusedWindow{"Game", "Level 1"}));
    EXPECT_EQ(ActiveProfile(), 2);

    settled.clear();
    desktop->Activate(editor);
    ASSERT_TRUE(Settled(settled));
    EXPECT_EQ(ActiveProfile(), 1);

    // The focused window's title changes to one a rule of its own narrows to.
    settled.clear();
    desktop->SetTitle(editor, QStringLiteral("main.cpp - project"));
    ASSERT_TRUE(Settled(settled));
    EXPECT_EQ(ActiveProfile(), 0);

    // A window that has not the focus changes its title: nothing to report.
    settled.clear();
    desktop->SetTitle(game, QStringLiteral("Level 2"));
    desktop->Activate(editor);  // the same focus again, as a marker through the same server
    ASSERT_TRUE(Settled(settled));
    EXPECT_EQ(settled.count(), 1);
    EXPECT_EQ(settled.last()[0].value<FocusedWindow>().title, "main.cpp - project");
    EXPECT_EQ(ActiveProfile(), 0);
}

TEST_F(FocusX11Test, AnAltTabBurstMakesOneSwitch)
{
    QSignalSpy shown(&Profiles(), &ProfilePanel::ProfileShown);
    QSignalSpy settled(&Switcher(), &FocusSwitcher::FocusSettled);
    QElapsedTimer sinceLast;
    for (xcb_window_t focused : {game, editor, game, editor, game}) {
        if (sinceLast.isValid()) {
            QTest::qWait(kAltTabPaceMs);
            ASSERT_LT(sinceLast.elapsed(), FocusSwitcher::kSettleTime.count()) << "the machine stalled the burst";
        }
        sinceLast.start();
        desktop->Activate(focused);
    }
    ASSERT_TRUE(Settled(settled));
    EXPECT_EQ(settled.count(), 1);
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(ActiveProfile(), 2);
}

TEST_F(FocusX11Test, UnappliedKeyChangesDelayTheSwitch)
{
    Record(0, kSlotA) = {kActionSingleKey, 0, 0x30, 0, 0};
    Profiles().SetPendingChanges(true);
    QSignalSpy settled(&Switcher(), &FocusSwitcher::FocusSettled);
    desktop->Activate(game);
    ASSERT_TRUE(Settled(settled));
    EXPECT_EQ(Switcher().Waiting(), 3);
    EXPECT_EQ(ActiveProfile(), 0);

    Click(MainId::kApply);
    ASSERT_TRUE(WaitUntil([&] { return ActiveProfile() == 2; }));
    EXPECT_FALSE(Profiles().HasPendingChanges());
}

}  // namespace
