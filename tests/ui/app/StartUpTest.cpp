// Start-up in the tray, the one automatic opening, the ways of opening the window, keys that must not close
// it, and the firmware check of an arriving keyboard.
#include "AppTestSupport.h"
#include "CTesselDlgTestPeer.h"
#include "CTrayIconTestPeer.h"
#include "SerialWorkerTestPeer.h"

#include "app/FirmwareCheck.h"
#include "app/KeyPicture.h"
#include "skin/MainIds.h"
#include "platform/SingleInstance.h"
#include "storage/AppPaths.h"
#include "storage/Localisation.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// One start-up case: whether the keyboard is plugged in at start, whether the window starts hidden
// in the tray, and whether it is then expected to show by itself.
struct AutoOpenRow {
    const char* name;
    bool keyboardAtStart;
    bool startHidden;
    bool opensBySelf;
};

class AutoOpenTest : public MainWindowTest, public testing::WithParamInterface<AutoOpenRow> {};

// Of the three rows, only KeyboardPresent (keyboard there and not started hidden) expects the
// window to open.
TEST_P(AutoOpenTest, OpensBySelfAtMostOnceAndOnlyWithTheKeyboardThereFromTheStart)
{
    const AutoOpenRow& row = GetParam();
    // "--unplugged" starts the emulated keyboard absent, so start-up finds no device.
    StartKeyboard(row.keyboardAtStart ? QStringList{} : QStringList{"--unplugged"});
    StartWindow(row.startHidden);
    // The expected count follows the row: 1 with a keyboard at start, 0 without.
    ASSERT_TRUE(WaitStartedWith(row.keyboardAtStart ? 1 : 0));
    EXPECT_TRUE(CTrayIconTestPeer::Created(CTesselDlgTestPeer::Tray(*window)));
    // Settle first, so an opening that comes late would already have shown before visibility is
    // checked.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(window->isVisible(), row.opensBySelf);

    // Whatever happened at start, a keyboard that comes (back) later never opens the window.
    window->hide();
    // With a keyboard at start it must be unplugged first, so that the plug below is a real
    // arrival. Without one, the plug is already the first arrival.
    if (row.keyboardAtStart) {
        ASSERT_TRUE(Control({"unplug"}));
        ASSERT_TRUE(WaitStartedWith(0));
    }
    ASSERT_TRUE(Control({"plug"}));
    ASSERT_TRUE(WaitStartedWith(1));
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(prompts.ShownPrompts().empty());
}

