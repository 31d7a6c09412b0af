// What a benchmark reads about a running process from /proc, and from the log it writes.
#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

QByteArray ProcFile(const QString& path);
// A "Name:  value" field of a /proc status file; -1 when absent.
long StatusField(const QByteArray& status, const char* name);
double ResidentMiB(pid_t pid);
// User and system time of the whole process, in seconds.
double CpuSeconds(pid_t pid);
long ThreadCount(pid_t pid);
long OpenFileCount(pid_t pid);
// How often `text` occurs in the log file.
int LogCount(const QString& log, const char* text);
