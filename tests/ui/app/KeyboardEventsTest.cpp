// The keyboard's own events and the keyboard going away, as the window shows them: the tray picture of the
// keyboard's tray state, the lighting re-read, and the about box closed on removal.
#include "AppTestSupport.h"

#include "app/CAboutDlg.h"
#include "app/TrayPictures.h"
#include "storage/Localisation.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class KeyboardEventsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        StartKeyboard();
        StartWindow(true);
        ASSERT_TRUE(WaitStartedWith(1));
        ASSERT_TRUE(WaitUntil([&] { return window->Tray().PictureId() == TrayPictureId::kKeyboard; }));
    }
    bool Event(const char* code) { return Control({"event", code}); }
    bool TrayShows(int picture)
    {
        return WaitUntil([&] { return window->Tray().PictureId() == picture; });
    }
};

TEST_F(KeyboardEventsTest, TrayStateEventsShowThePlaySignAndThenThePresenceAgain)
{
    ASSERT_TRUE(Event("0x1811"));
    EXPECT_TRUE(TrayShows(TrayPictureId::kPlaying));
    ASSERT_TRUE(Event("0x1810"));
    EXPECT_TRUE(TrayShows(TrayPictureId::kKeyboard));

    // The keyboard going away replaces the tray state by its absence.
    ASSERT_TRUE(Event("0x1811"));
    EXPECT_TRUE(TrayShows(TrayPictureId::kPlaying));
    ASSERT_TRUE(Control({"unplug"}));
    ASSERT_TRUE(WaitStartedWith(0));
    EXPECT_TRUE(TrayShows(TrayPictureId::kNoKeyboard));
}

TEST_F(KeyboardEventsTest, LightingChangedOnTheKeyboardFiresTheRereadOnceAndOtherCodesNothing)
{
    QSignalSpy rereads(window.get(), &CTesselDlg::LightingRereadDue);
    for (const char* code : {"0x1801", "0x1804", "0x1234"})
        ASSERT_TRUE(Event(code));
    ASSERT_TRUE(Event("0x0401"));
    EXPECT_TRUE(WaitUntil([&] { return rereads.size() == 1; }));
    // Events reach the window in the order the keyboard sent them: the codes before 0x0401 changed nothing.
    EXPECT_EQ(window->Tray().PictureId(), TrayPictureId::kKeyboard);
    EXPECT_FALSE(keyboard->Link().BankFlag());
    // A tray-state event as a marker: once it shows, the re-read would have fired a second time by now.
    ASSERT_TRUE(Event("0x1811"));
    ASSERT_TRUE(TrayShows(TrayPictureId::kPlaying));
    EXPECT_EQ(rereads.size(), 1);
}

TEST_F(KeyboardEventsTest, OneAboutBoxAtATimeClosedWhenTheKeyboardGoesAway)
{
    window->Tray().Menu()->actions().at(2)->trigger();
    CAboutDlg* about = window->About();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), LoadText(u"LANG_ABOUT_TITLE"));
    EXPECT_EQ(about->findChild<QLabel*>("1206")->text(), LoadText(u"GUANYU_JIESHAO"));
    EXPECT_EQ(about->findChild<QLabel*>("1205")->text(), LoadText(u"GUANYU_BANQUAN"));
    window->ShowAbout();
    EXPECT_EQ(window->About(), about) << "a second about box is refused";
    int shown = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        shown += qobject_cast<CAboutDlg*>(widget) != nullptr && widget->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 1);

    ASSERT_TRUE(Control({"unplug"}));
    ASSERT_TRUE(WaitStartedWith(0));
    EXPECT_TRUE(WaitUntil([&] { return window->About() == nullptr; }));
}

}  // namespace
