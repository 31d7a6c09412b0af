/*
 * Carries out the shell's desktop calls with Qt: opening files or addresses, starting programs
 * detached or watched, an OK/Cancel question, an immediate exit and the tray check. Only a watched
 * program leaves state behind: a heap QProcess that deletes itself when it finishes.
 */
#include "app/QtAppShell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

bool QtAppShell::OpenDocument(const QString& pathOrAddress)
{
    // An existing path opens as an absolute local file; any other text goes through fromUserInput,
    // which can turn a bare host name into a web address.
    const QUrl url = QFileInfo::exists(pathOrAddress) ? QUrl::fromLocalFile(QFileInfo(pathOrAddress).absoluteFilePath())
                                                      : QUrl::fromUserInput(pathOrAddress);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool QtAppShell::StartProgram(const QString& program, const QStringList& arguments, const QString& workingFolder,
                              ProgramEnded ended)
{
    if (!ended)
        return QProcess::startDetached(program, arguments, workingFolder);
    // Watched, but as free as a detached one: its input and output are this program's, and the object has no
    // owner, so nothing ends the program with this one (a QProcess destroyed would kill it).
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    process->setWorkingDirectory(workingFolder);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setInputChannelMode(QProcess::ForwardedInputChannel);
    QObject::connect(process, &QProcess::finished, process,
                     [process, ended = std::move(ended)](int exitCode, QProcess::ExitStatus status) {
                         // A crash is reported as -1 instead of the exit code Qt gives with it.
                         ended(status == QProcess::CrashExit ? -1 : exitCode);
                         process->deleteLater();
                     });
    process->start();
    // If the program never started, finished is not emitted and deleteLater never runs, so the
    // object is deleted here.
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    return true;
}

bool QtAppShell::AskOkCancel(const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok | QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

void QtAppShell::EndProcess()
{
    std::fflush(nullptr);
    // _Exit skips destructors and atexit handlers, so C streams are flushed first or their
    // buffered output would be lost.
    std::_Exit(0);
}

bool QtAppShell::HasTray() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}
