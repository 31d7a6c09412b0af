#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

// Child processes of a test, started with fork and exec rather than QProcess: the test reaps its own
// children, and thread checkers follow what happens.

struct ProcessResult {
    int exitCode = -1;  // -1 when the program could not run, was killed or timed out
    QString out;
    QString err;
};

// Runs the program to its end (killed after timeoutMs) and collects what it printed.
ProcessResult RunProcess(const QString& program, const QStringList& arguments, int timeoutMs = 30000);

// Starts the program with its output discarded; it is sent SIGTERM if the test process dies first.
// Returns its pid, or 0.
pid_t StartProcess(const QString& program, const QStringList& arguments);
// Waits up to timeoutMs for it to end, then kills it; reaps it either way.
void EndProcess(pid_t pid, int timeoutMs);