// The name lambda turns each row's name into the test's name, for example
// Rows/AutoOpenTest.KeyboardPresent.
INSTANTIATE_TEST_SUITE_P(Rows, AutoOpenTest,
                         testing::Values(AutoOpenRow{"KeyboardPresent", true, false, true},
                                         AutoOpenRow{"StartedWithStart", true, true, false},
                                         AutoOpenRow{"NoKeyboardAtStart", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The way of asking is a plain function pointer, so only lambdas without captures fit, as in the
// rows below.
struct OpenWayRow {
    const char* name;
    void (*ask)(CTesselDlg& window);
};

class OpenWayTest : public MainWindowTest, public testing::WithParamInterface<OpenWayRow> {};

// Each way is used twice. Without a keyboard it gives exactly one Message with no caption and the
// window stays hidden. After the plug it opens the window and adds no prompt, so the count stays
// at 1.
TEST_P(OpenWayTest, WithoutKeyboardTellsSoAndStaysHiddenWithOneItOpens)
{
    StartKeyboard({"--unplugged"});
    StartWindow(true);
    ASSERT_TRUE(WaitStartedWith(0));

    GetParam().ask(*window);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].kind, ScriptedPrompts::Kind::Message);
    EXPECT_EQ(prompts.ShownPrompts()[0].text, LoadText(u"MAIN_NO_DEVICE_PROMPT"));
    EXPECT_TRUE(prompts.ShownPrompts()[0].caption.isEmpty());

    ASSERT_TRUE(Control({"plug"}));
    ASSERT_TRUE(WaitStartedWith(1));
    GetParam().ask(*window);
    EXPECT_TRUE(WaitUntil([&] { return window->isVisible(); }));
    EXPECT_EQ(prompts.ShownPrompts().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OpenWayTest,
    testing::Values(OpenWayRow{"AnotherInstance", [](CTesselDlg& w) { w.OnOpen(); }},
                    OpenWayRow{"TrayMenuOpen",
                               [](CTesselDlg& w) {
                                   // Action 1 is Open, the menu's default action, as the
                                   // relabelling test checks.
                                   CTrayIconTestPeer::Menu(CTesselDlgTestPeer::Tray(w))->actions().at(1)->trigger();
                               }},
                    OpenWayRow{"TrayDoubleClick",
                               [](CTesselDlg& w) {
                                   CTesselDlgTestPeer::Tray(w).OnTrayNotification(140, QSystemTrayIcon::DoubleClick);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// The window adopts a listening instance, and a second start then sends an open request from
// another thread while the no-keyboard message is open.
TEST_F(MainWindowTest, ASecondStartIsAnsweredWhileTheNoKeyboardMessageIsOpen)
{
    StartKeyboard({"--unplugged"});
    StartWindow(true);
    ASSERT_TRUE(WaitStartedWith(0));
    auto instance = std::make_unique<SingleInstance>(QStringLiteral("tessel"));
    ASSERT_EQ(instance->ClaimMainInstance(), SingleInstance::Claim::Main);
    ASSERT_TRUE(instance->Listen());
    window->AdoptInstance(std::move(instance));

    std::atomic<bool> answered = false;
    bool answeredWhileShown = false;
    // The box stays open until the second start has its answer, or the wait gives up.
    prompts.WhileMessageShown([&] { answeredWhileShown = WaitUntil([&] { return answered.load(); }); });
    // The sender's result comes only after the window replies, so it runs off the main thread,
    // which has to stay free to serve the reply.
    std::thread second([&] {
        SingleInstance sender(QStringLiteral("tessel"));
        answered = sender.SendToRunningInstance(kTagOpen);
    });
    // The thread is joined before any ASSERT. An ASSERT returns early, and destroying a thread
    // that can still be joined ends the process.
    const bool shown = WaitUntil([&] { return !prompts.ShownPrompts().empty(); });
    second.join();
    ASSERT_TRUE(shown);
    EXPECT_EQ(prompts.ShownPrompts()[0].text, LoadText(u"MAIN_NO_DEVICE_PROMPT"));
    EXPECT_TRUE(answeredWhileShown);
}

TEST_F(MainWindowTest, EnterAndEscapeNeitherConfirmNorCloseTheWindow)
{
    StartKeyboard();
    StartWindow();
    ASSERT_TRUE(WaitStartedWith(1));
    ASSERT_TRUE(WaitUntil([&] { return window->isVisible(); }));
    auto* edit = qobject_cast<QLineEdit*>(window->Control(1208));
    ASSERT_NE(edit, nullptr);
    // The casts give both targets one type, so the braced list can be iterated. The keys go both
    // to the window and to a focused line edit.
    for (QWidget* target : {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(edit)}) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(target, key);
    }
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(window->isVisible());
}

// A per-user folder that is a file leaves nowhere to keep the settings and the working profile file: the
// start says so, naming it, and does not blame the keyboard, which is read as always.
TEST_F(MainWindowTest, AUserFolderThatCannotBeUsedIsNamedAndTheKeyboardIsStillRead)
{
    // The user folder is worked out from the program path in the same way as at start-up, then
    // replaced by a plain file of the same name.
    AppPaths paths = ComputeAppPaths(QStringLiteral(TESSEL_BIN_DIR "/tessel"));
    ComputeUserPaths(paths);
    QDir(paths.UserDir).removeRecursively();
    QFile file(paths.UserDir);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    StartKeyboard();
    StartWindow();
    ASSERT_TRUE(WaitStartedWith(1));
    ASSERT_TRUE(Settle());
    QStringList shown;
    for (const auto& prompt : prompts.ShownPrompts())
        shown << prompt.text;
    EXPECT_TRUE(shown.contains(FormatText(LoadText(u"MAIN_USER_FOLDER_PROMPT"), paths.UserDir)))
        << shown.join(u'|').toStdString();
    EXPECT_FALSE(shown.contains(LoadText(u"MAIN_READ_FAILED_PROMPT"))) << shown.join(u'|').toStdString();
    // The file is removed so that later tests find the place free again.
    QFile::remove(paths.UserDir);
}

// The timer runs only when both conditions hold, shown and lighting on. The steps go hidden+on →
// off, shown+on → on, shown+off → off, shown+on → on, hidden → off.
TEST_F(MainWindowTest, ThePreviewTimerRunsOnlyWhileTheWindowShowsWithTheLightingOn)
{
    StartKeyboard();
    StartWindow(true);
    ASSERT_TRUE(WaitStartedWith(1));
    EXPECT_FALSE(CTesselDlgTestPeer::PreviewRunning(*window)) << "in the tray";
    window->Picture().SetLightingSwitch(true);
    EXPECT_FALSE(CTesselDlgTestPeer::PreviewRunning(*window)) << "in the tray with the lighting on";

    window->OnOpen();
    ASSERT_TRUE(WaitUntil([&] { return window->isVisible(); }));
    EXPECT_TRUE(CTesselDlgTestPeer::PreviewRunning(*window));
    window->Picture().SetLightingSwitch(false);
    EXPECT_FALSE(CTesselDlgTestPeer::PreviewRunning(*window)) << "shown with the lighting off";
    window->Picture().SetLightingSwitch(true);
    EXPECT_TRUE(CTesselDlgTestPeer::PreviewRunning(*window));
    window->hide();
    EXPECT_FALSE(CTesselDlgTestPeer::PreviewRunning(*window)) << "hidden again";
}

TEST_F(MainWindowTest, F1OpensTheHelpPage)
{
    StartKeyboard();
    StartWindow();
    ASSERT_TRUE(WaitStartedWith(1));
    ASSERT_TRUE(WaitUntil([&] { return window->isVisible(); }));
    // F1 is sent to a control rather than the window, so the key must reach the help handler from
    // a child.
    QTest::keyClick(window->Control(1208), Qt::Key_F1);
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_TRUE(shell.opened[0].endsWith("/Help/index.html")) << shell.opened[0].toStdString();
    EXPECT_TRUE(prompts.ShownPrompts().empty());

    // Without a browser the page does not open: the user is told rather than left with nothing.
    shell.openResult = false;
    Click(MainId::kHelp);
    ASSERT_EQ(shell.opened.size(), 2u);
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].text, FormatText(LoadText(u"MAIN_OPEN_FAILED_PROMPT"), shell.opened[1]));
}

TEST_F(MainWindowTest, ArrowKeysNeverChangeTheLightingMode)
{
    StartKeyboard();
    StartWindow(true);
    ASSERT_TRUE(WaitStartedWith(1));
    auto* modes = qobject_cast<QComboBox*>(window->Control(MainId::kModeList));
    ASSERT_NE(modes, nullptr);
    // The test fills the list itself and picks the middle entry, so that both Up and Down would
    // have somewhere to move.
    modes->addItems({"first", "second", "third"});
    modes->setCurrentIndex(1);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left})
        QTest::keyClick(modes, key);
    EXPECT_EQ(modes->currentIndex(), 1);
}

TEST_F(MainWindowTest, ExitFromTheTrayReleasesTheInstanceAndTheTray)
{
    StartKeyboard();
    StartWindow();
    // Only the claim is made here; there is no Listen as in the second-start test. The adopted
    // instance is what the exit has to release.
    auto instance = std::make_unique<SingleInstance>(QStringLiteral("tessel"));
    ASSERT_EQ(instance->ClaimMainInstance(), SingleInstance::Claim::Main);
    window->AdoptInstance(std::move(instance));
    ASSERT_TRUE(WaitStartedWith(1));
    ASSERT_TRUE(WaitUntil([&] { return window->isVisible(); }));

    // Action 5 is Exit. After it the tray is gone, no changes are left pending, and a fresh
    // instance can claim Main again.
    CTrayIconTestPeer::Menu(CTesselDlgTestPeer::Tray(*window))->actions().at(5)->trigger();  // Exit
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(CTrayIconTestPeer::Created(CTesselDlgTestPeer::Tray(*window)));
    EXPECT_FALSE(Profiles().HasPendingChanges());
    SingleInstance next(QStringLiteral("tessel"));
    EXPECT_EQ(next.ClaimMainInstance(), SingleInstance::Claim::Main) << "the lock went with the exit";
}

TEST_F(MainWindowTest, TrayMenuIsRelabelledFromTheLanguageWithOpenAsItsDefault)
{
    StartKeyboard();
    StartWindow(true);
    ASSERT_TRUE(WaitStartedWith(1));
    QMenu& menu = *CTrayIconTestPeer::Menu(CTesselDlgTestPeer::Tray(*window));
    emit menu.aboutToShow();
    // Six actions in the order checked below: a disabled line naming the active profile, Open (the
    // default), Start at log-in, focus switching, and two more, the last being Exit.
    ASSERT_EQ(menu.actions().size(), 6);
    EXPECT_EQ(menu.actions()[0]->text(), LoadText(u"PROFILE_TIP") + "Profile 1") << "the active profile, named";
    EXPECT_FALSE(menu.actions()[0]->isEnabled()) << "a line to read, not a command";
    EXPECT_EQ(menu.actions()[1]->text(), LoadText(u"MENU_11"));
    EXPECT_EQ(menu.actions()[2]->text(), LoadText(u"MENU_START_AT_LOGIN"));
    EXPECT_EQ(menu.actions()[3]->text(), LoadText(u"MENU_FOCUS_SWITCHING"));
    EXPECT_EQ(menu.actions()[4]->text(), LoadText(u"MENU_22"));
    EXPECT_EQ(menu.actions()[5]->text(), LoadText(u"MENU_33"));
    EXPECT_EQ(menu.defaultAction(), menu.actions()[1]);
    // The tooltip is the keyboard description and the profile line, joined by a newline.
    EXPECT_EQ(CTrayIconTestPeer::Tooltip(CTesselDlgTestPeer::Tray(*window)),
              LoadText(u"KEYBOARD_TRAY_DESC") + "\n" + LoadText(u"PROFILE_TIP") + "Profile 1");
    EXPECT_EQ(CTesselDlgTestPeer::Tray(*window).PictureId(), 141);
}

TEST(FirmwareTooOld, OnlyAKnownVersionBelowTheFirstSupportedOne)
{
    // 0 means the version could not be read, which is not "too old". Of the known versions, only
    // those below 0x0104 are.
    EXPECT_FALSE(FirmwareTooOld(0)) << "a version that could not be read";
    EXPECT_TRUE(FirmwareTooOld(0x0103));
    EXPECT_FALSE(FirmwareTooOld(0x0104));
    EXPECT_FALSE(FirmwareTooOld(0x0105));
}

// One arrival case: the firmware version the emulator reports, the answer the shell gives to the
// question, whether the question is asked, and whether the updater is started.
struct FirmwareRow {
    const char* name;
    const char* firmware;
    bool ok;
    bool asks;
    bool startsUpdater;
};

class FirmwareTest : public MainWindowTest, public testing::WithParamInterface<FirmwareRow> {};

TEST_P(FirmwareTest, AnArrivingKeyboardWithOldFirmwareEndsTheProgramAfterOfferingTheUpdater)
{
    const FirmwareRow& row = GetParam();
    // The answer is set before start-up, because the question comes while the arriving keyboard is
    // checked.
    shell.okAnswer = row.ok;
    StartKeyboard({"--firmware", row.firmware});
    StartWindow(true);
    // When the question is asked the program ends by stopping its workers and never reaches a
    // started count, so the wait is for Stopping instead.
    if (row.asks)
        ASSERT_TRUE(WaitUntil([&] { return SerialWorkerTestPeer::Stopping(keyboard->Worker()); }))
            << "the program ends the way every exit does, stopping its workers";
    else
        ASSERT_TRUE(WaitStartedWith(1));
    EXPECT_EQ(SerialWorkerTestPeer::Stopping(keyboard->Worker()), row.asks);
    ASSERT_EQ(shell.asked.size(), row.asks ? 1u : 0u);
    EXPECT_EQ(shell.endCount, 0) << "never ended on the spot, whatever the worker was sending";
    if (row.asks) {
        // Each asked entry holds the prompt text first and the caption second.
        EXPECT_EQ(shell.asked[0].second, LoadText(u"FIRMWARE_TOO_OLD_CAPTION"));
        EXPECT_EQ(shell.asked[0].first, LoadText(u"FIRMWARE_TOO_OLD_PROMPT"));
    }
    // The updater is started only when the version is too old and the answer is OK. It is taken
    // from the Help folder and runs there with fixed arguments.
    ASSERT_EQ(shell.started.size(), row.startsUpdater ? 1u : 0u);
    if (row.startsUpdater) {
        const QString helpDir = QStringLiteral(TESSEL_BIN_DIR "/Help/");
        EXPECT_EQ(shell.started[0].program, helpDir + "Fennik-0104");
        EXPECT_EQ(shell.started[0].arguments, (QStringList{"In", "the", "upgrade"}));
        EXPECT_EQ(shell.started[0].workingFolder, helpDir);
    }
}

// TooOldAndCancel still asks and still stops the workers, but starts no updater. Cancelling ends
// the program all the same.
INSTANTIATE_TEST_SUITE_P(Rows, FirmwareTest,
                         testing::Values(FirmwareRow{"TooOldAndOk", "0x0103", true, true, true},
                                         FirmwareRow{"TooOldAndCancel", "0x0103", false, true, false},
                                         FirmwareRow{"FirstSupported", "0x0104", true, false, false},
                                         FirmwareRow{"Newer", "0x0105", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
