// The main window on desktops unlike the one it was drawn for: without a notification area (tray) it is
// never hidden where nobody can find it, and its fixed size is told to the window system, so tiling desktops
// float it rather than stretch it.
#include "AppTestSupport.h"
#include "CBaseDialogTestPeer.h"
#include "CTesselDlgTestPeer.h"

#include "skin/MainIds.h"
#include "storage/Localisation.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

class WindowOnDesktopTest : public MainWindowTest {
protected:
    // Minimised with a task bar button, where a desktop with a tray would have hidden it.
    bool Reachable() const
    {
        return window->isVisible() && window->isMinimized() && !window->windowFlags().testFlag(Qt::Tool);
    }
    int NoTrayNotices() const
    {
        int count = 0;
        for (const auto& prompt : prompts.ShownPrompts())
            count += prompt.text == LoadText(u"MAIN_NO_TRAY_PROMPT") ? 1 : 0;
        return count;
    }
};

TEST_F(WindowOnDesktopTest, WithoutATrayAStartAtLogInMinimisesTheWindowAndSaysWhyOnce)
{
    shell.hasTray = false;
    StartKeyboard();
    StartWindow(true);
    ASSERT_TRUE(WaitStartedWith(1));
    EXPECT_TRUE(Reachable());
    EXPECT_EQ(NoTrayNotices(), 1);

    // Every way of putting the window away minimises it instead, and the notice is not repeated.
    struct Way {
        const char* name;
        std::function<void()> putAway;
    };
    const Way ways[] = {
        {"OK", [&] { Click(MainId::kOk); }},
        {"Cancel", [&] { Click(MainId::kCancel); }},
        {"the window manager's close",
         [&] {
             QCloseEvent close;
             QCoreApplication::sendEvent(window.get(), &close);
         }},
        {"the keyboard going away",
         [&] {
             ASSERT_TRUE(Control({"unplug"}));
             ASSERT_TRUE(WaitStartedWith(0));
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        CTesselDlgTestPeer::ShowWindow(*window);
        ASSERT_FALSE(window->isMinimized());
        way.putAway();
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(Reachable());
    }
    EXPECT_EQ(NoTrayNotices(), 1);
}

// A box said at a start that opens the window would end up under it: the notice waits for the window to go.
TEST_F(WindowOnDesktopTest, WithoutATrayAStartThatOpensTheWindowSaysSoWhenTheWindowFirstGoes)
{
    shell.hasTray = false;
    StartKeyboard();
    StartWindow();
    ASSERT_TRUE(WaitStartedWith(1));
    CTesselDlgTestPeer::ShowWindow(*window);  // as the start does by itself with a keyboard there
    ASSERT_TRUE(window->isVisible() && !window->isMinimized());
    EXPECT_EQ(NoTrayNotices(), 0);
    Click(MainId::kCancel);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Reachable());
    EXPECT_EQ(NoTrayNotices(), 1);
}

TEST_F(WindowOnDesktopTest, WithATrayTheWindowHidesInItWithoutANotice)
{
    StartKeyboard();
    StartWindow();
    ASSERT_TRUE(WaitStartedWith(1));
    CTesselDlgTestPeer::ShowWindow(*window);
    Click(MainId::kCancel);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(NoTrayNotices(), 0);
}

TEST_F(WindowOnDesktopTest, TheWindowsSizeIsFixedAtItsPicturesSize)
{
    StartKeyboard();
    StartWindow(true);
    ASSERT_TRUE(WaitStartedWith(1));
    CTesselDlgTestPeer::ShowWindow(*window);
    ASSERT_TRUE(window->isVisible());
    const QSize picture = CBaseDialogTestPeer::Background(*window).size();
    ASSERT_FALSE(picture.isEmpty());
    EXPECT_EQ(window->minimumSize(), picture);
    EXPECT_EQ(window->maximumSize(), picture);
    EXPECT_EQ(window->size(), picture);
}

}  // namespace
