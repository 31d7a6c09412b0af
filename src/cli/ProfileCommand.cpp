/*
 * Implements `tesselctl profile`, which shows the keyboard's active profile with its name, makes
 * another profile active, or renames one. RunProfile checks every argument before touching the
 * keyboard, then calls one of Rename, ShowActive or Switch. Each of these opens its own
 * CtlKeyboard connection, and Rename and ShowActive first read the configuration block. The key
 * taken from that block picks which stored set of names belongs to the connected keyboard. A
 * successful switch or rename tells a running window so it can show the change.
 */
#include "storage/AsciiNumber.h"
#include "cli/CtlCommands.h"
#include "cli/CtlKeyboard.h"
#include "cli/CtlOutput.h"
#include "cli/CtlWindowNotice.h"

#include "model/ConfigBlock.h"
#include "model/ProfileNames.h"

#include <QCoreApplication>

namespace {

constexpr const char* kProfileHelp = R"help(usage: tesselctl profile [N]
       tesselctl profile name N TEXT

Without N, prints the keyboard's active profile (0, 1 or 2) and, after a blank, its name
in parentheses: "1 (Profile 2)". The number is the first word.
With N (0, 1 or 2), makes profile N the active one.

name gives profile N the name TEXT (one argument: quote a name with blanks). A name has
at most 32 characters and no control characters; blanks at its ends are dropped, and
an empty TEXT gives the profile its default name back ("Profile 1" for profile 0).
Names are kept in your settings, for the keyboard that is connected; a running window
shows the new name at once.

Exit codes: 0 done, 3 no keyboard is present, 1 the keyboard did not answer or refused,
or the name could not be saved, 2 bad arguments.)help";

QString UsageHint()
{
    return QStringLiteral(" (see tesselctl profile --help)");
}

// The keyboard's configuration block: what its names are kept under and its active profile.
int ReadBlock(ConfigBlock& block)
{
    // ReadConfigBlock fills the block's bytes. Any result other than kCommandOk becomes exit 1
    // with the code printed, so callers only compare the result against kExitOk and pass anything
    // else straight on.
    const int result = ReadConfigBlock(block.bytes);
    if (result != kCommandOk) {
        PrintError(QStringLiteral("the keyboard did not answer the configuration read (code %1)").arg(result));
        return kExitFailure;
    }
    return kExitOk;
}

int Rename(int slot, const QString& name)
{
    CtlKeyboard keyboard;
    if (const int connected = keyboard.Connect(); connected != kExitOk)
        return connected;
    ConfigBlock block;
    if (const int read = ReadBlock(block); read != kExitOk)
        return read;
    // The name is stored under a key derived from this keyboard's configuration block, so names
    // belong to the keyboard that is connected and not to the machine as a whole.
    const ProfileNameChange change = SetProfileName(KeyboardNamesKey(block), slot, name);
    switch (change) {
    case ProfileNameChange::Stored:
        TellTheRunningWindowOfNames();
        return kExitOk;
    // A name that is too long or holds a control character is a fault in the user's input, so it
    // exits 2 like any other bad argument.
    case ProfileNameChange::TooLong:
    case ProfileNameChange::ControlCharacter:
        PrintError(QStringLiteral("profile name: ") + ProfileNameRefusal(change));
        return kExitUsage;
    // These outcomes leave the switch and reach the shared message below, which exits 1 because
    // the fault is not in the arguments.
    case ProfileNameChange::NoKeyboard:
    case ProfileNameChange::NotStored:
        break;
    }
    PrintError(QStringLiteral("profile name: ") + ProfileNameRefusal(change));
    return kExitFailure;
}

int ShowActive()
{
    CtlKeyboard keyboard;
    if (const int connected = keyboard.Connect(); connected != kExitOk)
        return connected;
    ConfigBlock block;
    if (const int read = ReadBlock(block); read != kExitOk)
        return read;
    // ActiveProfile is negative when the block names no profile 0, 1 or 2. That case exits 1 so
    // that no profile number is printed for it.
    if (block.ActiveProfile() < 0) {
        PrintError(QStringLiteral("the keyboard names no profile 0, 1 or 2 as its active one"));
        return kExitFailure;
    }
    const int profile = block.ActiveProfile();
    // For example, active profile 1 with its default name prints "1 (Profile 2)". The number comes
    // first so scripts can take the first word.
    PrintOut(QStringLiteral("%1 (%2)").arg(QString::number(profile), ProfileName(KeyboardNamesKey(block), profile)));
    return kExitOk;
}

int Switch(int wanted)
{
    CtlKeyboard keyboard;
    if (const int connected = keyboard.Connect(); connected != kExitOk)
        return connected;
    // The call's own result is not looked at. Reading CurrentProfile back afterwards is what
    // decides whether the keyboard really switched, and the window is told only once it has.
    SetCurrentProfile(wanted);
    if (CurrentProfile() != wanted) {
        PrintError(QStringLiteral("the keyboard did not switch to profile %1").arg(wanted));
        return kExitFailure;
    }
    TellTheRunningWindow();
    return kExitOk;
}

}  // namespace

int RunProfile(const QStringList& arguments)
{
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        PrintOut(QString::fromUtf8(kProfileHelp));
        return kExitOk;
    }
    // The name form needs exactly three arguments: name, N and TEXT. A name with blanks must
    // therefore be quoted into one argument, or the count check refuses it.
    if (!arguments.isEmpty() && arguments.first() == u"name") {
        if (arguments.size() != 3) {
            PrintError(QStringLiteral("profile name: give N and one TEXT") + UsageHint());
            return kExitUsage;
        }
        // AsciiNumber with bounds 0 and 2 turns anything other than 0, 1 or 2 into nullopt, so
        // slot needs no further range check before Rename.
        const std::optional<int> slot = AsciiNumber(arguments[1], 0, 2);
        if (!slot) {
            PrintError(QStringLiteral("profile name: '%1' is not a profile; give 0, 1 or 2").arg(arguments[1]));
            return kExitUsage;
        }
        return Rename(*slot, arguments[2]);
    }
    // Outside the name form there is at most one argument. None shows the active profile, and one
    // argument must be a profile number to switch to.
    if (arguments.size() > 1) {
        PrintError(QStringLiteral("profile: too many arguments") + UsageHint());
        return kExitUsage;
    }
    if (arguments.isEmpty())
        return ShowActive();
    const std::optional<int> number = AsciiNumber(arguments[0], 0, 2);
    if (!number) {
        PrintError(QStringLiteral("profile: '%1' is not a profile; give 0, 1 or 2").arg(arguments[0]));
        return kExitUsage;
    }
    return Switch(*number);
}
