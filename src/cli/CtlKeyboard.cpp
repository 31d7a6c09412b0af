/*
 * Opens the HID service link for one command and checks that a keyboard is present, turning each
 * failure into a printed line and a CtlExit code. Connect wraps Open and Present.
 * ConnectToActiveProfile adds the series lock, held in m_series until the object is destroyed, and
 * then reads the active profile. LearnKeyboard reads the default key table and configuration into
 * the models.
 */
#include "cli/CtlKeyboard.h"

#include "cli/CtlCommands.h"
#include "cli/CtlOutput.h"

#include "model/ConfigBlock.h"
#include "model/KeyboardSync.h"
#include "platform/RuntimeFolder.h"
#include "session/KeyboardLink.h"

#include <QCoreApplication>

#include <chrono>

bool CtlKeyboard::Open(const QString& exeDir, QString& error)
{
    // Every series with the keyboard is taken under a lock in that folder.
    if (const RuntimeFolder folder = PrivateRuntimeFolder(); !folder.Usable()) {
        // The runtime folder is checked before the library is opened, so a missing folder fails
        // before the device is touched.
        error = folder.problem;
        return false;
    }
    m_link = OpenKeyboardLink(exeDir, error);
    if (!m_link)
        return false;
    if (const LinkStart started = m_link->StartLink(); !started.Ok()) {
        error = started.Describe();
        // A link that did not start is dropped, so Present returns false afterwards.
        m_link.reset();
        return false;
    }
    return true;
}

bool CtlKeyboard::Present()
{
    // Also false when Open was never called or failed.
    return m_link && m_link->DeviceCount() > 0;
}

int CtlKeyboard::Connect()
{
    QString error;
    if (!Open(QCoreApplication::applicationDirPath(), error)) {
        PrintError(error);
        return kExitFailure;
    }
    if (!Present()) {
        PrintError(QStringLiteral("no keyboard is present"));
        return kExitNoKeyboard;
    }
    return kExitOk;
}

int CtlKeyboard::ConnectToActiveProfile(const QString& command, int& profile)
{
    if (const int connected = Connect(); connected != kExitOk)
        return connected;
    // The lock is taken only once a keyboard is present, so a missing keyboard ends with
    // kExitNoKeyboard without waiting on another program.
    m_series = std::make_unique<KeyboardSeriesLock>();
    if (!m_series->Held()) {
        PrintError(command + QStringLiteral(": another program is using the keyboard (its series did not end "
                                            "within %1); nothing was sent or written")
                                 .arg(SeriesWaitText()));
        return kExitFailure;
    }
    return ActiveProfile(command, profile);
}

int CtlKeyboard::ActiveProfile(const QString& command, int& profile)
{
    // A negative value from CurrentProfile counts as unknown.
    profile = CurrentProfile();
    if (profile < 0) {
        PrintError(command + QStringLiteral(": the keyboard's active profile is unknown"));
        return kExitFailure;
    }
    return kExitOk;
}

QString SeriesWaitText()
{
    // duration_cast truncates toward zero, so a wait of 20.9 s would be shown as "20 s".
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(KeyboardSeriesLock::kWait);
    return QStringLiteral("%1 s").arg(seconds.count());
}

bool LearnKeyboard(Models& models, Prompts& prompts, const std::ostringstream& shown, const QString& command)
{
    if (ReadKeyboardOnArrival(models.presence, prompts))
        return true;
    // The keyboard's failure line carries what the prompts collected in `shown`, kept on the same
    // line.
    PrintError(QStringLiteral("%1: the keyboard did not answer the reads of its default key table and "
                              "configuration; nothing was changed")
                   .arg(command),
               shown.str());
    return false;
}
