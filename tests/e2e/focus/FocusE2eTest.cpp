// The program as a user runs it in a desktop session of the test's own: rules added by tesselctl while it
// runs are followed at once, and the focus the desktop moves switches the emulated keyboard. In X11 the
// window manager's _NET_ACTIVE_WINDOW moves it; under sway, swaymsg between Wayland windows.
#include "ChildProcess.h"
#include "EmulatorProcess.h"
#include "HeadlessSway.h"
#include "ProgramRuns.h"
#include "XvfbDesktop.h"

#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

const QString kProgram = QStringLiteral(TESSEL_BIN_DIR "/tessel");
const QString kTesselctl = QStringLiteral(TESSEL_BIN_DIR "/tesselctl");

// What every desktop's test has: the emulated keyboard, the program's runs and tesselctl. A desktop's
// fixture sets the session's environment, which the program and tesselctl inherit, before this SetUp.
class ProgramFollowsFocus : public testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("QT_LOGGING_RULES", "tessel.app.debug=true", 1);
        ASSERT_TRUE(emulator.Start());
    }
    void TearDown() override { ::unsetenv("QT_LOGGING_RULES"); }

    int ActiveProfile() const { return emulator.Dump().value("active_profile").toInt(-1); }
    // The emulated keyboard is asked until it holds `profile`.
    [[nodiscard]] bool WaitForProfile(int profile) const
    {
        const QDeadlineTimer deadline(ProgramRuns::kHangGuardMs);
        while (ActiveProfile() != profile) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(20);
        }
        return true;
    }
    int Rules(const QStringList& arguments) const
    {
        return RunProcess(kTesselctl, QStringList{QStringLiteral("rules")} + arguments).exitCode;
    }

    EmulatorProcess emulator;
    QTemporaryDir dir;
    ProgramRuns runs{kProgram};
};

class FocusE2eTest : public ProgramFollowsFocus {
protected:
    void SetUp() override
    {
        if (!XvfbDesktop::Installed())
            GTEST_SKIP() << "needs Xvfb";
        ASSERT_TRUE(x11.Running()) << "Xvfb did not start";
        desktop = &x11.Desktop();
        ::setenv("DISPLAY", x11.Display().toLocal8Bit().constData(), 1);
        ::setenv("XDG_SESSION_TYPE", "x11", 1);
        ::unsetenv("WAYLAND_DISPLAY");
        ProgramFollowsFocus::SetUp();
    }
    void TearDown() override
    {
        for (const char* name : {"DISPLAY", "XDG_SESSION_TYPE"})
            ::unsetenv(name);
        ProgramFollowsFocus::TearDown();
    }

    XvfbDesktop x11;
    X11Desktop* desktop = nullptr;
};

// A sway session: the program finds the compositor as a user's session hands it over, and so takes the
// wlroots watcher. Its own windows stay offscreen; only the watcher talks to sway.
class SwayFocusE2eTest : public ProgramFollowsFocus {
protected:
    void SetUp() override
    {
        if (!sway.Problem().isEmpty())
            GTEST_SKIP() << sway.Problem().toStdString();
        ASSERT_FALSE(sway.WaylandDisplay().isEmpty());
        ::setenv("WAYLAND_DISPLAY", sway.WaylandDisplay().toLocal8Bit().constData(), 1);
        ::setenv("XDG_SESSION_TYPE", "wayland", 1);
        ::setenv("XDG_CURRENT_DESKTOP", "sway", 1);
        ::unsetenv("DISPLAY");
        ProgramFollowsFocus::SetUp();
    }
    void TearDown() override
    {
        for (const char* name : {"WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP"})
            ::unsetenv(name);
        ProgramFollowsFocus::TearDown();
    }

    // A window of the test's own, once sway has focused it (a new window takes the focus).
    std::unique_ptr<SwayTestWindow> OpenWindow(const QString& appId, const QString& title)
    {
        auto window = std::make_unique<SwayTestWindow>(sway, appId, title);
        return sway.WaitForFocus(appId, ProgramRuns::kHangGuardMs) ? std::move(window) : nullptr;
    }
    bool Focus(const QString& appId) const { return sway.Command(QStringLiteral("[app_id=\"%1\"] focus").arg(appId)); }

    HeadlessSway sway;
};

