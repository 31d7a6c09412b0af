/*
 * Exercises SingleInstance on a real runtime folder: a lock file decides which object is the main
 * instance, and the main instance listens on a local socket named after the executable. A sender
 * writes the magic TSL1 and a four-byte tag, most significant byte first. The main instance
 * answers TAKE, emits TagReceived for a known tag, then sends a four-byte status, 1 for handled or
 * 0 for ignored, and closes. One QCoreApplication serves the whole suite. Because a sender blocks,
 * it runs on a thread of its own or as a raw socket while this thread's event loop serves the main
 * instance.
 */
#include "SingleInstanceTestPeer.h"

#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Long enough for any exchange on a loaded machine; only a hung test ever reaches it.
constexpr int kHangGuardMs = 20000;

// Both the lock file and the socket are expected in Qt's runtime location.
QString RuntimeFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

// Serves this thread's event loop until `done` holds; false when it never did.
bool ServeUntil(const std::function<bool()>& done)
{
    // WaitForMoreEvents blocks until some event comes. Bytes arriving on a raw socket or a file
    // appearing on disk are no Qt event here, so without this timer `done` would not be checked
    // again.
    QTimer look;  // wakes the loop to look again when nothing else happens in it
    look.start(10);
    const QDeadlineTimer guard(kHangGuardMs);
    while (!done() && !guard.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Checked once more, so a condition met just as the guard expires still counts.
    return done();
}

// A peer on the channel as a plain socket, so that what has reached it can be read without waiting.
class RawPeer {
public:
    struct Received {
        QByteArray bytes;
        bool closed = false;
    };

    explicit RawPeer(const QString& socketPath) : m_fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        const QByteArray path = QFile::encodeName(socketPath);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The path needs room for its terminating zero, which the zeroed address supplies. A
        // failed socket or a path too long leaves the peer unconnected, and the destructor closes
        // only a real descriptor.
        if (m_fd < 0 || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
            return;
        std::copy(path.begin(), path.end(), address.sun_path);
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawPeer()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    bool Connected() const { return m_connected; }
    // True only when one write call takes every byte.
    bool Write(const QByteArray& bytes) { return ::write(m_fd, bytes.constData(), bytes.size()) == bytes.size(); }

    Received ReadWhatIsThere()
    {
        Received received;
        char buffer[64];
        for (;;) {
            // MSG_DONTWAIT returns at once. More bytes keep the loop going, 0 means the other side
            // closed, and -1 means nothing more has come yet, which leaves closed false.
            const ssize_t n = recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0) {
                received.bytes.append(buffer, n);
                continue;
            }
            received.closed = n == 0;
            return received;
        }
    }

    // Serves the event loop meanwhile, in case the main instance closes only from there.
    Received ReadUntilClosed()
    {
        Received all;
        // Bytes from every read are kept; the loop ends at the first read that reports the close.
        ServeUntil([&] {
            const Received now = ReadWhatIsThere();
            all.bytes += now.bytes;
            all.closed = now.closed;
            return all.closed;
        });
        return all;
    }

private:
    int m_fd;
    bool m_connected = false;
};

TEST(InstanceTagsTest, LettersSpellTheTags)
{
    const struct {
        const char* name;
        quint32 tag;
        char letters[5];
        bool mostSignificantFirst;
    } rows[] = {
        {"OPEN, most significant byte first", kTagOpen, "OPEN", true},
        {"KILL, least significant byte first", kTagKill, "KILL", false},
        {"SYNC, most significant byte first", kTagSync, "SYNC", true},
        {"NAME, most significant byte first", kTagNames, "NAME", true},
        {"RULE, most significant byte first", kTagRules, "RULE", true},
    };
    for (const auto& row : rows) {
        for (int i = 0; i < 4; ++i) {
            // Most significant first puts letter 0 at bits 24-31; least significant first puts it
            // at bits 0-7. So KILL's bytes, read in value order from the top, spell LLIK.
            const int shift = row.mostSignificantFirst ? 24 - 8 * i : 8 * i;
            EXPECT_EQ(static_cast<char>((row.tag >> shift) & 0xFF), row.letters[i]) << row.name << " letter " << i;
        }
    }
}

class SingleInstanceTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // QCoreApplication keeps argc and argv for its lifetime, hence the static storage. One is
        // made per suite because Qt allows only one at a time.
        static int argc = 1;
        static char name[] = "instance_unit_tests";
        static char* argv[] = {name, nullptr};
        s_app = new QCoreApplication(argc, argv);
    }
    static void TearDownTestSuite()
    {
        delete s_app;
        s_app = nullptr;
    }

    // Records what a main instance receives.
    struct Recorder {
        explicit Recorder(SingleInstance& instance)
        {
            // Tags are appended in the order they are emitted, so a test can compare the whole
            // list.
            QObject::connect(&instance, &SingleInstance::TagReceived, [this](quint32 tag) { tags.push_back(tag); });
        }
        std::vector<quint32> tags;
    };

    // Sends from a thread of its own, as a second process would, while this thread's event loop serves
    // the main instance.
    static bool SendFromThread(const QString& executableName, quint32 tag)
    {
        // Written on the sender's thread and read here, hence atomic.
        std::atomic<bool> sent = false;
        QEventLoop loop;
        std::unique_ptr<QThread> thread(QThread::create([&] {
            SingleInstance sender(executableName);
            sent = sender.SendToRunningInstance(tag);
        }));
        // finished comes from the sender's thread and quits this loop, which served the main
        // instance until then. wait makes sure the thread has ended before `sent` is read.
        QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
        thread->start();
        loop.exec();
        thread->wait();
        return sent;
    }

    struct RawExchange {
        QByteArray reply;
        bool closedByMainInstance = false;
    };

    // Writes raw bytes to the channel and collects everything the main instance answers until it closes
    // the connection.
    static RawExchange SendRaw(const QString& socketPath, const QByteArray& request)
    {
        RawExchange result;
        QLocalSocket peer;
        QEventLoop loop;
        // The main instance may close as soon as it has written. readyRead gathers the reply piece
        // by piece, and the readAll after the loop takes what arrived with the close.
        QObject::connect(&peer, &QLocalSocket::readyRead, [&] { result.reply += peer.readAll(); });
        QObject::connect(&peer, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
        // The guard quits the loop if the main instance never closes. In that case
        // closedByMainInstance stays false, since this peer never disconnects itself.
        QTimer::singleShot(kHangGuardMs, &loop, &QEventLoop::quit);
        peer.connectToServer(socketPath);
        // A failed connection returns an empty reply with closedByMainInstance false.
        if (!peer.waitForConnected(kHangGuardMs))
            return result;
        peer.write(request);
        loop.exec();
        result.reply += peer.readAll();
        result.closedByMainInstance = peer.state() == QLocalSocket::UnconnectedState;
        return result;
    }

    static QCoreApplication* s_app;
};

