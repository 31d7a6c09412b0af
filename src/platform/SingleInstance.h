// One main instance per user: a per-user lock says that an instance runs, and a local socket lets a
// second instance find it and hand it a four-letter tag ("OPEN" to show the window, "KILL" to exit,
// "UPDT" to open the firmware update dialog, "SYNC" to read the keyboard again after another program
// changed it, "RULE" to read the application rules again).
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

class QFileSystemWatcher;
class QLocalServer;
class QLocalSocket;
class QTimer;

// Four-letter tags of the channel: bytes most significant first spell the letters, "KILL" least
// significant first.
inline constexpr quint32 kTagOpen = 0x4F50454E;
inline constexpr quint32 kTagKill = 0x4C4C494B;
inline constexpr quint32 kTagUpdate = 0x55504454;
inline constexpr quint32 kTagSync = 0x53594E43;
inline constexpr quint32 kTagNames = 0x4E414D45;
inline constexpr quint32 kTagRules = 0x52554C45;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // executableName: this program's file name. The channel is named after it (letter case aside), so
    // renaming the executable changes which processes count as the running instance; the lock's name
    // does not change.
    explicit SingleInstance(QString executableName, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Finds the running instance over the channel and sends it `tag`. True once that instance has taken
    // the tag and its TagReceived slots have returned (or it went away while handling it, as a KILL asks).
    // False when nothing listens, when nothing acknowledges the request within timeoutMs, or when the
    // instance ignores the tag. After the acknowledgement the wait has no limit: the handler may hold a
    // modal message box, and giving up then would let this process start as a second main instance.
    bool SendToRunningInstance(quint32 tag, int timeoutMs = 5000);

    enum class Claim { Main, AnotherRuns };
    // Takes the per-user lock "ZR70M12C.lock" in the private runtime folder (PrivateRuntimeFolder; the
    // program does not start without one), held until destruction. A stale lock of a dead process is taken
    // over. AnotherRuns only when a live process holds it; a lock that cannot be made at all proves nothing,
    // so that is Main too.
    Claim ClaimMainInstance();

    // Listens on the channel, a user-only socket in the private runtime folder. A socket file left by a dead
    // instance is replaced; one that still accepts connections is left alone and false is returned.
    // Once listening, a socket file removed from the folder (a clean-up of the runtime folder) is made
    // again, so a second start still finds this instance rather than no one.
    bool Listen();

    // The lock file's path, for diagnostics.
    QString LockPath() const;

signals:
    // In the main instance, for each tag received (kTagOpen, kTagKill, kTagUpdate, kTagSync, kTagNames or kTagRules; any other tag is answered
    // "ignored" and not emitted). Emitted from the event loop of this object's thread; slots of objects
    // in that thread run before the sender is answered, slots elsewhere are queued as usual.
    void TagReceived(quint32 tag);

private:
    friend class SingleInstanceTestPeer;

    void AcceptPeers();
    void ReadRequest(QLocalSocket* peer, QTimer* deadline);
    void ListenAgainIfRemoved();

    QString m_socketPath;
    QLockFile m_lock;
    QLocalServer* m_server = nullptr;
    QFileSystemWatcher* m_folderWatcher = nullptr;
};
