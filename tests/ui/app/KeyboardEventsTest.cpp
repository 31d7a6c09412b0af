// The keyboard's own events and the keyboard going away, as the window shows them: the tray picture of the
// keyboard's tray state, the lighting re-read, and the about box closed on removal.
#include "AppTestSupport.h"
#include "CTesselDlgTestPeer.h"
#include "CTrayIconTestPeer.h"

#include "app/CAboutDlg.h"
#include "app/TrayPictures.h"
#include "platform/ProgramVersion.h"
#include "skin/CHyperLink.h"
#include "skin/MainIds.h"
#include "storage/Localisation.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class KeyboardEventsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        StartKeyboard();
        StartWindow(true);
        ASSERT_TRUE(WaitStartedWith(1));
        ASSERT_TRUE(
            WaitUntil([&] { return CTesselDlgTestPeer::Tray(*window).PictureId() == TrayPictureId::kKeyboard; }));
    }
    bool Event(const char* code) { return Control({"event", code}); }
    bool TrayShows(int picture)
    {
        return WaitUntil([&] { return CTesselDlgTestPeer::Tray(*window).PictureId() == picture; });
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
    EXPECT_EQ(CTesselDlgTestPeer::Tray(*window).PictureId(), TrayPictureId::kKeyboard);
    EXPECT_FALSE(keyboard->Link().BankFlag());
    // A tray-state event as a marker: once it shows, the re-read would have fired a second time by now.
    ASSERT_TRUE(Event("0x1811"));
    ASSERT_TRUE(TrayShows(TrayPictureId::kPlaying));
    EXPECT_EQ(rereads.size(), 1);
}

TEST_F(KeyboardEventsTest, OneAboutBoxAtATimeClosedWhenTheKeyboardGoesAway)
{
    CTrayIconTestPeer::Menu(CTesselDlgTestPeer::Tray(*window))->actions().at(4)->trigger();  // About
    CAboutDlg* about = CTesselDlgTestPeer::About(*window);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), LoadText(u"LANG_ABOUT_TITLE"));
    EXPECT_EQ(about->findChild<QLabel*>("1206")->text(), LoadText(u"GUANYU_JIESHAO"));
    // The program's version and the firmware of the keyboard the arrival read (the emulator's 0x0105).
    ASSERT_FALSE(ProgramVersion().isEmpty());
    EXPECT_EQ(about->findChild<QLabel*>("AboutVersions")->text(),
              FormatText(LoadText(u"ABOUT_PROGRAM_VERSION"), ProgramVersion()) + "\n" +
                  FormatText(LoadText(u"ABOUT_FIRMWARE_VERSION"), QStringLiteral("0x0105")));
    EXPECT_EQ(about->findChild<QLabel*>("1205")->text(), LoadText(u"GUANYU_BANQUAN"));
    window->OnCommand(MainId::kCmdAbout);
    EXPECT_EQ(CTesselDlgTestPeer::About(*window), about) << "a second about box is refused";
    int shown = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        shown += qobject_cast<CAboutDlg*>(widget) != nullptr && widget->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 1);

    ASSERT_TRUE(Control({"unplug"}));
    ASSERT_TRUE(WaitStartedWith(0));
    EXPECT_TRUE(WaitUntil([&] { return CTesselDlgTestPeer::About(*window) == nullptr; }));
}

// The about box's link fails and says so in a message whose event loop runs while the keyboard goes away:
// the removal closes the box under the message, and nothing returns into the freed box afterwards (a
// freed link crashes here, or is reported by the address sanitizer).
TEST_F(KeyboardEventsTest, AnAboutBoxClosedInsideItsOwnMessageIsNotTouchedByTheClickThatShowedIt)
{
    shell.openResult = false;
    window->OnCommand(MainId::kCmdAbout);
    const QPointer<CAboutDlg> about = CTesselDlgTestPeer::About(*window);
    ASSERT_NE(about, nullptr);
    bool closedUnderTheMessage = false;
    prompts.WhileMessageShown([&] {
        ASSERT_TRUE(Control({"unplug"}));
        QEventLoop messageLoop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &messageLoop, [&] {
            if (about == nullptr || !about->isVisible())
                messageLoop.quit();
        });
        poll.start(10);
        QTimer::singleShot(20000, &messageLoop, &QEventLoop::quit);
        messageLoop.exec();
        closedUnderTheMessage = about == nullptr || !about->isVisible();
    });

    QTest::mouseClick(about->Link(), Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([&] { return about == nullptr && CTesselDlgTestPeer::About(*window) == nullptr; }));
    EXPECT_EQ(prompts.ShownPrompts().size(), 1u) << "the failed link said so";
    EXPECT_TRUE(closedUnderTheMessage);
}

}  // namespace