QCoreApplication* SingleInstanceTest::s_app = nullptr;

TEST_F(SingleInstanceTest, LockIsHeldByOneObjectUntilItIsDestroyed)
{
    auto first = std::make_unique<SingleInstance>(QStringLiteral("tessel"));
    // The lock's file name is fixed and not built from the executable, so a renamed copy still
    // finds it held.
    const QString lockPath = RuntimeFolder() + "/ZR70M12C.lock";
    EXPECT_EQ(first->LockPath(), lockPath);
    EXPECT_EQ(first->ClaimMainInstance(), SingleInstance::Claim::Main);
    EXPECT_EQ(first->ClaimMainInstance(), SingleInstance::Claim::Main) << "the holder claims again";
    EXPECT_TRUE(QFileInfo::exists(lockPath));

    const struct {
        const char* name;
        const char* executable;
    } others[] = {
        {"same executable", "tessel"},
        {"renamed executable: the lock's name does not follow it", "tessel-copy"},
    };
    for (const auto& other : others) {
        SingleInstance second{QString::fromUtf8(other.executable)};
        EXPECT_EQ(second.ClaimMainInstance(), SingleInstance::Claim::AnotherRuns) << other.name;
    }

    // Destroying the holder removes the file, after which a new object becomes main.
    first.reset();
    EXPECT_FALSE(QFileInfo::exists(lockPath));
    SingleInstance next(QStringLiteral("tessel"));
    EXPECT_EQ(next.ClaimMainInstance(), SingleInstance::Claim::Main);
}

