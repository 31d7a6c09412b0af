// The main window of a lighting benchmark: shown, with the lighting switch on, on an emulated keyboard of
// its own, in private folders (PrivateFolders.h must have been applied before the QApplication).
#pragma once

#include "EmulatorProcess.h"

#include "app/CTesselDlg.h"
#include "session/KeyboardService.h"
#include "app/QtAppShell.h"
#include "platform/StderrPrompts.h"
#include "storage/AppPaths.h"

#include <QStringList>

#include <memory>

class LightingBenchWindow {
public:
    static constexpr int kWaitLimitMs = 20000;

    explicit LightingBenchWindow(QStringList emulatorArguments = {});
    ~LightingBenchWindow();

    // Starts the keyboard and the window and waits until the window shows the keyboard's lighting; false,
    // with a line on stderr, when that did not happen.
    [[nodiscard]] bool Start();

    EmulatorProcess& Emulator() { return m_emulator; }
    KeyboardService& Keyboard() { return m_keyboard; }
    CTesselDlg& Window() { return *m_window; }

private:
    EmulatorProcess m_emulator;
    AppPaths m_paths;
    StderrPrompts m_prompts;
    QtAppShell m_shell;
    KeyboardService m_keyboard;
    std::unique_ptr<CTesselDlg> m_window;
};
