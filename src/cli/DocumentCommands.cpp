// tesselctl backup, restore and convert: the whole keyboard as one readable document.
#include "cli/CtlArguments.h"
#include "cli/CtlCommands.h"
#include "cli/CtlDocument.h"
#include "cli/CtlKeyboard.h"
#include "cli/CtlOutput.h"
#include "cli/CtlProfileFile.h"
#include "cli/CtlWindowNotice.h"

#include "document/DocumentWords.h"
#include "document/KeyboardBackup.h"
#include "model/KeyboardSeriesLock.h"
#include "model/ProfileFile.h"
#include "model/ProfileNames.h"
#include "platform/StderrPrompts.h"
#include "storage/AppPaths.h"

#include <QCoreApplication>

#include <memory>
#include <sstream>

namespace {

// The help that ParseFileArguments prints for --help. The exit codes it lists are the ones
// RunBackup returns: 3 passes through from Connect, and 1 covers read and write failures.
constexpr const char* kBackupHelp = R"(usage: tesselctl backup FILE

Reads the whole keyboard (the three profiles' key tables, the macros, the lighting
records and the per-key colours) and the user's three colour preset files, and writes
them to FILE as one keyboard document (JSON, described in docs/keyboard-document.md).
The keyboard keeps no launch-program or text-block texts, so the document has none.
FILE is replaced only once it is complete; a FIFO, device or folder at FILE is refused
before the keyboard is read.

Exit codes: 0 written, 3 no keyboard is present, 1 the keyboard did not answer or FILE
could not be written, 2 bad arguments.)";

constexpr const char* kRestoreHelp = R"(usage: tesselctl restore FILE

Checks the whole keyboard document FILE first: the first problem is named with its line
and field, and nothing is written. Then writes, as one series, the three profiles' key
tables and the macros (as import does; the working profile file follows), the lighting
records, the per-key colours and the colour preset files, saying each step on stderr.
A document made from a profile file holds no lighting, colours or presets: those are
left as they are, and the command says so. Profile names are kept in the document only:
the keyboard stores none.

Exit codes: 0 restored, 3 no keyboard is present, 1 FILE is not a keyboard document or
a write failed (the keyboard then holds what was written up to that step; restoring
again repairs it), 2 bad arguments.)";

constexpr const char* kConvertHelp = R"(usage: tesselctl convert IN OUT

Without the keyboard: a profile file (.tsp) IN becomes the keyboard document OUT, and a
keyboard document IN becomes the profile file OUT (what IN is, is told by its content).
A profile file holds no lighting, per-key colours or presets: converting a document
that has them into one leaves them out, and the command says so. OUT is replaced only
once it is complete.

Exit codes: 0 converted, 1 IN could not be read or is neither, or OUT could not be
written, 2 bad arguments.)";

// Application paths from the executable's location, extended with the user's folders.
// UserColourBase may be empty, which restore checks before it needs the preset files.
AppPaths UserPaths()
{
    AppPaths paths = ComputeAppPaths(QCoreApplication::applicationFilePath());
    ComputeUserPaths(paths);
    return paths;
}

// The keyboard, its series held for the whole command and its tables learnt.
struct HeldKeyboard {
    CtlKeyboard keyboard;
    // Held from HoldKeyboard until the HeldKeyboard is destroyed at the end of the command.
    std::unique_ptr<KeyboardSeriesLock> series;
    // Declared before prompts, which is constructed with a reference to it, so it exists first and
    // is destroyed after prompts.
    std::ostringstream shown;
    StderrPrompts prompts{false, shown};
    std::unique_ptr<Models> models = std::make_unique<Models>();
};

// Runs Connect, then the command-wide series lock, then LearnKeyboard. `untouched` ends the busy
// message by saying what the command has not yet done. Connect's code is returned unchanged, so a
// missing keyboard gives kExitNoKeyboard.
int HoldKeyboard(const QString& command, HeldKeyboard& held, const QString& untouched)
{
    if (const int connected = held.keyboard.Connect(); connected != kExitOk)
        return connected;
    // The whole command is one series to other programs; the reads and writes inside take it again.
    held.series = std::make_unique<KeyboardSeriesLock>();
    if (!held.series->Held()) {
        PrintError(QStringLiteral("%1: another program is using the keyboard (its transfer did not end within "
                                  "%2); %3")
                       .arg(command, SeriesWaitText(), untouched));
        return kExitFailure;
    }
    return LearnKeyboard(*held.models, held.prompts, held.shown, command) ? kExitOk : kExitFailure;
}

