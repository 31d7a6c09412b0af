/*
 * Checks how the program's paths are derived: ComputeAppPaths places the program files relative to
 * the executable's folder, and ComputeUserPaths then fills the per-user paths under the generic
 * data location, creating that folder and seeding colour files into it. The user-path tests use
 * the real per-user folder rather than a temporary one, so the fixture removes it before each test
 * and table rows remove it again. ComputeUserPaths works from paths ComputeAppPaths set, so the
 * fixture computes those first, with the executable in a temporary folder so the skin files the
 * tests make stay there. Further tests cover what at the folder's name counts as usable, and the
 * modes the folder and its files get.
 */
#include "FifoGuard.h"

#include "storage/AppPaths.h"

#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

#include <sys/stat.h>

namespace {

TEST(AppPathsTest, ProgramPathsLieBesideTheExecutable)
{
    // The test does not create this path; the expected results follow from the string alone.
    const AppPaths paths = ComputeAppPaths(QStringLiteral("/opt/tessel/bin/tessel"));
    // Folders end in "/", except PackageDir; every path here lies in ExeDir, most of them in
    // Skins. UserDir stays empty until ComputeUserPaths runs.
    const struct {
        const char* name;
        QString actual;
        const char* expected;
    } rows[] = {
        {"ExeFile", paths.ExeFile, "/opt/tessel/bin/tessel"},
        {"ExeName", paths.ExeName, "tessel"},
        {"ExeDir", paths.ExeDir, "/opt/tessel/bin/"},
        {"HelpDir", paths.HelpDir, "/opt/tessel/bin/Help/"},
        {"MainIni", paths.MainIni, "/opt/tessel/bin/Skins/Main.ini"},
        {"SkinDir", paths.SkinDir, "/opt/tessel/bin/Skins/"},
        {"CompositeIni", paths.CompositeIni, "/opt/tessel/bin/Skins/Composite.ini"},
        {"ProfileIni", paths.ProfileIni, "/opt/tessel/bin/Skins/Profile.ini"},
        {"UpdateIni", paths.UpdateIni, "/opt/tessel/bin/Skins/UpdateDlg.ini"},
        {"SkinColourBase", paths.SkinColourBase, "/opt/tessel/bin/Skins/UserDengColor_"},
        {"PackageDir", paths.PackageDir, "/opt/tessel/bin/Package"},
        {"DaemonFile", paths.DaemonFile, "/opt/tessel/bin/Vessik"},
        {"UserDir not yet", paths.UserDir, ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.actual, QString::fromUtf8(row.expected)) << row.name;
}

TEST(AppPathsTest, RelativeExecutablePathBecomesAbsolute)
{
    const AppPaths paths = ComputeAppPaths(QStringLiteral("bin/tessel"));
    // Resolved against the current working folder: "bin/tessel" run from /w gives /w/bin/ and
    // /w/bin/tessel.
    EXPECT_EQ(paths.ExeDir, QDir::currentPath() + "/bin/");
    EXPECT_EQ(paths.ExeFile, QDir::currentPath() + "/bin/tessel");
}

class UserPathsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The executable itself is never created; only its folder, and with it the Skins folder,
        // lies in the temporary folder.
        m_paths = ComputeAppPaths(m_exeDir.filePath("tessel"));
        // Each test starts as a first start, with no per-user folder.
        QDir(UserDir()).removeRecursively();
    }

    static QString UserDir()
    {
        // The per-user folder ComputeUserPaths is expected to choose: a fixed name under the
        // generic data location.
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Kelvane TX90 Keyboard";
    }

    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        // An ASSERT here ends only this helper, not the calling test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static std::optional<QByteArray> ReadFile(const QString& path)
    {
        QFile file(path);
        // nullopt for a file that cannot be opened, so table rows can state that a file is absent.
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    }

    QTemporaryDir m_exeDir;
    AppPaths m_paths;
};

TEST_F(UserPathsTest, UserPathsLieInTheDataFolder)
{
    ComputeUserPaths(m_paths);
    EXPECT_EQ(m_paths.UserDir, UserDir());
    EXPECT_EQ(m_paths.UserIni, UserDir() + "/wskb.ini");
    EXPECT_EQ(m_paths.UserColourBase, UserDir() + "/UserDengColor_");
    EXPECT_EQ(m_paths.WorkingProfileFile, UserDir() + "/$Profile0");
    // ColourFilePath appends the number and ".userd" to the base: the base .../UserDengColor_ with
    // 2 gives .../UserDengColor_2.userd.
    EXPECT_EQ(ColourFilePath(m_paths.UserColourBase, 2), UserDir() + "/UserDengColor_2.userd");
}

