/*
 * Reads figures about a running process by pid from Linux /proc, and counts how often text occurs
 * in a log file. ProcFile returns a file's raw content, or empty bytes when it cannot be opened.
 * StatusField scans that content line by line for a named field. ResidentMiB and ThreadCount use
 * /proc/PID/status, CpuSeconds parses /proc/PID/stat, and OpenFileCount counts the entries of
 * /proc/PID/fd.
 */
#include "ProcessFigures.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <cstring>

#include <unistd.h>

QByteArray ProcFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

long StatusField(const QByteArray& status, const char* name)
{
    for (const QByteArray& line : status.split('\n')) {
        if (line.startsWith(name))
            return line.mid(qsizetype(std::strlen(name))).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

double ResidentMiB(pid_t pid)
{
    return double(StatusField(ProcFile(QStringLiteral("/proc/%1/status").arg(pid)), "VmRSS:")) / 1024.0;
}

double CpuSeconds(pid_t pid)
{
    const QByteArray stat = ProcFile(QStringLiteral("/proc/%1/stat").arg(pid));
    // The fields after the command name, which may hold spaces: utime and stime are the 12th and 13th.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    // A stat file that is empty or too short, as for a process that has ended, gives 0.
    if (fields.size() < 13)
        return 0;
    // The two fields are clock ticks; for example, 250 ticks at 100 ticks per second give 2.5 s.
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(::sysconf(_SC_CLK_TCK));
}

long ThreadCount(pid_t pid)
{
    return StatusField(ProcFile(QStringLiteral("/proc/%1/status").arg(pid)), "Threads:");
}

long OpenFileCount(pid_t pid)
{
    return QDir(QStringLiteral("/proc/%1/fd").arg(pid))
        .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
        .size();
}

int LogCount(const QString& log, const char* text)
{
    QFile file(log);
    return file.open(QIODevice::ReadOnly) ? int(file.readAll().count(text)) : 0;
}
