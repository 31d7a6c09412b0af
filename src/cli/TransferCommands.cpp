// tesselctl export and import: profile files to and from the keyboard, without the window.
#include "cli/CtlArguments.h"
#include "cli/CtlCommands.h"
#include "cli/CtlImportPrompts.h"
#include "cli/CtlKeyboard.h"
#include "cli/CtlOutput.h"
#include "cli/CtlProfileFile.h"

#include "model/KeyboardSync.h"
#include "model/ProfileFile.h"
#include "model/ProfileSlots.h"
#include "platform/StderrPrompts.h"
#include "storage/AppPaths.h"

#include <QCoreApplication>

#include <memory>

namespace {

constexpr const char* kExportHelp = R"(usage: tesselctl export FILE

Reads the keyboard's three key tables and its macros and writes them to FILE as a
profile file (.tsp). Launch-program and text-block texts are not kept by the keyboard,
so the file has none. FILE is replaced only once it is complete: when anything fails,
a file already there is left as it was.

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

// The default key table and the macro memory, as the window learns them when the keyboard arrives.
bool LearnKeyboard(Models& models, Prompts& prompts, const QString& command)
{
    if (ReadKeyboardOnArrival(models.presence, prompts))
        return true;
    PrintError(QStringLiteral("%1: the keyboard did not answer the reads of its default key table and "
                              "configuration; nothing was changed")
                   .arg(command));
    return false;
}

}  // namespace

int RunExport(const QStringList& arguments)
{
    CtlFileArguments parsed;
    if (const auto done = ParseFileArguments(QStringLiteral("export"), arguments, kExportHelp, false, parsed))
        return *done;
    CtlKeyboard keyboard;
    if (const int connected = keyboard.Connect(); connected != kExitOk)
        return connected;
    StderrPrompts prompts;
    auto models = std::make_unique<Models>();
    if (!LearnKeyboard(*models, prompts, QStringLiteral("export")))
        return kExitFailure;
    if (ReadBackToFile(models->presence, parsed.file) != 1) {
        PrintError(QStringLiteral("export: reading the keyboard or writing '%1' failed; the file was left as it was")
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
    ProfileCheck check = ProfileCheck::Valid;
    if (const int result = CheckProfileFile(parsed.file, &check); result != kProfileFileValid) {
        PrintError(QStringLiteral("import: '%1' cannot be imported: %2").arg(parsed.file, DescribeFileProblem(result, check)));
        return kExitFailure;
    }
    CtlKeyboard keyboard;
    if (const int connected = keyboard.Connect(); connected != kExitOk)
        return connected;
    CtlImportPrompts prompts;
    auto models = std::make_unique<Models>();
    if (!LearnKeyboard(*models, prompts, QStringLiteral("import")))
        return kExitFailure;

    AppPaths paths = ComputeAppPaths(QCoreApplication::applicationFilePath());
    ComputeUserPaths(paths);
    NoProfileWindow window;
    ProfileSlots profiles(*models, prompts, window, paths.WorkingProfileFile);
    switch (profiles.ImportFile(parsed.file)) {
    case ProfileSlots::ImportResult::Done:
        return kExitOk;
    case ProfileSlots::ImportResult::Invalid:
        PrintError(QStringLiteral("import: '%1' could not be read").arg(parsed.file));
        return kExitFailure;
    case ProfileSlots::ImportResult::ApplyFailed:
        PrintError(QStringLiteral("import: the keyboard did not take the whole profile and may now hold a partial "
                                  "profile; importing the file again repairs that (the working profile file was "
                                  "left as it was)"));
        return kExitFailure;
    case ProfileSlots::ImportResult::SaveFailed:
        PrintError(QStringLiteral("import: the keyboard took the profile, but the working profile file '%1' "
                                  "could not be rewritten")
                       .arg(paths.WorkingProfileFile));
        return kExitFailure;
    }
    return kExitFailure;
}
