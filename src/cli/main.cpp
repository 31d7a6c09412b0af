// tesselctl: the command-line companion of the configuration utility, for scripts and quick checks.
#include "cli/CtlArguments.h"
#include "cli/CtlCommands.h"
#include "cli/CtlOutput.h"

#include "storage/AppPaths.h"
#include "storage/Localisation.h"

#include <QCoreApplication>

namespace {

// Printed to stdout for help and to stderr when no command word is given.
constexpr const char* kUsage = R"(usage: tesselctl COMMAND [ARGUMENTS]

Commands:
  status [--json]     whether a keyboard is present, its firmware, profile, macro memory, modes
  profile [N]         show the active profile, or make profile N (0, 1 or 2) the active one
  export FILE         write the keyboard's key tables and macros to a profile file
  import FILE         write a profile file's three profiles and macros to the keyboard
  validate FILE       check that a file is a profile file that can be imported
  show FILE [--json]  what a profile file holds: assignments by key, macros, texts
  lighting [--json]   the active profile's lighting; lighting set NAME=VALUE... changes
                      fields, lighting defaults restores the default lighting
  colours [--json]    the active profile's per-key colours and preset; colours preset N,
                      colours paint KEY... RRGGBB and colours base RRGGBB change them
  backup FILE         write the whole keyboard and the colour presets to a keyboard document
  restore FILE        write a keyboard document's keys, macros, lighting, colours and presets
  convert IN OUT      a profile file into a keyboard document or back, without the keyboard
  keys set --file DOC KEY ASSIGNMENT   change a key in a keyboard document
  macros add|remove --file DOC NAME    change the macros of a keyboard document
                      (lighting set and colours paint take --file DOC as well)
  devices             the HID devices present: ids, interfaces, reports, usage pages
  udev-rule VVVV:PPPP a udev rule that lets the user at the seat use that keyboard
  rules [--json]      which profile follows the application in focus; rules add, remove,
                      default, on and off change them

tesselctl COMMAND --help describes a command. Exit codes: 0 done, 1 failure,
2 bad arguments, 3 no keyboard present.)";

// Pairs a command word with the function that runs it; the function receives the words after the
// command word and returns the exit code.
struct Command {
    const char* name;
    int (*run)(const QStringList&);
};

// Searched in order by exact, case-sensitive match of the first word; a new command needs its Run
// function here and a line in kUsage.
constexpr Command kCommands[] = {
    {"status", RunStatus},     {"profile", RunProfile}, {"export", RunExport},      {"import", RunImport},
    {"validate", RunValidate}, {"show", RunShow},       {"lighting", RunLighting},  {"colours", RunColours},
    {"backup", RunBackup},     {"restore", RunRestore}, {"convert", RunConvert},    {"keys", RunKeys},
    {"macros", RunMacros},     {"devices", RunDevices}, {"udev-rule", RunUdevRule}, {"rules", RunRules},
};

}  // namespace

int main(int argc, char** argv)
{
    const std::optional<QStringList> words = CommandLineWords(argc, argv);
    // When the words cannot be taken, the program exits with the usage code before any application
    // object is created.
    if (!words)
        return kExitUsage;
    // Created before SetLanguageFolder, since applicationFilePath needs a QCoreApplication to
    // exist.
    QCoreApplication application(argc, argv);
    // Key names and the program's messages come from the language files beside the executable, in the
    // language the window chose; a command never makes that choice itself.
    SetLanguageFolder(ComputeAppPaths(QCoreApplication::applicationFilePath()).ExeDir, LanguageDecision::UseOnly);
    const QStringList& arguments = *words;
    // No words at all is a usage error: the usage text goes to stderr.
    if (arguments.isEmpty()) {
        PrintError(QString::fromUtf8(kUsage));
        return kExitUsage;
    }
    const QString& verb = arguments.first();
    // help, --help and -h count only as the first word; after a command word they are passed to
    // that command.
    if (verb == u"--help" || verb == u"-h" || verb == u"help") {
        PrintOut(QString::fromUtf8(kUsage));
        return kExitOk;
    }
    for (const Command& command : kCommands) {
        if (verb == QLatin1String(command.name))
            return command.run(arguments.mid(1));
    }
    // A first word that matches no entry in kCommands ends with the usage exit code.
    PrintError(QStringLiteral("unknown command '%1' (see tesselctl --help)").arg(verb));
    return kExitUsage;
}
