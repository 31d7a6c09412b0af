/*
 * Tests Autostart, which turns starting at log-in on and off through a desktop entry named after
 * its id, and DesktopExecValue, which builds the entry's Exec value. SetUp points the system
 * config folders at a temporary folder, so only entries the tests write take part. IsEnabled
 * follows the first entry found, the user's before the system's. Disable removes the user's entry,
 * or hides a system one with a user entry marked Hidden. A FIFO at the entry's path is neither
 * read nor replaced.
 */
#include "platform/Autostart.h"

#include "FifoGuard.h"

#include "ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

namespace {

const QString kId = QStringLiteral("org.example.Probe");

// Returns an empty string when the file cannot be opened, so a missing entry reads as "".
QString ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Makes the parent folders first. Returns true only when every encoded byte was written.
bool WriteAll(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) == text.toUtf8().size();
}

// The user's config folder comes from the test's own XDG_CONFIG_HOME; the system's folders are pointed
// at a temporary one here, so no entry of the machine's /etc/xdg takes part.
class AutostartTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_savedDirs = qgetenv("XDG_CONFIG_DIRS");
        ::setenv("XDG_CONFIG_DIRS", m_system.path().toLocal8Bit().constData(), 1);
        // XDG_CONFIG_HOME is shared by all tests, so a leftover user entry is removed before each
        // one.
        QFile::remove(autostart.UserEntryPath());
    }
    void TearDown() override
    {
        QFile::remove(autostart.UserEntryPath());
        // Restores the variable exactly as it was: unset again if it had no saved value.
        if (m_savedDirs.isNull())
            ::unsetenv("XDG_CONFIG_DIRS");
        else
            ::setenv("XDG_CONFIG_DIRS", m_savedDirs.constData(), 1);
    }

    // The system entry mirrors the user's path: autostart/<id>.desktop under the temporary system
    // folder.
    QString SystemEntryPath() const { return m_system.filePath("autostart/" + kId + ".desktop"); }

    static AutostartEntry ProbeEntry()
    {
        // Gives a name, a program, one argument and an icon, which become the Name, Exec, TryExec
        // and Icon lines checked below.
        return {QStringLiteral("Probe"),
                QStringLiteral("/opt/probe/bin/probe"),
                {QStringLiteral("/Start")},
                QStringLiteral("org.example.Probe")};
    }

    Autostart autostart{kId};

private:
    QTemporaryDir m_system;
    QByteArray m_savedDirs;
};

TEST_F(AutostartTest, OffWithoutAnEntryAndTheEntryLivesInTheUsersConfigFolder)
{
    EXPECT_EQ(autostart.UserEntryPath(),
              qEnvironmentVariable("XDG_CONFIG_HOME") + "/autostart/org.example.Probe.desktop");
    EXPECT_FALSE(autostart.IsEnabled());
}

TEST_F(AutostartTest, EnableWritesAnEntryThatRunsTheProgramAndDisableRemovesIt)
{
    ASSERT_TRUE(autostart.Enable(ProbeEntry()));
    EXPECT_TRUE(autostart.IsEnabled());
    // Exec joins the program and its arguments, while TryExec holds the program alone.
    EXPECT_EQ(ReadAll(autostart.UserEntryPath()), "[Desktop Entry]\n"
                                                  "Type=Application\n"
                                                  "Name=Probe\n"
                                                  "Exec=/opt/probe/bin/probe /Start\n"
                                                  "TryExec=/opt/probe/bin/probe\n"
                                                  "Icon=org.example.Probe\n"
                                                  "Terminal=false\n");
    ASSERT_TRUE(autostart.Disable());
    EXPECT_FALSE(QFileInfo::exists(autostart.UserEntryPath()));
    EXPECT_FALSE(autostart.IsEnabled());
    // Disabling twice succeeds, because a missing entry counts as already removed.
    EXPECT_TRUE(autostart.Disable()) << "nothing to remove is no failure";
}

