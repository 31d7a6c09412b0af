#include "AppTestSupport.h"
#include "CTesselDlgTestPeer.h"
#include "QtApplicationEnvironment.h"
#include "SerialWorkerTestPeer.h"

#include "model/KeyboardWorker.h"
#include "model/PresenceThread.h"
#include "skin/CPngButton.h"
#include "storage/AppPaths.h"
#include "storage/Localisation.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment("app_ui_tests", false));

constexpr int kWaitLimitMs = 20000;

}  // namespace

bool RecordingShell::OpenDocument(const QString& pathOrAddress)
{
    opened.push_back(pathOrAddress);
    return openResult;
}

bool RecordingShell::StartProgram(const QString& program, const QStringList& arguments, const QString& workingFolder,
                                  ProgramEnded ended)
{
    started.push_back({program, arguments, workingFolder, std::move(ended)});
    return startResult;
}

bool RecordingShell::AskOkCancel(const QString& text, const QString& caption)
{
    asked.emplace_back(text, caption);
    return okAnswer;
}

bool WaitUntil(const std::function<bool()>& done)
{
    return QTest::qWaitFor(done, kWaitLimitMs);
}

QString MainWindowTest::SocketPath()
{
    static QTemporaryDir folder;
    return folder.filePath(QStringLiteral("emu.sock"));
}

namespace {

// The process has one home for all its tests: what a test leaves in the user's folders (the lighting
// switch, the preset files, the rules, the language chosen) would decide what the next one starts with.
void ForgetUserFiles()
{
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
        const QDir folder(qEnvironmentVariable(variable));
        for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (entry.isDir() && !entry.isSymLink())
                QDir(entry.filePath()).removeRecursively();
            else
                QFile::remove(entry.filePath());
        }
    }
}

}  // namespace

void MainWindowTest::TearDown()
{
    window.reset();
    keyboard.reset();
    emulator.reset();
    ForgetUserFiles();
    // A window that exited asked the application to end with no loop of it running, which would end every
    // event loop a later test starts (a message's, a dialog's) at once. An application loop run to its own
    // end takes that back.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

void MainWindowTest::StartKeyboard(QStringList arguments)
{
    emulator = std::make_unique<EmulatorProcess>(std::move(arguments), SocketPath());
    ASSERT_TRUE(emulator->Start());
}

void MainWindowTest::StartWindow(bool startHidden)
{
    const AppPaths paths = ComputeAppPaths(QStringLiteral(TESSEL_BIN_DIR "/tessel"));
    SetLanguageFolder(paths.ExeDir);
    // A test that holds the series lock releases it when its steps are done, however long they take on a
    // loaded machine: the worker waits for it rather than give up after the program's own wait.
    keyboard = std::make_unique<KeyboardService>(std::chrono::hours(1));
    window = std::make_unique<CTesselDlg>(paths, prompts, shell, *keyboard, startHidden);
    window->Initialise();
}

bool MainWindowTest::WaitStartedWith(int count)
{
    return WaitUntil([&] { return window->Initialised() && keyboard->Presence().Presence() == count; }) && Settle();
}

bool MainWindowTest::Settle()
{
    // Waited for while the window goes on handling events: the presence worker may be waiting for it.
    if (!WaitUntil([&] {
            return SerialWorkerTestPeer::Idle(keyboard->Presence()) && SerialWorkerTestPeer::Idle(keyboard->Worker());
        }))
        return false;
    auto marker = std::make_shared<bool>(false);
    CTesselDlgTestPeer::Channel(*window).Post([marker] { *marker = true; });
    return WaitUntil([marker] { return *marker; });
}

bool MainWindowTest::WaitSeriesDone()
{
    return WaitUntil([&] { return !Profiles().KeySeriesRunning(); });
}

bool MainWindowTest::Control(const QStringList& arguments) const
{
    return emulator->Control(arguments).exitCode == 0;
}

QByteArray MainWindowTest::DumpKeyTable(int profile) const
{
    return QByteArray::fromHex(Dump().value("key_tables").toArray().at(profile).toString().toLatin1());
}

void MainWindowTest::Click(int controlId)
{
    QWidget* control = window->Control(controlId);
    ASSERT_NE(control, nullptr) << controlId;
    auto* button = qobject_cast<CPngButton*>(control);
    ASSERT_NE(button, nullptr) << controlId;
    button->click();
}
