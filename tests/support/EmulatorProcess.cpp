#include "EmulatorProcess.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>

EmulatorProcess::EmulatorProcess(QStringList extraServeArguments) : m_extra(std::move(extraServeArguments))
{
    ::setenv("TX90_EMU_SOCKET", SocketPath().toLocal8Bit().constData(), 1);
}

EmulatorProcess::~EmulatorProcess()
{
    Stop();
    ::unsetenv("TX90_EMU_SOCKET");
}

QString EmulatorProcess::Executable()
{
    return QStringLiteral(TESSEL_BIN_DIR "/tx90-emu");
}

bool EmulatorProcess::Start()
{
    QStringList arguments{"serve", "--socket", SocketPath(), "--state", StatePath(), "--trace", TracePath()};
    arguments += m_extra;
    if (!QProcess::startDetached(Executable(), arguments, QString(), &m_pid))
        return false;
    for (int i = 0; i < 200; ++i) {
        if (Control({"dump"}).exitCode == 0)
            return true;
        QThread::msleep(10);
    }
    return false;
}

void EmulatorProcess::Stop()
{
    if (m_pid == 0)
        return;
    Control({"quit"});
    for (int i = 0; i < 200 && ::kill(static_cast<pid_t>(m_pid), 0) == 0; ++i) {
        ::waitpid(static_cast<pid_t>(m_pid), nullptr, WNOHANG);
        QThread::msleep(10);
    }
    if (::kill(static_cast<pid_t>(m_pid), 0) == 0)
        ::kill(static_cast<pid_t>(m_pid), SIGKILL);
    ::waitpid(static_cast<pid_t>(m_pid), nullptr, WNOHANG);
    m_pid = 0;
}

EmulatorProcess::Result EmulatorProcess::Control(const QStringList& arguments) const
{
    QProcess process;
    QStringList all{arguments.value(0), "--socket", SocketPath()};
    all += arguments.mid(1);
    process.start(Executable(), all);
    Result result;
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QJsonObject EmulatorProcess::Dump() const
{
    const Result result = Control({"dump"});
    if (result.exitCode != 0)
        return {};
    return QJsonDocument::fromJson(result.out.toUtf8()).object();
}

std::vector<QJsonObject> EmulatorProcess::Trace() const
{
    std::vector<QJsonObject> lines;
    QFile file(TracePath());
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            lines.push_back(QJsonDocument::fromJson(line).object());
    }
    return lines;
}

void EmulatorProcess::ClearTrace() const
{
    QFile::resize(TracePath(), 0);
}
