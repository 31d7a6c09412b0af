// The program installed as a user or a packager installs it: `cmake --install` into a prefix of the test's
// own, then started through the command links in <prefix>/bin against the test's own emulated keyboard.
// The link must lead each program to its real folder, where it finds its library, skin and language file.
#include "ChildProcess.h"
#include "EmulatorProcess.h"
#include "ProgramRuns.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

constexpr int kInstallTimeoutMs = 120000;

class InstalledProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(prefix.isValid());
        const ProcessResult install =
            RunProcess(QStringLiteral(CMAKE_COMMAND), {"--install", TESSEL_BUILD_DIR, "--prefix", prefix.path()},
                       kInstallTimeoutMs);
        ASSERT_EQ(install.exitCode, 0) << install.out.toStdString() << install.err.toStdString();
        ::setenv("QT_LOGGING_RULES", "tessel.app.debug=true", 1);
        ASSERT_TRUE(emulator.Start());
    }
    void TearDown() override { ::unsetenv("QT_LOGGING_RULES"); }

    QString Command(const QString& name) const { return prefix.filePath("bin/" + name); }

    QTemporaryDir prefix;
    QTemporaryDir logs;
    EmulatorProcess emulator;
};

TEST_F(InstalledProgramTest, CommandsAreRelativeLinksIntoTheProgramFolder)
{
    const QString folder = prefix.filePath("lib/tessel");
    for (const char* name : {"tessel", "tesselctl", "tx90-emu", "tx90-update"}) {
        const std::filesystem::path link = Command(name).toStdString();
        ASSERT_TRUE(std::filesystem::is_symlink(link)) << name;
        EXPECT_EQ(std::filesystem::read_symlink(link), std::filesystem::path("../lib/tessel") / name) << name;
        EXPECT_TRUE(QFileInfo(folder + "/" + name).isExecutable()) << name;
    }
    for (const char* file :
         {"libKorvid.so", "libKorvidHidraw.so", "hid.conf", "Lang0409.ini", "Help/index.html", "Skins/Main.ini"})
        EXPECT_TRUE(QFileInfo::exists(folder + "/" + file)) << file;
}

TEST_F(InstalledProgramTest, ProgramStartedThroughItsLinkReachesTheTrayAndOpensOnce)
{
    ProgramRuns runs(Command("tessel"));
    const QString log = logs.filePath("tessel.log");
    const pid_t pid = runs.Start(log);
    ASSERT_NE(pid, 0);
    ASSERT_TRUE(runs.WaitForLog(pid, log, "started: in the tray")) << ProgramRuns::Log(log).toStdString();
    // Opening needs the skin and a keyboard answering through the library, both found beside the program.
    ASSERT_TRUE(runs.WaitForLog(pid, log, "window opened")) << ProgramRuns::Log(log).toStdString();

    const ProcessResult kill = RunProcess(Command("tessel"), {"/Kill"}, ProgramRuns::kHangGuardMs);
    EXPECT_EQ(kill.exitCode, 0) << kill.err.toStdString();
    EXPECT_EQ(runs.WaitForExit(pid), 0);
}

TEST_F(InstalledProgramTest, TesselctlStartedThroughItsLinkFindsTheKeyboard)
{
    const ProcessResult status = RunProcess(Command("tesselctl"), {"status", "--json"}, ProgramRuns::kHangGuardMs);
    EXPECT_EQ(status.exitCode, 0) << status.err.toStdString();
    const QJsonObject object = QJsonDocument::fromJson(status.out.toUtf8()).object();
    EXPECT_TRUE(object.value("present").toBool()) << status.out.toStdString();
    EXPECT_EQ(object.value("firmware").toInt(), emulator.Dump().value("firmware").toInt());
}

}  // namespace
