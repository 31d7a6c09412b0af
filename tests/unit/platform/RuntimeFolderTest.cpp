// The folder of the locks and the instance socket: only one that is this user's own is used, and without
// one nothing falls back to a place other users share.
#include "SingleInstanceTestPeer.h"

#include "model/KeyboardSeriesLock.h"
#include "platform/RuntimeFolder.h"
#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets an environment variable for the length of a scope (an empty value unsets it).
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value)
        : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedVariable()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    QByteArray m_old;
    bool m_had;
};

class RuntimeFolderTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    QByteArray Name(const QString& name) const { return QFile::encodeName(Path(name)); }
    // Another user's uid, given to a folder: only root may, so without it the row is skipped.
    bool GiveAway(const QString& name) const
    {
        return ::geteuid() == 0 && ::chown(Name(name).constData(), 65534, 65534) == 0;
    }

    QTemporaryDir m_dir;
};

TEST_F(RuntimeFolderTest, OnlyAFolderOfTheUsersOwnWithModeSevenHundredIsUsed)
{
    const struct {
        const char* name;
        std::function<bool()> make;  // false: the row cannot be set up here
        const char* problem;         // nullptr: usable
    } rows[] = {
        {"own, 0700",
         [&] { return ::mkdir(Name("own").constData(), 0700) == 0 && ::chmod(Name("own").constData(), 0700) == 0; },
         nullptr},
        {"open to others",
         [&] { return ::mkdir(Name("open").constData(), 0700) == 0 && ::chmod(Name("open").constData(), 0755) == 0; },
         "has mode 0755, not 0700"},
        {"another user's", [&] { return ::mkdir(Name("theirs").constData(), 0700) == 0 && GiveAway("theirs"); },
         "belongs to another user"},
        {"a link to an own folder", [&] { return ::symlink(Name("own").constData(), Name("link").constData()) == 0; },
         "is a symbolic link"},
        {"a file", [&] { return QFile(Path("file")).open(QIODevice::WriteOnly); }, "is not a folder"},
        {"missing", [] { return true; }, "cannot be used"},
    };
    const QStringList names{"own", "open", "theirs", "link", "file", "missing"};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        if (!rows[i].make()) {
            std::printf("row '%s' skipped: it needs root\n", rows[i].name);
            continue;
        }
        const ScopedVariable runtime("XDG_RUNTIME_DIR", Name(names[qsizetype(i)]));
        const RuntimeFolder folder = PrivateRuntimeFolder();
        if (rows[i].problem == nullptr) {
            EXPECT_TRUE(folder.Usable()) << folder.problem.toStdString();
            EXPECT_EQ(folder.path, Path(names[qsizetype(i)]));
        } else {
            EXPECT_FALSE(folder.Usable());
            EXPECT_TRUE(folder.path.isEmpty());
            EXPECT_TRUE(folder.problem.contains(
                QStringLiteral("'%1' %2").arg(Path(names[qsizetype(i)]), QString::fromLatin1(rows[i].problem))))
                << folder.problem.toStdString();
        }
    }
}

// Without XDG_RUNTIME_DIR (su, ssh, cron) the program makes a folder of its own in the temporary folder,
// and uses it only while it is still its own.
TEST_F(RuntimeFolderTest, WithoutTheVariableAFolderOfItsOwnIsMadeInTheTemporaryFolder)
{
    const ScopedVariable runtime("XDG_RUNTIME_DIR", QByteArray());
    const ScopedVariable temporary("TMPDIR", QFile::encodeName(m_dir.path()));
    const ::mode_t oldMask = ::umask(0277);
    const RuntimeFolder made = PrivateRuntimeFolder();
    ::umask(oldMask);
    const QString own = Path(QStringLiteral("tessel-runtime-%1").arg(::geteuid()));
    ASSERT_TRUE(made.Usable()) << made.problem.toStdString();
    EXPECT_EQ(made.path, own);
    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(own).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    EXPECT_TRUE(PrivateRuntimeFolder().Usable());

    if (::geteuid() != 0)
        GTEST_SKIP() << "giving the folder to another user needs root";
    ASSERT_EQ(::chown(QFile::encodeName(own).constData(), 65534, 65534), 0);
    const RuntimeFolder taken = PrivateRuntimeFolder();
    EXPECT_FALSE(taken.Usable());
    EXPECT_TRUE(taken.problem.contains(QStringLiteral("belongs to another user"))) << taken.problem.toStdString();
    // The locks then have no place at all, rather than one every user shares.
    EXPECT_TRUE(KeyboardSeriesLock::FileName().isEmpty());
    EXPECT_FALSE(KeyboardSeriesLock(std::chrono::milliseconds(0)).Held());
    SingleInstance instance(QStringLiteral("tessel"));
    EXPECT_TRUE(instance.LockPath().isEmpty());
    EXPECT_TRUE(SingleInstanceTestPeer::SocketPath(instance).isEmpty());
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
}

}  // namespace