// The phrase used in "restore: writing the …" lines. The empty string is reached only by a value
// outside the four steps.
const char* StepName(RestoreStep step)
{
    switch (step) {
    case RestoreStep::KeysAndMacros:
        return "key tables and macros";
    case RestoreStep::Lighting:
        return "lighting records";
    case RestoreStep::KeyColours:
        return "per-key colours";
    case RestoreStep::PresetFiles:
        return "colour preset files";
    }
    return "";
}

// Maps a restore outcome to an exit code and prints one line for each failure; only Done gives
// kExitOk. Only KeysFailed adds what the prompts showed, since the keyboard's own messages come
// from that step.
int RestoreOutcomeExit(RestoreOutcome outcome, const HeldKeyboard& held, const QString& workingFile)
{
    // Appended where earlier steps may already have changed the keyboard. WorkingFileFailed
    // instead says that nothing after the keys and macros was written.
    const QString after =
        QStringLiteral("; the keyboard holds what was written before it, and restoring again repairs it");
    switch (outcome) {
    case RestoreOutcome::Done:
        return kExitOk;
    case RestoreOutcome::KeysFailed:
        PrintError(QStringLiteral("restore: the keyboard did not take the key tables and macros whole (it may hold "
                                  "part of them); nothing else was written") +
                       after,
                   held.shown.str());
        break;
    case RestoreOutcome::WorkingFileFailed:
        PrintError(QStringLiteral("restore: the keyboard took the key tables and macros, but the working profile "
                                  "file '%1' could not be rewritten; nothing else was written")
                       .arg(workingFile));
        break;
    case RestoreOutcome::LightingFailed:
        PrintError(QStringLiteral("restore: the keyboard did not take a lighting record") + after);
        break;
    case RestoreOutcome::KeyColoursFailed:
        PrintError(QStringLiteral("restore: the keyboard did not take a profile's per-key colours") + after);
        break;
    case RestoreOutcome::PresetFilesFailed:
        PrintError(QStringLiteral("restore: the keyboard took everything, but a colour preset file could not be "
                                  "written") +
                   after);
        break;
    }
    return kExitFailure;
}

}  // namespace

int RunBackup(const QStringList& arguments)
{
    CtlFileArguments parsed;
    if (const auto done = ParseFileArguments(QStringLiteral("backup"), arguments, kBackupHelp, false, parsed))
        return *done;
    // The file first: a file that cannot be written never needs the keyboard.
    if (const auto problem = ExportTargetProblem(parsed.file)) {
        PrintError(
            QStringLiteral("backup: '%1' cannot be written: %2; the keyboard was not read").arg(parsed.file, *problem));
        return kExitFailure;
    }
    // The paths are computed before the keyboard is held, and the user's preset files are read
    // through KeyColourFiles::Of(paths).
    const AppPaths paths = UserPaths();
    HeldKeyboard held;
    if (const int ready = HoldKeyboard(QStringLiteral("backup"), held, QStringLiteral("nothing was read"));
        ready != kExitOk)
        return ready;
    auto contents = std::make_unique<KeyboardContents>();
    // On a failed read, SaveDocument is never reached, so FILE is left untouched.
    if (!ReadKeyboardContents(held.models->presence, KeyColourFiles::Of(paths), *contents)) {
        PrintError(
            QStringLiteral("backup: the keyboard did not answer a read; '%1' was left as it was").arg(parsed.file));
        return kExitFailure;
    }
    // SaveDocument prints its own line when it fails.
    return SaveDocument(QStringLiteral("backup"), parsed.file, *contents) ? kExitOk : kExitFailure;
}

