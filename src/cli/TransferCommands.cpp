// tesselctl export and import: profile files to and from the keyboard, without the window.
#include "cli/CtlArguments.h"
#include "cli/CtlCommands.h"
#include "cli/CtlKeyboard.h"
#include "cli/CtlOutput.h"
#include "cli/CtlWindowNotice.h"
#include "cli/CtlProfileFile.h"

#include "model/KeyboardSeriesLock.h"
#include "model/KeyboardSync.h"
#include "model/ProfileFile.h"
#include "model/ProfileSlots.h"
#include "platform/StderrPrompts.h"
#include "storage/AppPaths.h"

#include <QCoreApplication>

#include <memory>
#include <sstream>

namespace {

constexpr const char* kExportHelp = R"(usage: tesselctl export FILE

Reads the keyboard's three key tables and its macros and writes them to FILE as a
profile file (.tsp). Launch-program and text-block texts are not kept by the keyboard,
so the file has none. FILE is replaced only once it is complete: when anything fails,
a file already there is left as it was. Only a regular file (or a link to one) is
replaced: a FIFO, device or folder at FILE is refused before the keyboard is read.

Exit codes: 0 written, 3 no keyboard is present, 1 the keyboard did not answer or FILE
could not be written, 2 bad arguments.)";

constexpr const char* kImportHelp = R"(usage: tesselctl import FILE

Checks that FILE is a profile file, then writes its three profiles and its macros to
the keyboard. When the keyboard has taken them and the program's working profile file
exists, that file is rewritten to match. Messages the program would show go to stderr.

Exit codes: 0 imported, 3 no keyboard is present, 1 FILE is not a valid profile file,
the keyboard did not take it (the working file is then left as it was) or the working
file could not be rewritten, 2 bad arguments. A write that fails part-way leaves the
keyboard holding part of FILE; importing it again repairs that.)";

}  // namespace

int RunExport(const QStringList& arguments)
{
    CtlFileArguments parsed;
    // A returned value ends the command with that exit code (help shown or bad arguments); with
    // none, parsed.file names the file to export.
    if (const auto done = ParseFileArguments(QStringLiteral("export"), arguments, kExportHelp, false, parsed))
        return *done;
    // The file first: a file that cannot be written never needs the keyboard.
    if (const auto problem = ExportTargetProblem(parsed.file)) {
        PrintError(
            QStringLiteral("export: '%1' cannot be written: %2; the keyboard was not read").arg(parsed.file, *problem));
        return kExitFailure;
    }
    CtlKeyboard keyboard;
    // Any result other than kExitOk is returned unchanged as the command's exit code.
    if (const int connected = keyboard.Connect(); connected != kExitOk)
        return connected;
    // The whole command is one series to other programs; the reads and writes inside take it again.
    const KeyboardSeriesLock series;
    // When Held() is false the lock was not obtained within the wait SeriesWaitText describes, and
    // the keyboard is not read at all.
    if (!series.Held()) {
        PrintError(QStringLiteral("export: another program is using the keyboard (its transfer did not end within "
                                  "%1); nothing was read and '%2' was left as it was")
                       .arg(SeriesWaitText(), parsed.file));
        return kExitFailure;
    }
    std::ostringstream shown;
    // Messages the shared model code would show are collected in shown rather than displayed;
    // export does not print them.
    StderrPrompts prompts(false, shown);
    auto models = std::make_unique<Models>();
    // RunExport prints nothing more of its own when LearnKeyboard fails; it only returns
    // kExitFailure.
    if (!LearnKeyboard(*models, prompts, shown, QStringLiteral("export")))
        return kExitFailure;
    // Only a result of 1 counts as written; any other value covers both a failed read from the
    // keyboard and a write the disk refused.
    if (ReadBackToFile(models->presence, parsed.file) != 1) {
        PrintError(QStringLiteral("export: reading the keyboard's key tables and macros failed, or the disk "
                                  "refused '%1' part-way; the file was left as it was")
                       .arg(parsed.file));
        return kExitFailure;
    }
    return kExitOk;
}

int RunImport(const QStringList& arguments)
{
    CtlFileArguments parsed;
    if (const auto done = ParseFileArguments(QStringLiteral("import"), arguments, kImportHelp, false, parsed))
        return *done;
    // The file first: a file that cannot be imported never needs the keyboard.
    if (const auto problem = ProfileFileProblem(parsed.file)) {
        PrintError(QStringLiteral("import: '%1' cannot be imported: %2").arg(parsed.file, *problem));
        return kExitFailure;
    }
    CtlKeyboard keyboard;
    if (const int connected = keyboard.Connect(); connected != kExitOk)
        return connected;
    // The whole command is one series to other programs; the reads and writes inside take it again.
    const KeyboardSeriesLock series;
    if (!series.Held()) {
        PrintError(QStringLiteral("import: another program is using the keyboard (its transfer did not end within "
                                  "%1); nothing was sent")
                       .arg(SeriesWaitText()));
        return kExitFailure;
    }
    // What the model code would show the user builds up in shown, and each outcome below passes it
    // along with its own message.
    std::ostringstream shown;
    StderrPrompts prompts(false, shown);
    auto models = std::make_unique<Models>();
    if (!LearnKeyboard(*models, prompts, shown, QStringLiteral("import")))
        return kExitFailure;

    // The working profile file's path comes from the executable's location followed by the user's
    // paths; ProfileSlots is given that path for the rewrite after the keyboard has taken the
    // file.
    AppPaths paths = ComputeAppPaths(QCoreApplication::applicationFilePath());
    ComputeUserPaths(paths);
    NoProfileWindow window;
    ProfileSlots profiles(*models, prompts, window, paths.WorkingProfileFile);
    const ProfileSlots::ImportResult imported = profiles.ImportFile(parsed.file);
    // Even an import cut short may have changed the keyboard.
    if (imported != ProfileSlots::ImportResult::Invalid)
        TellTheRunningWindow();
    switch (imported) {
    case ProfileSlots::ImportResult::Done:
        // A successful import still exits 0 when messages were collected; they go out with the
        // done note.
        if (!shown.str().empty())
            PrintError(QStringLiteral("import: done, with a note"), shown.str());
        return kExitOk;
    case ProfileSlots::ImportResult::Invalid:
        PrintError(QStringLiteral("import: '%1' could not be read").arg(parsed.file), shown.str());
        return kExitFailure;
    case ProfileSlots::ImportResult::ApplyFailed:
        PrintError(QStringLiteral("import: the keyboard did not take the whole profile and may now hold a partial "
                                  "profile; importing the file again repairs that (the working profile file was "
                                  "left as it was)"),
                   shown.str());
        return kExitFailure;
    case ProfileSlots::ImportResult::SaveFailed:
        PrintError(QStringLiteral("import: the keyboard took the profile, but the working profile file '%1' "
                                  "could not be rewritten")
                       .arg(paths.WorkingProfileFile),
                   shown.str());
        return kExitFailure;
    }
    // Reached only when imported holds a value outside the four cases above, which is treated as a
    // failure.
    return kExitFailure;
}
