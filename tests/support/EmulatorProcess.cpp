/*
 * Runs the tx90-emu emulator as a child of the test and drives it through its command line. The
 * constructor sets environment variables that tell the program under test where the emulator is.
 * With the hidraw backend these are the shared sysfs and dev folders and the test HID ids;
 * otherwise it is the socket path. Start runs "serve" and polls with "dump" until the emulator
 * answers. Control runs one more emulator command against the same socket, and Dump and Trace
 * parse its JSON output and its JSON-lines trace file. Stop and Kill reap the child and clear
 * m_pid, and the destructor stops it and unsets the variables.
 */
#include "EmulatorProcess.h"

#include "ChildProcess.h"
#include "KorvidBackend.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QThread>

#include <csignal>
#include <cstdlib>

namespace {

// The hidraw library keeps the folders it found at its start for the life of the process, so every
// emulator of a test process shows its device in the same place. The device folder is there before any
// emulator, as /dev is, so a library started first watches it all the same.
QString HidrawRoot()
{
    static QTemporaryDir folder;
    // Made once per process; an empty path is returned if either folder could not be made.
    static const bool made = QDir().mkpath(folder.filePath("dev")) && QDir().mkpath(folder.filePath("sys/class"));
    return made ? folder.path() : QString();
}

void SetVariable(const char* name, const QString& value)
{
    ::setenv(name, value.toLocal8Bit().constData(), 1);
}

}  // namespace

EmulatorProcess::EmulatorProcess(QStringList extraServeArguments, QString socketPath)
    : m_extra(std::move(extraServeArguments)),
      m_socketPath(socketPath.isEmpty() ? m_dir.filePath("emu.sock") : std::move(socketPath))
{
    if (TestBackend() == KorvidBackend::Hidraw) {
        m_extra += {"--hidraw", HidrawRoot(), "--hid-ids", QString::fromLatin1(kTestHidIds)};
        SetVariable("TX90_HID_IDS", QString::fromLatin1(kTestHidIds));
        SetVariable("TX90_SYSFS_ROOT", HidrawRoot() + "/sys");
        SetVariable("TX90_DEV_ROOT", HidrawRoot() + "/dev");
    } else {
        SetVariable("TX90_EMU_SOCKET", SocketPath());
    }
}

EmulatorProcess::~EmulatorProcess()
{
    Stop();
    for (const char* variable : {"TX90_EMU_SOCKET", "TX90_HID_IDS", "TX90_SYSFS_ROOT", "TX90_DEV_ROOT"})
        ::unsetenv(variable);
}

QString EmulatorProcess::Executable()
{
    return QStringLiteral(TESSEL_BIN_DIR "/tx90-emu");
}

bool EmulatorProcess::Start()
{
    QStringList arguments{"serve", "--socket", SocketPath(), "--state", StatePath(), "--trace", TracePath()};
    arguments += m_extra;
    m_pid = StartProcess(Executable(), arguments);
    if (m_pid == 0)
        return false;
    // Up to 200 tries 10 ms apart, about 2 s plus the time each dump run takes.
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
    // Quit asks it to end; EndProcess then allows 2 s before SIGKILL.
    Control({"quit"});
    EndProcess(m_pid, 2000);
    m_pid = 0;
}

void EmulatorProcess::Kill()
{
    if (m_pid == 0)
        return;
    ::kill(m_pid, SIGKILL);
    EndProcess(m_pid, 2000);
    m_pid = 0;
}

EmulatorProcess::Result EmulatorProcess::Control(const QStringList& arguments) const
{
    // The subcommand comes first: {"set", "x"} runs as set --socket <path> x.
    QStringList all{arguments.value(0), "--socket", SocketPath()};
    all += arguments.mid(1);
    const ProcessResult run = RunProcess(Executable(), all, 10000);
    return {run.exitCode, run.out, run.err};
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
    // Blank lines are skipped; a line that is not a JSON object still adds an empty object, so
    // counts stay line for line.
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            lines.push_back(QJsonDocument::fromJson(line).object());
    }
    return lines;
}

void EmulatorProcess::ClearTrace() const
{
    // Truncates rather than removes the file, so the running emulator's trace path stays in place.
    QFile::resize(TracePath(), 0);
}
