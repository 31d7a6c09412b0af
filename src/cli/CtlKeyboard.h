#pragma once

#include "device/DeviceLink.h"
#include "model/KeyboardSeriesLock.h"
#include "model/Models.h"
#include "platform/Prompts.h"

#include <QString>

#include <memory>
#include <sstream>

// The keyboard as tesselctl reaches it: the HID service library beside the executable and a device
// link on it, started for the length of one command.
class CtlKeyboard {
public:
    // False with a one-line reason when there is no private runtime folder for the keyboard's series
    // lock, or the library cannot be used: it is missing, lacks an export, does not start, or refuses the
    // standing reads.
    [[nodiscard]] bool Open(const QString& exeDir, QString& error);
    [[nodiscard]] bool Present();

    // Open and Present for the commands that need the keyboard: kExitOk when it is there; otherwise the
    // reason has been printed and the exit code is kExitFailure (no library) or kExitNoKeyboard.
    [[nodiscard]] int Connect();
    // Connect, then the series lock for as long as this object lives, then ActiveProfile: a command that
    // reads and changes files and the keyboard is one series to other programs, as each job of the window
    // is, so two programs' changes reach the files and the keyboard in the same order and the profile read
    // stays the active one. kExitFailure, with the reason printed, when another program's series did not
    // end within the lock's wait.
    [[nodiscard]] int ConnectToActiveProfile(const QString& command, int& profile);
    // The keyboard's active profile into `profile`: kExitOk, or kExitFailure once the reason has been
    // printed, prefixed with `command`, when the keyboard does not say its profile.
    [[nodiscard]] static int ActiveProfile(const QString& command, int& profile);

private:
    std::unique_ptr<DeviceLink> m_link;
    std::unique_ptr<KeyboardSeriesLock> m_series;
};

// How long a command waits for another program's series, as its messages say it ("20 s").
QString SeriesWaitText();

// The default key table and the macro memory, as the window learns them when the keyboard arrives. False,
// with the reason and what `shown` collected printed, when the keyboard did not answer.
[[nodiscard]] bool LearnKeyboard(Models& models, Prompts& prompts, const std::ostringstream& shown,
                                 const QString& command);