TEST_F(FocusE2eTest, RulesFromTesselctlAreFollowedWithoutARestart)
{
    const xcb_window_t game = desktop->OpenWindow("game", "Game", QStringLiteral("Level 1"));
    const xcb_window_t editor = desktop->OpenWindow("editor", "Editor", QStringLiteral("notes.txt"));
    const QString log = dir.filePath("tessel.log");
    const pid_t pid = runs.Start(log, {QStringLiteral("/Start")});
    ASSERT_TRUE(runs.WaitForLog(pid, log, "started: in the tray")) << ProgramRuns::Log(log).toStdString();
    ASSERT_TRUE(runs.WaitForLog(pid, log, "application rules: 0 rules")) << ProgramRuns::Log(log).toStdString();

    ASSERT_EQ(Rules({"add", "game", "3"}), 0);
    ASSERT_EQ(Rules({"add", "editor", "2"}), 0);
    ASSERT_TRUE(runs.WaitForLog(pid, log, "application rules: 2 rules")) << ProgramRuns::Log(log).toStdString();
    desktop->Activate(game);
    EXPECT_TRUE(WaitForProfile(2)) << ProgramRuns::Log(log).toStdString();
    desktop->Activate(editor);
    EXPECT_TRUE(WaitForProfile(1)) << ProgramRuns::Log(log).toStdString();

    // Turned off, the focus is no longer followed; turned on again, the next focus change is.
    ASSERT_EQ(Rules({"off"}), 0);
    ASSERT_TRUE(runs.WaitForLog(pid, log, "switching false")) << ProgramRuns::Log(log).toStdString();
    desktop->Activate(game);
    ASSERT_TRUE(runs.WaitForLog(pid, log, "focus settled on Game -> no switch")) << ProgramRuns::Log(log).toStdString();
    EXPECT_EQ(ActiveProfile(), 1);
    ASSERT_EQ(Rules({"on"}), 0);
    ASSERT_TRUE(runs.WaitForLog(pid, log, "switching true")) << ProgramRuns::Log(log).toStdString();
    desktop->Activate(editor);
    desktop->Activate(game);
    EXPECT_TRUE(WaitForProfile(2)) << ProgramRuns::Log(log).toStdString();

    EXPECT_EQ(RunProcess(kProgram, {QStringLiteral("/Kill")}, ProgramRuns::kHangGuardMs).exitCode, 0);
    EXPECT_EQ(runs.WaitForExit(pid), 0);
}

TEST_F(SwayFocusE2eTest, FocusMovedBySwaySwitchesTheKeyboard)
{
    const QString editorId = QStringLiteral("org.tessel.test.Editor");
    const QString gameId = QStringLiteral("org.tessel.test.Game");
    const auto editor = OpenWindow(editorId, QStringLiteral("notes.txt"));
    const auto game = OpenWindow(gameId, QStringLiteral("Level 1"));
    ASSERT_TRUE(editor && game);
    const QString log = dir.filePath("tessel.log");
    const pid_t pid = runs.Start(log, {QStringLiteral("/Start")});
    ASSERT_TRUE(runs.WaitForLog(pid, log, "started: in the tray")) << ProgramRuns::Log(log).toStdString();
    // The game, focused at the start, settles under no rules: the keyboard stays on its first profile.
    ASSERT_TRUE(runs.WaitForLog(pid, log, QStringLiteral("focus settled on %1 -> no switch").arg(gameId)))
        << ProgramRuns::Log(log).toStdString();
    EXPECT_EQ(ActiveProfile(), 0);

    ASSERT_EQ(Rules({"add", gameId, "3"}), 0);
    ASSERT_EQ(Rules({"add", editorId, "2"}), 0);
    ASSERT_TRUE(runs.WaitForLog(pid, log, "application rules: 2 rules")) << ProgramRuns::Log(log).toStdString();
    ASSERT_TRUE(Focus(editorId));
    EXPECT_TRUE(WaitForProfile(1)) << ProgramRuns::Log(log).toStdString();
    ASSERT_TRUE(Focus(gameId));
    EXPECT_TRUE(WaitForProfile(2)) << ProgramRuns::Log(log).toStdString();

    EXPECT_EQ(RunProcess(kProgram, {QStringLiteral("/Kill")}, ProgramRuns::kHangGuardMs).exitCode, 0);
    EXPECT_EQ(runs.WaitForExit(pid), 0);
}

}  // namespace
