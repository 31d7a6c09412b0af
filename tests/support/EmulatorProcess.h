#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

// A tx90-emu of the test's own: its own socket, state file and trace file in a temporary folder. The
// process environment's TX90_EMU_SOCKET points at it while it lives, so the stand-in library loaded by
// the test finds it. Stopped (quit, then killed if need be) when destroyed.
class EmulatorProcess {
public:
    explicit EmulatorProcess(QStringList extraServeArguments = {});
    ~EmulatorProcess();
    EmulatorProcess(const EmulatorProcess&) = delete;
    EmulatorProcess& operator=(const EmulatorProcess&) = delete;

    bool Start();  // serve and wait until it answers
    void Stop();   // quit and wait for the process to end

    struct Result {
        int exitCode = -1;
        QString out;
        QString err;
    };
    Result Control(const QStringList& arguments) const;  // one control command run
    QJsonObject Dump() const;                              // empty when no emulator answers
    std::vector<QJsonObject> Trace() const;                // every trace line so far
    void ClearTrace() const;

    QString SocketPath() const { return m_dir.filePath("emu.sock"); }
    QString StatePath() const { return m_dir.filePath("state.json"); }
    QString TracePath() const { return m_dir.filePath("trace.jsonl"); }

    static QString Executable();

private:
    QTemporaryDir m_dir;
    QStringList m_extra;
    qint64 m_pid = 0;
};
