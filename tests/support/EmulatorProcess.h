#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/types.h>

#include <vector>

// A tx90-emu of the test's own: its own socket, state file and trace file in a temporary folder. The
// process environment's TX90_EMU_SOCKET points at it while it lives, so the stand-in library loaded by
// the test finds it; when the test program runs against the hidraw library (KorvidBackend.h) the emulator
// also shows its virtual hidraw device and the environment points the hidraw library at that instead.
// Stopped (quit, then killed if need be) when destroyed.
class EmulatorProcess {
public:
    // socketPath: where it listens; by default a socket in its own folder. A process's library keeps
    // the path it found at start, so a second emulator for the same process must use the same path.
    explicit EmulatorProcess(QStringList extraServeArguments = {}, QString socketPath = {});
    ~EmulatorProcess();
    EmulatorProcess(const EmulatorProcess&) = delete;
    EmulatorProcess& operator=(const EmulatorProcess&) = delete;

    bool Start();  // serve and wait until it answers
    void Stop();   // quit and wait for the process to end
    void Kill();   // end it at once, as a crash would: nothing of its own is cleaned up

    struct Result {
        int exitCode = -1;
        QString out;
        QString err;
    };
    Result Control(const QStringList& arguments) const;  // one control command run
    QJsonObject Dump() const;                            // empty when no emulator answers
    std::vector<QJsonObject> Trace() const;              // every trace line so far
    void ClearTrace() const;

    QString SocketPath() const { return m_socketPath; }
    QString StatePath() const { return m_dir.filePath("state.json"); }
    QString TracePath() const { return m_dir.filePath("trace.jsonl"); }

    static QString Executable();

private:
    QTemporaryDir m_dir;
    QStringList m_extra;
    QString m_socketPath;
    pid_t m_pid = 0;
};
