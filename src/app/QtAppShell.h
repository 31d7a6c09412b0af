/*
 * Implements AppShell with Qt's desktop services, QProcess, message boxes and the system tray
 * query.
 */
#pragma once

#include "platform/AppShell.h"

class QtAppShell final : public AppShell {
public:
    bool OpenDocument(const QString& pathOrAddress) override;
    bool StartProgram(const QString& program, const QStringList& arguments, const QString& workingFolder,
                      ProgramEnded ended = {}) override;
    bool AskOkCancel(const QString& text, const QString& caption) override;
    void EndProcess() override;
    bool HasTray() const override;
};
