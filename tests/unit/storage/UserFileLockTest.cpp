/*
 * Checks UserFileLock, which is held for the life of the object. Only one holder exists at a time
 * across threads, and counting read-change-writes done under it lose no increments. It is not
 * taken when the folder named by XDG_RUNTIME_DIR is readable by others. Where a refusal is
 * expected, the lock is built with a wait of 0 so the test does not block.
 */
#include "storage/IniFile.h"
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
        // While the first lock is held, another thread asking with no wait gets no lock.
        std::thread([&heldBeside] { heldBeside = UserFileLock(milliseconds(0)).Held(); }).join();
    }
    EXPECT_FALSE(heldBeside);
    bool heldAfter = false;
    // Once the first lock is destroyed, another thread obtains it, so destruction releases it.
    std::thread([&heldAfter] { heldAfter = UserFileLock(milliseconds(0)).Held(); }).join();
    EXPECT_TRUE(heldAfter);
}

// What the lock is for: read-change-writes of one file from two threads at once, each under the lock, lose
// none of each other's changes.
TEST(UserFileLockTest, ReadChangeWritesUnderItLoseNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("count.ini"));
    constexpr int kEach = 100;
    const auto count = [&file] {
        for (int i = 0; i < kEach; ++i) {
            const UserFileLock lock;
            ASSERT_TRUE(lock.Held());
            // Without the lock, both threads could read the same count and one increment would be
            // lost. With it, 2 × 100 passes must leave exactly 200.
            const int value = ReadIniString(file, u"A", u"n", QStringLiteral("0"), 10).toInt();
            ASSERT_TRUE(WriteIniString(file, u"A", u"n", QString::number(value + 1)));
        }
    };
    std::thread first(count);
    std::thread second(count);
    first.join();
    second.join();
    EXPECT_EQ(ReadIniString(file, u"A", u"n", QStringLiteral("0"), 10), QString::number(2 * kEach));
}

TEST(UserFileLockTest, WithoutAPrivateRuntimeFolderItIsNotHeld)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder is owner-writable but readable and searchable by others, which the lock treats as
    // not private.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadOther | QFile::ExeOther));
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
    const bool held = UserFileLock(milliseconds(0)).Held();
    // The environment is restored before checking, so later tests see the original runtime folder.
    qputenv("XDG_RUNTIME_DIR", runtime);
    EXPECT_FALSE(held);
    // An empty folder shows that the refusing lock created no file there.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

}  // namespace