// Each row prepares the skin folder and the per-user folder, starts once, and states every colour file
// the per-user folder then holds (nullopt: absent).
TEST_F(UserPathsTest, ColourFilesAreSeededOnlyIntoANewFolder)
{
    // Template content, and a different content standing for colours the user saved, so a copied
    // file and a kept one can be told apart.
    const QByteArray preset("[PRESENTMODE]\r\nmode=0\r\n");
    const QByteArray users("[PRESENTMODE]\r\nmode=7\r\n");
    using Files = std::map<int, std::optional<QByteArray>>;
    // templatePresent puts the template, colour file 3, in the skin folder; folderExists makes the
    // per-user folder beforehand; before lists the user files written first.
    const struct {
        const char* name;
        bool templatePresent;
        bool folderExists;
        Files before;
        Files after;
    } rows[] = {
        {"first start copies the template three times", true, false, {}, {{0, preset}, {1, preset}, {2, preset}}},
        {"first start without a template copies nothing", false, false, {}, {{0, {}}, {1, {}}, {2, {}}}},
        {"existing folder stays without the files", true, true, {}, {{0, {}}, {1, {}}, {2, {}}}},
        {"existing folder keeps the user's colours", true, true, {{1, users}}, {{0, {}}, {1, users}, {2, {}}}},
    };
    for (const auto& row : rows) {
        // Clears what the previous row left: the per-user folder and the template.
        QDir(UserDir()).removeRecursively();
        QFile::remove(ColourFilePath(m_paths.SkinColourBase, 3));
        QDir().mkpath(m_paths.SkinDir);
        if (row.templatePresent)
            WriteFile(ColourFilePath(m_paths.SkinColourBase, 3), preset);
        // Made beforehand, so ComputeUserPaths finds the folder already there and must not seed
        // it.
        if (row.folderExists)
            QDir().mkpath(UserDir());
        for (const auto& [n, bytes] : row.before)
            WriteFile(ColourFilePath(UserDir() + "/UserDengColor_", n), *bytes);

        AppPaths paths = m_paths;
        ComputeUserPaths(paths);

        // The folder exists after every row, whether it was made here or beforehand.
        EXPECT_TRUE(QFileInfo(UserDir()).isDir()) << row.name;
        for (const auto& [n, bytes] : row.after)
            EXPECT_EQ(ReadFile(ColourFilePath(paths.UserColourBase, n)), bytes) << row.name << ", file " << n;
    }
}

TEST_F(UserPathsTest, SecondStartDoesNotRestoreDeletedFiles)
{
    QDir().mkpath(m_paths.SkinDir);
    WriteFile(ColourFilePath(m_paths.SkinColourBase, 3), "preset");
    AppPaths first = m_paths;
    ComputeUserPaths(first);
    // Seeded by the first start, since the template was present.
    ASSERT_TRUE(QFile::exists(ColourFilePath(first.UserColourBase, 0)));
    QFile::remove(ColourFilePath(first.UserColourBase, 0));

    AppPaths second = m_paths;
    ComputeUserPaths(second);
    // The folder now exists, so the second start does not seed again; file 1, untouched, remains.
    EXPECT_FALSE(QFile::exists(ColourFilePath(second.UserColourBase, 0)));
    EXPECT_TRUE(QFile::exists(ColourFilePath(second.UserColourBase, 1)));
}

TEST_F(UserPathsTest, OnlyAFolderThatTakesFilesIsUsable)
{
    // Sets the per-user paths in m_paths; each row then rebuilds whatever stands at that path.
    ComputeUserPaths(m_paths);
    // Each make() puts one kind of thing at the per-user folder's name and reports whether that
    // worked; only a real folder counts as usable. The link points at a sibling name ending in
    // "-gone", which nothing creates.
    const struct {
        const char* name;
        std::function<bool()> make;
        bool usable;
    } rows[] = {
        {"a folder", [] { return QDir().mkpath(UserDir()); }, true},
        {"a file", [] { return QFile(UserDir()).open(QIODevice::WriteOnly); }, false},
        {"a FIFO", [] { return ::mkfifo(QFile::encodeName(UserDir()).constData(), 0600) == 0; }, false},
        {"a dangling link", [] { return QFile::link(UserDir() + "-gone", UserDir()); }, false},
    };
    for (const auto& row : rows) {
        // removeRecursively clears a folder and remove clears a file, FIFO or link, so each row
        // starts with the name free.
        QDir(UserDir()).removeRecursively();
        QFile::remove(UserDir());
        ASSERT_TRUE(row.make()) << row.name;
        EXPECT_EQ(UserFolderUsable(m_paths), row.usable) << row.name;
    }
    // Removes what the last row made, a link that removeRecursively would not clear.
    QFile::remove(UserDir());
}

