#include "platform/SingleInstance.h"

#include "platform/RuntimeFolder.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QtEndian>

#include <optional>

namespace {

// The channel's wire format, all words big-endian. A request is 8 bytes: kRequestMagic, then the tag.
// The main instance answers a well-formed request at once with kReplyTaken and, once the tag has been
// handled, with kReplyHandled or kReplyIgnored. Anything else has the connection closed unanswered.
constexpr quint32 kRequestMagic = 0x54534C31;  // "TSL1"
constexpr quint32 kReplyTaken = 0x54414B45;    // "TAKE"
constexpr quint32 kReplyHandled = 1;
constexpr quint32 kReplyIgnored = 0;
constexpr qint64 kWordSize = 4;
constexpr qint64 kRequestSize = 2 * kWordSize;

// A live listener accepts a local connection at once; a dead one's socket file refuses it at once.
constexpr int kProbeMs = 1000;
// A peer has this long to send its whole request; one that sends garbage or nothing must not hold a
// connection of the main instance for long.
constexpr int kPeerDeadlineMs = 2000;

// No usable runtime folder is passed on as an empty path rather than a path at the root of the file system.
QString InRuntimeFolder(const QString& name)
{
    const RuntimeFolder folder = PrivateRuntimeFolder();
    return folder.Usable() ? folder.path + u'/' + name : QString();
}

QByteArray Word(quint32 value)
{
    QByteArray bytes(kWordSize, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

std::optional<quint32> ReadWord(QLocalSocket& socket, QDeadlineTimer deadline)
{
    while (socket.bytesAvailable() < kWordSize && socket.waitForReadyRead(int(deadline.remainingTime()))) {
    }
    if (socket.bytesAvailable() < kWordSize)
        return std::nullopt;
    return qFromBigEndian<quint32>(socket.read(kWordSize).constData());
}

}  // namespace

SingleInstance::SingleInstance(QString executableName, QObject* parent)
    // Executable names are matched without regard to case, as on the systems the program came from.
    : QObject(parent), m_socketPath(InRuntimeFolder(executableName.toLower() + QStringLiteral(".instance"))),
      m_lock(InRuntimeFolder(QStringLiteral("ZR70M12C.lock")))
{
    // The main instance holds the lock for its whole run: only a dead holder makes the lock stale.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    // The socket goes before the lock, so no one sees the lock free while the old socket still answers.
    delete m_server;
}

QString SingleInstance::LockPath() const
{
    return m_lock.fileName();
}

SingleInstance::Claim SingleInstance::ClaimMainInstance()
{
    if (m_lock.isLocked())
        return Claim::Main;
    if (m_lock.tryLock(0)) {
        QFile::setPermissions(m_lock.fileName(), QFile::ReadOwner | QFile::WriteOwner);
        return Claim::Main;
    }
    return m_lock.error() == QLockFile::LockFailedError ? Claim::AnotherRuns : Claim::Main;
}

bool SingleInstance::Listen()
{
    if (m_server)
        return true;
    if (m_socketPath.isEmpty())
        return false;
    {
        // A user-only server is bound elsewhere and renamed into place, which would silently take the
        // name from a live instance: only a socket file that refuses connections may be replaced.
        QLocalSocket probe;
        probe.connectToServer(m_socketPath);
        if (probe.waitForConnected(kProbeMs)) {
            probe.abort();
            return false;
        }
    }
    QLocalServer::removeServer(m_socketPath);
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_socketPath)) {
        delete server;
        return false;
    }
    connect(server, &QLocalServer::newConnection, this, &SingleInstance::AcceptPeers);
    m_server = server;
    if (!m_folderWatcher) {
        m_folderWatcher = new QFileSystemWatcher({QFileInfo(m_socketPath).absolutePath()}, this);
        connect(m_folderWatcher, &QFileSystemWatcher::directoryChanged, this, &SingleInstance::ListenAgainIfRemoved);
    }
    return true;
}

void SingleInstance::ListenAgainIfRemoved()
{
    if (!m_server || QFileInfo::exists(m_socketPath))
        return;
    // This instance still runs, so the name is still its own to take back. The old server goes first:
    // closing it removes the file at its name, which must not be the new one.
    delete m_server;
    m_server = nullptr;
    Listen();
}

void SingleInstance::AcceptPeers()
{
    while (QLocalSocket* peer = m_server->nextPendingConnection()) {
        auto* deadline = new QTimer(peer);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, peer, [peer] {
            peer->abort();
            peer->deleteLater();
        });
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        connect(peer, &QLocalSocket::readyRead, this, [this, peer, deadline] { ReadRequest(peer, deadline); });
        deadline->start(kPeerDeadlineMs);
    }
}

void SingleInstance::ReadRequest(QLocalSocket* peer, QTimer* deadline)
{
    if (peer->bytesAvailable() < kRequestSize)
        return;  // the rest may still come before the deadline
    deadline->stop();
    peer->disconnect(this);  // one request per connection; whatever follows it is not read
    const QByteArray request = peer->read(kRequestSize);
    if (qFromBigEndian<quint32>(request.constData()) != kRequestMagic) {
        peer->abort();
        peer->deleteLater();
        return;
    }
    const quint32 tag = qFromBigEndian<quint32>(request.constData() + kWordSize);
    peer->write(Word(kReplyTaken));
    peer->flush();

    const bool known = tag == kTagOpen || tag == kTagKill || tag == kTagUpdate || tag == kTagSync || tag == kTagNames ||
                       tag == kTagRules;
    if (known) {
        // A slot may run a nested event loop (a message box) or end this object's life.
        const QPointer<SingleInstance> self(this);
        const QPointer<QLocalSocket> guard(peer);
        emit TagReceived(tag);
        if (!self || !guard)
            return;
    }
    if (peer->state() != QLocalSocket::ConnectedState)
        return;
    peer->write(Word(known ? kReplyHandled : kReplyIgnored));
    peer->flush();  // a KILL's handler may already have asked the event loop to end
    peer->disconnectFromServer();
}

bool SingleInstance::SendToRunningInstance(quint32 tag, int timeoutMs)
{
    if (m_socketPath.isEmpty())
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    socket.write(Word(kRequestMagic) + Word(tag));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return false;
    }
    if (ReadWord(socket, deadline) != kReplyTaken)
        return false;
    const std::optional<quint32> outcome = ReadWord(socket, QDeadlineTimer(QDeadlineTimer::Forever));
    return !outcome || *outcome == kReplyHandled;
}
