#include "storage/UserFileLock.h"

#include <QByteArray>
#include <QFile>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace {

using std::chrono::milliseconds;

TEST(UserFileLockTest, OneHolderAtATimeAcrossThreads)
{
    bool heldBeside = true;
    {
        const UserFileLock first;
        ASSERT_TRUE(first.Held());
        std::thread([&heldBeside] { heldBeside = UserFileLock(milliseconds(0)).Held(); }).join();
    }
    EXPECT_FALSE(heldBeside);
    bool heldAfter = false;
    std::thread([&heldAfter] { heldAfter = UserFileLock(milliseconds(0)).Held(); }).join();
    EXPECT_TRUE(heldAfter);
}

TEST(UserFileLockTest, WithoutAPrivateRuntimeFolderItIsNotHeld)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadOther | QFile::ExeOther));
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
    const bool held = UserFileLock(milliseconds(0)).Held();
    qputenv("XDG_RUNTIME_DIR", runtime);
    EXPECT_FALSE(held);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

}  // namespace
