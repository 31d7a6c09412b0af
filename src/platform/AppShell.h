// What the main window asks of the desktop around it: opening documents and addresses, starting other
// programs, the version check's question, ending the process, and whether there is a tray. The program uses the real desktop
// (QtAppShell); tests record what was asked.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class AppShell {
public:
    virtual ~AppShell() = default;

    // Opens a file or a web address as the desktop does for a double click; false when nothing opened it.
    virtual bool OpenDocument(const QString& pathOrAddress) = 0;
    // The exit code of a program started, -1 when it crashed.
    using ProgramEnded = std::function<void(int exitCode)>;
    // Starts a program on its own (not waited for) in `workingFolder`; false when it could not start. When
    // `ended` is given, it is called on this thread once the program has ended; a program still running
    // when this one exits goes on running.
    virtual bool StartProgram(const QString& program, const QStringList& arguments, const QString& workingFolder,
                              ProgramEnded ended = {}) = 0;
    // A box with OK and Cancel and no owner window; true for OK.
    virtual bool AskOkCancel(const QString& text, const QString& caption) = 0;
    // Ends the process at once with exit code 0, without the window's clean-up.
    virtual void EndProcess() = 0;
    // Whether the desktop shows a notification area (tray) the program's icon can live in.
    virtual bool HasTray() const = 0;
};