TEST_F(AutostartTest, WrittenEntryPassesTheDesktopEntryValidator)
{
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed (desktop-file-utils)";
    AutostartEntry entry = ProbeEntry();
    // The path carries a space, a dollar sign, a percent sign and a backslash, so quoting and
    // escaping are all exercised.
    entry.program = QStringLiteral("/home/a user/My $Programs/probe%1\\x");
    ASSERT_TRUE(autostart.Enable(entry));
    const ProcessResult run = RunProcess(validator, {autostart.UserEntryPath()});
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
}

TEST_F(AutostartTest, TheFirstEntryFoundDecides)
{
    const QString enabled = QStringLiteral("[Desktop Entry]\nType=Application\nExec=probe\n");
    const struct {
        const char* name;
        QString user;    // none when empty
        QString system;  // none when empty
        bool started;
    } rows[] = {
        {"user entry", enabled, {}, true},
        {"hidden", enabled + "Hidden=true\n", {}, false},
        {"hidden with spaces around the equals sign", enabled + "Hidden = true\n", {}, false},
        {"disabled by the desktop's session settings", enabled + "X-GNOME-Autostart-enabled=false\n", {}, false},
        {"enabled by the desktop's session settings", enabled + "X-GNOME-Autostart-enabled=true\n", {}, true},
        {"Hidden in another group only", enabled + "[Desktop Action x]\nHidden=true\n", {}, true},
        {"system entry alone", {}, enabled, true},
        {"hidden system entry", {}, enabled + "Hidden=true\n", false},
        {"user's hidden entry over the system's", enabled + "Hidden=true\n", enabled, false},
        {"user's entry over a hidden system one", enabled, enabled + "Hidden=true\n", true},
    };
    for (const auto& row : rows) {
        // Each row starts with neither entry present. An empty string in a row means that entry is
        // not written.
        QFile::remove(autostart.UserEntryPath());
        QFile::remove(SystemEntryPath());
        if (!row.user.isEmpty()) {
            ASSERT_TRUE(WriteAll(autostart.UserEntryPath(), row.user)) << row.name;
        }
        if (!row.system.isEmpty()) {
            ASSERT_TRUE(WriteAll(SystemEntryPath(), row.system)) << row.name;
        }
        EXPECT_EQ(autostart.IsEnabled(), row.started) << row.name;
    }
}

// The menu asks whether the program starts at log-in each time it opens: a FIFO in place of the entry
// must not hold the window.
TEST_F(AutostartTest, AnEntryThatIsAFifoIsNotRead)
{
    QDir().mkpath(QFileInfo(autostart.UserEntryPath()).path());
    ASSERT_EQ(::mkfifo(QFile::encodeName(autostart.UserEntryPath()).constData(), 0600), 0);
    bool enabled = true;
    // IsEnabled runs inside ReturnsWithoutWaitingOn with the FIFO's path, and an entry that is a
    // FIFO reads as off.
    EXPECT_TRUE(ReturnsWithoutWaitingOn(autostart.UserEntryPath(), [&] { enabled = autostart.IsEnabled(); }));
    EXPECT_FALSE(enabled);
}

// The entry is written whole or not at all, by the same save as the program's own files, but it holds
// nothing private: a new one gets the mode the desktop's own session settings would give it, and one the
// user changed keeps its mode.
TEST_F(AutostartTest, TheEntryGetsTheModeTheUmaskAllowsAndAReplacedOneKeepsItsOwn)
{
    // A umask of 022 makes a new entry 0644. The old umask comes back right after, before any
    // assertion can leave it changed.
    const mode_t savedUmask = ::umask(022);
    const bool written = autostart.Enable(ProbeEntry());
    ::umask(savedUmask);
    ASSERT_TRUE(written);
    struct stat entry {};
    ASSERT_EQ(::stat(QFile::encodeName(autostart.UserEntryPath()).constData(), &entry), 0);
    EXPECT_EQ(entry.st_mode & 0777, 0644U);

    // The entry is set to 0600 by hand and then rewritten with another program, and the rewrite
    // keeps the 0600 mode.
    ASSERT_EQ(::chmod(QFile::encodeName(autostart.UserEntryPath()).constData(), 0600), 0);
    AutostartEntry moved = ProbeEntry();
    moved.program = QStringLiteral("/usr/local/bin/probe");
    ASSERT_TRUE(autostart.Enable(moved));
    ASSERT_EQ(::stat(QFile::encodeName(autostart.UserEntryPath()).constData(), &entry), 0);
    EXPECT_TRUE(ReadAll(autostart.UserEntryPath()).contains("\nExec=/usr/local/bin/probe /Start\n"));
    EXPECT_EQ(entry.st_mode & 0777, 0600U);
}

