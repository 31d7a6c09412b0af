// The program as a user runs it in an X11 session of the test's own: rules added by tesselctl while it
// runs are followed at once, and the window manager's _NET_ACTIVE_WINDOW switches the emulated keyboard.
#include "ChildProcess.h"
#include "EmulatorProcess.h"
#include "OwnXServer.h"
#include "ProgramRuns.h"
#include "X11Desktop.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

const QString kProgram = QStringLiteral(TESSEL_BIN_DIR "/tessel");
const QString kTesselctl = QStringLiteral(TESSEL_BIN_DIR "/tesselctl");

class FocusE2eTest : public testing::Test {
protected:
    void SetUp() override
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            GTEST_SKIP() << "needs Xvfb";
        server = std::make_unique<OwnXServer>(xvfb);
        ASSERT_FALSE(server->Display().isEmpty());
        desktop = std::make_unique<X11Desktop>(server->Display());
        ASSERT_TRUE(desktop->Connected());
        ::setenv("QT_LOGGING_RULES", "tessel.app.debug=true", 1);
        ::setenv("DISPLAY", server->Display().toLocal8Bit().constData(), 1);
        ::setenv("XDG_SESSION_TYPE", "x11", 1);
        ::unsetenv("WAYLAND_DISPLAY");
        ASSERT_TRUE(emulator.Start());
    }
    void TearDown() override
    {
        for (const char* name : {"QT_LOGGING_RULES", "DISPLAY", "XDG_SESSION_TYPE"})
            ::unsetenv(name);
    }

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

    std::unique_ptr<OwnXServer> server;
    std::unique_ptr<X11Desktop> desktop;
    EmulatorProcess emulator;
    QTemporaryDir dir;
    ProgramRuns runs{kProgram};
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

}  // namespace
