// The per-user lock files name the process and the host that hold them: no other user may read them,
// whatever the umask of the process that made them.
#include "model/KeyboardSeriesLock.h"
#include "platform/SingleInstance.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

mode_t ModeOf(const QString& path)
{
    struct stat info {};
    return stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0777;
}

TEST(LockFilePermissionsTest, LockFilesAreUserOnly)
{
    // A umask that lets others read: a lock file is user-only only when its maker sees to it.
    const mode_t umaskBefore = umask(022);
    SingleInstance instance(QStringLiteral("tessel"));
    ASSERT_EQ(instance.ClaimMainInstance(), SingleInstance::Claim::Main);
    const KeyboardSeriesLock series(std::chrono::milliseconds(0));
    ASSERT_TRUE(series.Held());
    umask(umaskBefore);

    const struct {
        const char* name;
        QString path;
    } rows[] = {
        {"instance lock", instance.LockPath()},
        {"keyboard series lock", series.FileName()},
    };
    for (const auto& row : rows) {
        ASSERT_TRUE(QFile::exists(row.path)) << row.name;
        EXPECT_EQ(ModeOf(row.path) & 0777, 0600u) << row.name;
    }
}

}  // namespace