// What stands at the entry's name that is not a file is never replaced by one.
TEST_F(AutostartTest, EnableLeavesAFifoInPlaceOfTheEntry)
{
    QDir().mkpath(QFileInfo(autostart.UserEntryPath()).path());
    const QByteArray entry = QFile::encodeName(autostart.UserEntryPath());
    ASSERT_EQ(::mkfifo(entry.constData(), 0600), 0);
    bool written = true;
    EXPECT_TRUE(ReturnsWithoutWaitingOn(autostart.UserEntryPath(), [&] { written = autostart.Enable(ProbeEntry()); }));
    EXPECT_FALSE(written);
    struct stat fifo {};
    // lstat looks at the path itself, so this checks that the FIFO still stands there and was not
    // replaced or followed.
    ASSERT_EQ(::lstat(entry.constData(), &fifo), 0);
    EXPECT_TRUE(S_ISFIFO(fifo.st_mode));
}

TEST_F(AutostartTest, DisablingOverASystemEntryLeavesAHiddenUserEntry)
{
    // Only a system entry exists. Disable cannot remove it, so it leaves a hidden user entry, and
    // Enable later overwrites that entry.
    ASSERT_TRUE(WriteAll(SystemEntryPath(), "[Desktop Entry]\nType=Application\nExec=probe\n"));
    ASSERT_TRUE(autostart.IsEnabled());
    ASSERT_TRUE(autostart.Disable());
    EXPECT_FALSE(autostart.IsEnabled());
    EXPECT_TRUE(ReadAll(autostart.UserEntryPath()).contains("\nHidden=true\n"));
    EXPECT_TRUE(QFileInfo::exists(SystemEntryPath())) << "the system's entry is not the user's to remove";

    ASSERT_TRUE(autostart.Enable(ProbeEntry()));
    EXPECT_TRUE(autostart.IsEnabled());
}

TEST_F(AutostartTest, EnableFailsWhenTheAutostartFolderCannotBeMade)
{
    const QString folder = QFileInfo(autostart.UserEntryPath()).path();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    // A plain file where the autostart folder belongs makes creating the folder fail, so Enable
    // returns false. The file is removed at the end.
    ASSERT_TRUE(WriteAll(folder, "a file where the folder belongs"));
    EXPECT_FALSE(autostart.Enable(ProbeEntry()));
    EXPECT_FALSE(autostart.IsEnabled());
    QFile::remove(folder);
}

TEST(DesktopExecValueTest, QuotesWhatTheFormatReservesAndEscapesTheRest)
{
    const struct {
        const char* name;
        QString program;
        QStringList arguments;
        QString value;
    } rows[] = {
        {"plain words", "/usr/bin/tessel", {"/Start"}, "/usr/bin/tessel /Start"},
        {"space", "/home/a user/tessel", {}, "\"/home/a user/tessel\""},
        {"dollar, quote and backtick escaped inside quotes", "/p/$a\"b`c", {}, "\"/p/\\\\$a\\\\\"b\\\\`c\""},
        {"backslash: four in the file", "/p/a\\b", {}, "\"/p/a\\\\\\\\b\""},
        {"percent doubled, no quotes needed", "/p/100%", {"50%"}, "/p/100%% 50%%"},
        {"empty argument", "/p/x", {""}, "/p/x \"\""},
        {"newline", "/p/x", {"a\nb"}, "/p/x \"a\\nb\""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(DesktopExecValue(row.program, row.arguments), row.value) << row.name;
}

}  // namespace