int RunRestore(const QStringList& arguments)
{
    CtlFileArguments parsed;
    if (const auto done = ParseFileArguments(QStringLiteral("restore"), arguments, kRestoreHelp, false, parsed))
        return *done;
    // The whole document is checked before the keyboard is reached.
    std::unique_ptr<KeyboardContents> contents = LoadDocument(QStringLiteral("restore"), parsed.file);
    if (!contents)
        return kExitFailure;
    const AppPaths paths = UserPaths();
    // A document with presets needs the user's colour folder. This is checked before the keyboard
    // is reached, so nothing has been sent when it fails.
    if (contents->presets && paths.UserColourBase.isEmpty()) {
        PrintError(QStringLiteral("restore: there is no folder for the user's colour preset files; nothing was sent"));
        return kExitFailure;
    }
    HeldKeyboard held;
    if (const int ready = HoldKeyboard(QStringLiteral("restore"), held, QStringLiteral("nothing was sent"));
        ready != kExitOk)
        return ready;
    // Noted before the contents are moved into RestoreKeyboardContents, after which they cannot be
    // read for this.
    const bool keyboardParts = contents->lighting.has_value();
    NoProfileWindow window;
    // The slots write keys and macros through the held models and prompts. A NoProfileWindow
    // stands where the window would be, and the working profile file is rewritten after the key
    // tables.
    ProfileSlots profiles(*held.models, held.prompts, window, paths.WorkingProfileFile);
    RestoreProgress progress;
    // Each step that progress reports is printed as one line, for example "restore: writing the
    // lighting records".
    progress.step = [](RestoreStep step) {
        PrintError(QStringLiteral("restore: writing the %1").arg(QLatin1String(StepName(step))));
    };
    const RestoreOutcome outcome =
        RestoreKeyboardContents(profiles, KeyColourFiles::Of(paths), std::move(*contents), progress);
    // Even a restore cut short may have changed the keyboard.
    TellTheRunningWindow();
    // This note is printed only after a full success from a document without lighting.
    if (outcome == RestoreOutcome::Done && !keyboardParts)
        PrintError(QStringLiteral("restore: done; the document holds no lighting, per-key colours or presets (it "
                                  "was made from a profile file), so the keyboard keeps its own"));
    return RestoreOutcomeExit(outcome, held, paths.WorkingProfileFile);
}

int RunConvert(const QStringList& arguments)
{
    // --help or -h anywhere among the arguments prints the help; devices, by contrast, takes it
    // only alone.
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        PrintOut(QString::fromUtf8(kConvertHelp));
        return kExitOk;
    }
    // Exactly two words, neither starting with '-'. Both `convert a.tsp` and `convert a.tsp -o`
    // are usage errors.
    if (arguments.size() != 2 || arguments[0].startsWith(u'-') || arguments[1].startsWith(u'-')) {
        PrintError(QStringLiteral("convert: takes two files, IN and OUT (see tesselctl convert --help)"));
        return kExitUsage;
    }
    const QString& in = arguments[0];
    const QString& out = arguments[1];
    // The kind is told from the content, never from the file name's ending.
    const std::optional<FileKind> kind = KindOfFile(QStringLiteral("convert"), in);
    if (!kind)
        return kExitFailure;
    if (*kind == FileKind::ProfileFile) {
        // KindOfFile looked at the first two bytes only, so the whole profile file is checked
        // before it is read.
        if (const auto problem = ProfileFileProblem(in)) {
            PrintError(QStringLiteral("convert: '%1' is not a valid profile file: %2").arg(in, *problem));
            return kExitFailure;
        }
        auto contents = std::make_unique<KeyboardContents>();
        // A result other than 1 after a passing check is reported as the file having changed in
        // between.
        if (ReadProfileFile(in, contents->image) != 1) {
            PrintError(QStringLiteral("convert: '%1' changed while it was read").arg(in));
            return kExitFailure;
        }
        // A profile file holds no names, so each slot gets its default name. Lighting, colours and
        // presets stay empty.
        for (int profile = 0; profile < kProfileCount; ++profile)
            contents->profileNames[static_cast<std::size_t>(profile)] = DefaultProfileName(profile);
        return SaveDocument(QStringLiteral("convert"), out, *contents) ? kExitOk : kExitFailure;
    }
    std::unique_ptr<KeyboardContents> contents = LoadDocument(QStringLiteral("convert"), in);
    if (!contents)
        return kExitFailure;
    // Only the document's key image goes into the profile file.
    if (WriteProfileFile(out, contents->image) != 1) {
        // A general reason is used when the target check finds nothing in the way.
        const QString why = ExportTargetProblem(out).value_or(QStringLiteral("the disk refused it"));
        PrintError(QStringLiteral("convert: '%1' could not be written: %2; a file already there was left as it was")
                       .arg(out, why));
        return kExitFailure;
    }
    // The presence of lighting stands for lighting, per-key colours and presets all being left
    // out.
    if (contents->lighting)
        PrintError(QStringLiteral("convert: written; the document's lighting, per-key colours and colour presets have "
                                  "no place in a profile file and were left out"));
    return kExitOk;
}
