// The real X11 path: keys that xdotool types into an X server reach the recorder through Qt's xcb
// platform, carrying the server's keycodes.
#include "editors/MacroRecorder.h"

#include "ChildProcess.h"
#include "OwnXServer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

TEST(XcbRecording, KeysTypedIntoTheFocusedWindowAreRecordedByPosition)
{
    const QString xvfb = OwnXServer::Program();
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xvfb.isEmpty() || xdotool.isEmpty())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    OwnXServer server(xvfb);
    ASSERT_FALSE(server.Display().isEmpty()) << "Xvfb did not start";
    // Neither the desktop's display nor its session bus, where the xcb platform would look for a theme
    // and accessibility.
    qputenv("DISPLAY", server.Display().toLatin1());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");

    // The test main chose the offscreen platform for every ui test; this one needs the X server's.
    int argc = 3;
    char name[] = "recorder_xcb_tests";
    char option[] = "-platform";
    char platform[] = "xcb";
    char* argv[] = {name, option, platform, nullptr};
    QApplication app(argc, argv);

    QWidget window;
    window.resize(120, 60);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // A shortcut of the window must not take a key from the recording.
    int shortcutsTaken = 0;
    QShortcut shortcut(QKeySequence(Qt::Key_B), &window);
    QObject::connect(&shortcut, &QShortcut::activated, [&shortcutsTaken] { ++shortcutsTaken; });

    std::vector<MacroAction> recorded;
    MacroRecorder recorder;
    recorder.StartRecording(
        {[&recorded](const MacroAction& action) { recorded.push_back(action); }, [] { return false; }});
    // Right Ctrl is known as itself only from the keycode: its Qt key is the same as the left one's.
    const ProcessResult typed = RunProcess(
        xdotool, {QStringLiteral("key"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("Control_R")});
    ASSERT_EQ(typed.exitCode, 0) << typed.err.toStdString();

    const auto rightCtrlReleased = [&recorded] {
        return std::any_of(recorded.begin(), recorded.end(),
                           [](const MacroAction& action) { return action.key == 0x11D && action.release == 1; });
    };
    EXPECT_TRUE(QTest::qWaitFor(rightCtrlReleased, 20000));
    recorder.StopRecording();

    std::vector<std::pair<KeyCode, uint16_t>> rows;
    for (const MacroAction& action : recorded)
        rows.emplace_back(action.key, action.release);
    const std::vector<std::pair<KeyCode, uint16_t>> typedKeys = {{0x1E, 0}, {0x1E, 1}, {0x30, 0}, {0x30, 1}};
    ASSERT_GE(rows.size(), typedKeys.size() + 2);
    EXPECT_TRUE(std::equal(typedKeys.begin(), typedKeys.end(), rows.begin()));
    EXPECT_EQ(shortcutsTaken, 0);
    // xdotool holds the left Ctrl around a Ctrl key it types, so its rows come between.
    const auto rightCtrlDown = std::find(rows.begin(), rows.end(), std::pair<KeyCode, uint16_t>{0x11D, 0});
    EXPECT_NE(rightCtrlDown, rows.end());
    EXPECT_NE(std::find(rightCtrlDown, rows.end(), std::pair<KeyCode, uint16_t>{0x11D, 1}), rows.end());
}

}  // namespace
