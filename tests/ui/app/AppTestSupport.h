// The main window as the ui tests drive it: a window of the real program on the offscreen platform, with
// the test's own emulated keyboard, scripted prompts and a shell that records what it was asked.
#pragma once

#include "EmulatorProcess.h"
#include "ScriptedPrompts.h"

#include "platform/AppShell.h"
#include "app/CTesselDlg.h"
#include "session/KeyboardService.h"
#include "app/ProfilePanel.h"
#include "model/Models.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

class RecordingShell final : public AppShell {
public:
    struct Started {
        QString program;
        QStringList arguments;
        QString workingFolder;
        ProgramEnded ended;
    };

    bool OpenDocument(const QString& pathOrAddress) override;
    bool StartProgram(const QString& program, const QStringList& arguments, const QString& workingFolder,
                      ProgramEnded ended = {}) override;
    bool AskOkCancel(const QString& text, const QString& caption) override;
    void EndProcess() override { ++endCount; }
    bool HasTray() const override { return hasTray; }

    bool okAnswer = false;
    bool openResult = true;   // what OpenDocument reports
    bool startResult = true;  // what StartProgram reports
    bool hasTray = true;      // what HasTray reports
    std::vector<QString> opened;
    std::vector<Started> started;
    std::vector<std::pair<QString, QString>> asked;  // text, caption
    int endCount = 0;
};

// Waits (handling events) until `done` holds; false when it did not within a generous limit.
bool WaitUntil(const std::function<bool()>& done);

class MainWindowTest : public testing::Test {
protected:
    // The library reads the socket path once per process, so every emulator of a test uses this one.
    static QString SocketPath();

    void TearDown() override;

    // Starts the emulated keyboard (plugged unless told otherwise).
    void StartKeyboard(QStringList arguments = {});
    // Makes the window and runs its initialisation; it posts itself its start-up message.
    void StartWindow(bool startHidden = false);
    // Start-up has ended, the presence thread has reported `count` keyboards, and what followed has settled.
    bool WaitStartedWith(int count);
    // Everything handed to the window so far has run: the presence worker and the keyboard worker are
    // idle, and a marker posted through the window's channel after their last call has come through.
    // False when the window stopped handling its channel.
    [[nodiscard]] bool Settle();
    // The keyboard worker has ended its jobs and the window has handled their outcomes.
    bool WaitSeriesDone();

    ProfilePanel& Profiles() { return window->Profiles(); }
    // A key's record in the edit model: `slot` of `profile`'s bank.
    KeyAction& Record(int profile, int slot)
    {
        return keyboard->ModelsOf().edit.keyImage.Bank(profile)[std::size_t(slot)];
    }

    bool Control(const QStringList& arguments) const;
    QJsonObject Dump() const { return emulator->Dump(); }
    QByteArray DumpKeyTable(int profile) const;
    void Click(int controlId);

    std::unique_ptr<EmulatorProcess> emulator;
    ScriptedPrompts prompts;
    RecordingShell shell;
    std::unique_ptr<KeyboardService> keyboard;
    std::unique_ptr<CTesselDlg> window;
};