// The template is read whole and copied three times: only a regular file of a preset file's size is.
TEST_F(UserPathsTest, ATemplateThatIsAFifoOrHugeIsNotCopied)
{
    const QString colourTemplate = ColourFilePath(m_paths.SkinColourBase, 3);
    QDir().mkpath(m_paths.SkinDir);
    const struct {
        const char* name;
        std::function<void()> make;
    } rows[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(colourTemplate).constData(), 0600), 0); }},
        {"sparse 3 GiB",
         [&] {
             WriteFile(colourTemplate, "[PRESENTMODE]\nmode=0\n");
             // 3 << 30 bytes is 3 GiB, mostly holes after the content; the size alone must stop
             // the copy.
             ASSERT_TRUE(QFile::resize(colourTemplate, qint64{3} << 30));
         }},
    };
    for (const auto& row : rows) {
        QDir(UserDir()).removeRecursively();
        QFile::remove(colourTemplate);
        row.make();
        AppPaths paths = m_paths;
        // The per-user folder is new here, so the template would be copied; ComputeUserPaths must
        // return for the FIFO too, and none of colour files 0 to 2 may appear.
        EXPECT_TRUE(ReturnsWithoutWaitingOn(colourTemplate, [&] { ComputeUserPaths(paths); })) << row.name;
        for (int n = 0; n < 3; ++n)
            EXPECT_FALSE(QFile::exists(ColourFilePath(UserDir() + "/UserDengColor_", n))) << row.name << ", file " << n;
    }
    // Removes the last row's template so other tests start without it.
    QFile::remove(colourTemplate);
}

::mode_t ModeOf(const QString& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    // 07777 keeps the permission bits and setuid, setgid and sticky, and drops the file-type bits,
    // so a folder compares with 0700 rather than its full st_mode.
    return status.st_mode & 07777;
}

// The folder keeps the working profile file, whose macros are recorded keystrokes: others may not list or
// read it, whatever the umask, and a folder made open by an earlier version is closed.
TEST_F(UserPathsTest, TheUserFolderAndTheFilesMadeInItAreTheUsersAlone)
{
    // With umask 022 a plain new folder would get 0755 and a plain new file 0644, so seeing 0700
    // and 0600 shows the modes are set outright.
    const ::mode_t oldMask = ::umask(022);
    QDir().mkpath(m_paths.SkinDir);
    WriteFile(ColourFilePath(m_paths.SkinColourBase, 3), "[PRESENTMODE]\nmode=0\n");
    AppPaths paths = m_paths;
    ComputeUserPaths(paths);
    EXPECT_EQ(ModeOf(UserDir()), 0700u);
    EXPECT_EQ(ModeOf(ColourFilePath(paths.UserColourBase, 0)), 0600u);

    // Opened up to 0755; the next start must narrow it back to 0700.
    ASSERT_EQ(::chmod(QFile::encodeName(UserDir()).constData(), 0755), 0);
    ComputeUserPaths(paths);
    EXPECT_EQ(ModeOf(UserDir()), 0700u);

    // A new file is the user's alone; one that is replaced keeps the mode it was given.
    const QString working = paths.WorkingProfileFile;
    EXPECT_TRUE(WriteWholeFile(working, "first"));
    EXPECT_EQ(ModeOf(working), 0600u);
    // 0640 stands for a mode the user chose; the rewrite must keep it instead of resetting to
    // 0600.
    ASSERT_EQ(::chmod(QFile::encodeName(working).constData(), 0640), 0);
    EXPECT_TRUE(WriteWholeFile(working, "second"));
    EXPECT_EQ(ModeOf(working), 0640u);
    EXPECT_EQ(ReadFile(working), QByteArray("second"));
    ::umask(oldMask);
}

}  // namespace
