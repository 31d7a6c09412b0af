/*
 * Starts Xvfb with a pipe and reads back the display number it picks; the destructor stops it.
 */
#include "OwnXServer.h"

#include "ChildProcess.h"

#include <QStandardPaths>

#include <csignal>
#include <poll.h>
#include <unistd.h>

QString OwnXServer::Program()
{
    return QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
}

OwnXServer::OwnXServer(const QString& program)
{
    int fds[2];
    if (pipe(fds) != 0)
        return;
    pid_ = StartProcess(program, {QStringLiteral("-displayfd"), QString::number(fds[1]), QStringLiteral("-nolisten"),
                                  QStringLiteral("tcp")});
    // The parent's write end is closed so that only Xvfb holds it.
    close(fds[1]);
    pollfd ready{fds[0], POLLIN, 0};
    char number[16] = {};
    // Waits up to 30 s; one byte is left for the terminator. For example, a reply of "5\n" gives
    // ":5".
    if (pid_ != 0 && poll(&ready, 1, 30000) == 1 && read(fds[0], number, sizeof number - 1) > 0)
        display_ = QStringLiteral(":") + QString::fromLatin1(number).trimmed();
    close(fds[0]);
}

OwnXServer::~OwnXServer()
{
    if (pid_ == 0)
        return;
    kill(pid_, SIGTERM);
    EndProcess(pid_, 10000);
}