TEST_F(SingleInstanceTest, LockOfADeadProcessIsTakenOver)
{
    const QString lockPath = SingleInstance(QStringLiteral("tessel")).LockPath();
    // A lock file as a live holder writes it, then made to name a process that has ended.
    QByteArray contents;
    {
        // QLockFile writes the file in the format SingleInstance reads. Its pid line is taken
        // here, and the file goes away again when the holder leaves scope.
        QLockFile holder(lockPath);
        ASSERT_TRUE(holder.tryLock(0));
        QFile file(lockPath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        contents = file.readAll();
    }
    // The child exits at once and is reaped, so its pid names no running process.
    const pid_t dead = fork();
    if (dead == 0)
        _exit(0);
    ASSERT_GT(dead, 0);
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
    const QByteArray ownPid = QByteArray::number(getpid());
    ASSERT_TRUE(contents.startsWith(ownPid + '\n'));
    // Only the leading pid is swapped; the rest of the lines stay as QLockFile wrote them.
    contents.replace(0, ownPid.size(), QByteArray::number(dead));
    {
        QFile file(lockPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    SingleInstance instance(QStringLiteral("tessel"));
    // The claim finds the named process gone and takes the lock over, rewriting it with this
    // process's pid.
    EXPECT_EQ(instance.ClaimMainInstance(), SingleInstance::Claim::Main);
    QFile file(lockPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith(ownPid + '\n')) << "the lock now names this process";
}

// By the time the main instance's slots run, a sender can have read "taken" and nothing more: the answer
// comes only once they have returned. The main instance writes and flushes on its own thread before it
// emits, so an answer sent too early would already sit in the peer's socket; a raw socket read without
// waiting shows what is there, with no time allowed for anything to arrive.
TEST_F(SingleInstanceTest, AnswerComesOnlyOnceTheSlotsHaveReturned)
{
    SingleInstance main(QStringLiteral("tessel"));
    ASSERT_TRUE(main.Listen());
    for (const quint32 tag : {kTagOpen, kTagKill}) {
        SCOPED_TRACE(tag == kTagOpen ? "OPEN" : "KILL");
        RawPeer peer(SingleInstanceTestPeer::SocketPath(main));
        ASSERT_TRUE(peer.Connected());
        std::optional<RawPeer::Received> inSlot;
        const QMetaObject::Connection slot =
            QObject::connect(&main, &SingleInstance::TagReceived, [&] { inSlot = peer.ReadWhatIsThere(); });
        QByteArray request("TSL1");
        request.append(4, '\0');
        // The request is TSL1 followed by the tag in four bytes, most significant first.
        qToBigEndian(tag, request.data() + 4);
        ASSERT_TRUE(peer.Write(request));
        ASSERT_TRUE(ServeUntil([&] { return inSlot.has_value(); }));
        // The lambda holds references to this iteration's peer and inSlot, so it is disconnected
        // before they go out of scope.
        QObject::disconnect(slot);
        EXPECT_EQ(inSlot->bytes, QByteArray("TAKE"));
        EXPECT_FALSE(inSlot->closed);

        const RawPeer::Received rest = peer.ReadUntilClosed();
        EXPECT_EQ(rest.bytes, QByteArray("\0\0\0\1", 4)) << "handled, after the slots";
        EXPECT_TRUE(rest.closed);
    }
}

// A clean-up of the runtime folder may remove the socket file while the main instance runs; the lock
// still says it runs, so it takes its channel back and a second start finds it.
TEST_F(SingleInstanceTest, RemovedSocketFileIsMadeAgain)
{
    SingleInstance main(QStringLiteral("tessel"));
    ASSERT_TRUE(main.Listen());
    Recorder recorder(main);
    // Serving the loop until the file exists again gives the main instance time to make its
    // channel anew.
    ASSERT_TRUE(QFile::remove(SingleInstanceTestPeer::SocketPath(main)));
    EXPECT_TRUE(ServeUntil([&] { return QFileInfo::exists(SingleInstanceTestPeer::SocketPath(main)); }));
    EXPECT_TRUE(SendFromThread(QStringLiteral("tessel"), kTagOpen));
    EXPECT_EQ(recorder.tags, std::vector<quint32>{kTagOpen});
}

TEST_F(SingleInstanceTest, ChannelIsNamedAfterTheExecutable)
{
    const struct {
        const char* name;
        const char* sender;
        bool reaches;
    } rows[] = {
        {"same name", "tessel", true},
        {"letter case aside", "TESSEL", true},
        {"renamed executable", "tessel-copy", false},
    };
    SingleInstance main(QStringLiteral("tessel"));
    ASSERT_TRUE(main.Listen());
    Recorder recorder(main);
    for (const auto& row : rows) {
        recorder.tags.clear();
        // A renamed sender gets false and records no tag, while the uppercase name reaches, so the
        // channel name is compared without letter case but not across other names.
        EXPECT_EQ(SendFromThread(QString::fromUtf8(row.sender), kTagOpen), row.reaches) << row.name;
        EXPECT_EQ(recorder.tags.size(), row.reaches ? 1u : 0u) << row.name;
    }
}

TEST_F(SingleInstanceTest, OnlyKnownTagsAreEmitted)
{
    SingleInstance main(QStringLiteral("tessel"));
    ASSERT_TRUE(main.Listen());
    Recorder recorder(main);
    // Both tags are unknown to the main instance: the send reports false and nothing is emitted.
    EXPECT_FALSE(SendFromThread(QStringLiteral("tessel"), 0x4D41494E));  // "MAIN"
    EXPECT_FALSE(SendFromThread(QStringLiteral("tessel"), 0x4E45504F));  // "OPEN" with the bytes reversed
    EXPECT_TRUE(recorder.tags.empty());
}

TEST_F(SingleInstanceTest, PeersAreAnsweredOrDroppedByWhatTheySend)
{
    const QByteArray taken("TAKE");
    const QByteArray handled("\0\0\0\1", 4);
    const QByteArray ignored("\0\0\0\0", 4);
    // The deadline rows pass only if the main instance closes a stalled peer before SendRaw's
    // kHangGuardMs guard. Only the first eight bytes are read, so the repeats of OPEN bring one
    // tag.
    const struct {
        const char* name;
        QByteArray request;
        QByteArray reply;
        std::vector<quint32> emitted;
    } rows[] = {
        {"OPEN is handled", "TSL1OPEN", taken + handled, {kTagOpen}},
        {"KILL travels as its number, most significant byte first", "TSL1LLIK", taken + handled, {kTagKill}},
        {"SYNC is handled", "TSL1SYNC", taken + handled, {kTagSync}},
        {"NAME is handled", "TSL1NAME", taken + handled, {kTagNames}},
        {"RULE is handled", "TSL1RULE", taken + handled, {kTagRules}},
        {"bytes after the request are not read", "TSL1OPENOPENOPEN", taken + handled, {kTagOpen}},
        {"unknown tag is answered ignored", "TSL1MAIN", taken + ignored, {}},
        {"wrong magic is dropped unanswered", "XXXXOPEN", "", {}},
        {"half a request is dropped at the deadline", "TSL1OP", "", {}},
        {"silent peer is dropped at the deadline", "", "", {}},
    };
    SingleInstance main(QStringLiteral("tessel"));
    ASSERT_TRUE(main.Listen());
    Recorder recorder(main);
    for (const auto& row : rows) {
        recorder.tags.clear();
        const RawExchange exchange = SendRaw(SingleInstanceTestPeer::SocketPath(main), row.request);
        EXPECT_TRUE(exchange.closedByMainInstance) << row.name;
        EXPECT_EQ(exchange.reply, row.reply) << row.name;
        EXPECT_EQ(recorder.tags, row.emitted) << row.name;
    }

    // None of them kept the main instance from serving the next sender.
    recorder.tags.clear();
    EXPECT_TRUE(SendFromThread(QStringLiteral("tessel"), kTagOpen));
    EXPECT_EQ(recorder.tags, std::vector<quint32>{kTagOpen});
}

TEST_F(SingleInstanceTest, SocketOfADeadInstanceIsReplaced)
{
    SingleInstance main(QStringLiteral("tessel"));
    // No main instance has listened yet, so there is no socket to reach.
    EXPECT_FALSE(SendFromThread(QStringLiteral("tessel"), kTagOpen)) << "no socket at all";

    // A socket file as a killed instance leaves it: bound, then its process gone.
    const QByteArray path = QFile::encodeName(SingleInstanceTestPeer::SocketPath(main));
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof address.sun_path);
    std::copy(path.begin(), path.end(), address.sun_path);
    // Bound and then closed without listening: the file stays, and a connect to it is refused, as
    // after a killed instance.
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
    ASSERT_TRUE(QFileInfo::exists(SingleInstanceTestPeer::SocketPath(main)));
    EXPECT_FALSE(SendFromThread(QStringLiteral("tessel"), kTagOpen)) << "stale socket";

    // Listen replaces the stale file with a socket that answers.
    ASSERT_TRUE(main.Listen());
    Recorder recorder(main);
    EXPECT_TRUE(SendFromThread(QStringLiteral("tessel"), kTagOpen));
    EXPECT_EQ(recorder.tags.size(), 1u);
}

TEST_F(SingleInstanceTest, SocketOfALiveInstanceIsLeftAlone)
{
    SingleInstance main(QStringLiteral("tessel"));
    ASSERT_TRUE(main.Listen());
    Recorder recorder(main);

    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(SingleInstanceTestPeer::SocketPath(main)).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 077, 0u) << "only the user may connect";

    SingleInstance late(QStringLiteral("tessel"));
    // The live socket answers, so a late Listen fails and leaves the channel to the first
    // instance.
    EXPECT_FALSE(late.Listen());
    EXPECT_TRUE(SendFromThread(QStringLiteral("tessel"), kTagOpen));
    EXPECT_EQ(recorder.tags.size(), 1u) << "the first instance still has the channel";
}

TEST_F(SingleInstanceTest, DestructionStopsListening)
{
    auto main = std::make_unique<SingleInstance>(QStringLiteral("tessel"));
    ASSERT_TRUE(main->Listen());
    const QString socketPath = SingleInstanceTestPeer::SocketPath(*main);
    // The socket is named after the executable in the runtime folder, unlike the fixed lock name.
    EXPECT_EQ(socketPath, RuntimeFolder() + "/tessel.instance");
    main.reset();
    // Destruction removes the socket file, so a sender afterwards gets false.
    EXPECT_FALSE(QFileInfo::exists(socketPath));
    EXPECT_FALSE(SendFromThread(QStringLiteral("tessel"), kTagOpen));
}

}  // namespace
