#include "platform/NamedEvents.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

// How many events the object holds, made or reused.
class NamedEventsTestPeer {
public:
    static int Created(const NamedEvents& events) { return static_cast<int>(events.m_events.size()); }
};

namespace {

// The product's names are shared by every process of this user; tests use names of their own.
QByteArray TestBase()
{
    return "TesselTest" + QByteArray::number(getpid()) + "_Event_";
}

// Where the C library keeps a named semaphore.
QString SemaphoreFile(const QByteArray& name)
{
    return QStringLiteral("/dev/shm/sem.") + QString::fromLatin1(name.mid(1));
}

int CountExisting(const QByteArray& base)
{
    int count = 0;
    for (int number = 1; number <= NamedEvents::kCount; ++number)
        count += QFileInfo::exists(SemaphoreFile(NamedEvents::Name(base, number))) ? 1 : 0;
    return count;
}

TEST(NamedEventsTest, NamesCarryAtLeastTwoDigits)
{
    const struct {
        const char* name;
        int number;
        const char* expected;
    } rows[] = {
        {"first, padded", 1, "/Tessel_Event_Main_01"},
        {"last single digit, padded", 9, "/Tessel_Event_Main_09"},
        {"two digits as they are", 10, "/Tessel_Event_Main_10"},
        {"last of two digits", 99, "/Tessel_Event_Main_99"},
        {"three digits written in full", 100, "/Tessel_Event_Main_100"},
        {"last", 208, "/Tessel_Event_Main_208"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(NamedEvents::Name(NamedEvents::kProductBase, row.number), row.expected) << row.name;
}

TEST(NamedEventsTest, AllExistUnsignalledForTheRunAndAreRemovedAfterIt)
{
    const QByteArray base = TestBase();
    {
        NamedEvents events(base);
        EXPECT_EQ(NamedEventsTestPeer::Created(events), NamedEvents::kCount);
        EXPECT_EQ(CountExisting(base), NamedEvents::kCount);

        // Another program opens one by name and finds it not signalled.
        sem_t* other = sem_open(NamedEvents::Name(base, 100).constData(), 0);
        ASSERT_NE(other, SEM_FAILED);
        errno = 0;
        EXPECT_EQ(sem_trywait(other), -1);
        EXPECT_EQ(errno, EAGAIN);
        sem_close(other);
    }
    EXPECT_EQ(CountExisting(base), 0);
}

TEST(NamedEventsTest, LeftoverOfACrashedRunIsReusedAndRemoved)
{
    const QByteArray base = TestBase();
    const QByteArray leftover = NamedEvents::Name(base, 5);
    sem_t* crashed = sem_open(leftover.constData(), O_CREAT, mode_t{0600}, 0u);
    ASSERT_NE(crashed, SEM_FAILED);
    sem_close(crashed);
    {
        NamedEvents events(base);
        EXPECT_EQ(NamedEventsTestPeer::Created(events), NamedEvents::kCount);
    }
    EXPECT_FALSE(QFileInfo::exists(SemaphoreFile(leftover)));
    EXPECT_EQ(CountExisting(base), 0);
}

TEST(NamedEventsTest, NameThatCannotBeMadeIsSkipped)
{
    const QByteArray base = TestBase();
    // A directory where the semaphore would be: it can be neither opened nor created.
    const QString blocked = SemaphoreFile(NamedEvents::Name(base, 7));
    ASSERT_TRUE(QDir().mkdir(blocked));
    {
        NamedEvents events(base);
        EXPECT_EQ(NamedEventsTestPeer::Created(events), NamedEvents::kCount - 1);
        EXPECT_EQ(CountExisting(base), NamedEvents::kCount);  // the 207 and the directory
    }
    EXPECT_EQ(CountExisting(base), 1);
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    QDir().rmdir(blocked);
}

}  // namespace
