#include "storage/AsciiNumber.h"
#include "cli/CtlCommands.h"
#include "cli/CtlKeyboard.h"
#include "cli/CtlOutput.h"
#include "cli/CtlWindowNotice.h"

#include "model/ConfigBlock.h"

#include <QCoreApplication>

namespace {

constexpr const char* kProfileHelp = R"(usage: tesselctl profile [N]

Without N, prints the keyboard's active profile (0, 1 or 2) alone on stdout.
With N (0, 1 or 2), makes profile N the active one.

Exit codes: 0 done, 3 no keyboard is present, 1 the keyboard did not answer or refused,
2 bad arguments.)";

}  // namespace

int RunProfile(const QStringList& arguments)
{
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        PrintOut(QString::fromUtf8(kProfileHelp));
        return kExitOk;
    }
    if (arguments.size() > 1) {
        PrintError(QStringLiteral("profile: too many arguments (see tesselctl profile --help)"));
        return kExitUsage;
    }
    int wanted = -1;
    if (arguments.size() == 1) {
        const std::optional<int> number = AsciiNumber(arguments[0], 0, 2);
        if (!number) {
            PrintError(QStringLiteral("profile: '%1' is not a profile; give 0, 1 or 2").arg(arguments[0]));
            return kExitUsage;
        }
        wanted = *number;
    }

    CtlKeyboard keyboard;
    QString error;
    if (!keyboard.Open(QCoreApplication::applicationDirPath(), error)) {
        PrintError(error);
        return kExitFailure;
    }
    if (!keyboard.Present()) {
        PrintError(QStringLiteral("no keyboard is present"));
        return kExitNoKeyboard;
    }

    if (wanted >= 0) {
        SetCurrentProfile(wanted);
        if (CurrentProfile() != wanted) {
            PrintError(QStringLiteral("the keyboard did not switch to profile %1").arg(wanted));
            return kExitFailure;
        }
        TellTheRunningWindow();
        return kExitOk;
    }
    const int profile = CurrentProfile();
    if (profile < 0) {
        PrintError(QStringLiteral("the keyboard did not answer the configuration read"));
        return kExitFailure;
    }
    PrintOut(QString::number(profile));
    return kExitOk;
}
