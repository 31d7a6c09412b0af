// tesselctl lighting: the active profile's lighting record, shown and changed as the window's lighting
// panel does it, without a screen.
#include "cli/CtlCommands.h"
#include "cli/CtlKeyColours.h"
#include "cli/CtlKeyboard.h"
#include "cli/CtlOutput.h"
#include "cli/DocumentEdits.h"
#include "cli/LightingChanges.h"

#include "lighting/KeyColourWrites.h"
#include "lighting/RgbColourText.h"
#include "storage/Localisation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

// The help text is printed for --help or -h before any other argument is looked at. It states the
// pair syntax, the 0 to 5 speed scale and the exit codes that the functions below must keep.
constexpr const char* kLightingHelp = R"(usage: tesselctl lighting [--json]
       tesselctl lighting set NAME=VALUE...
       tesselctl lighting set --file DOC [--profile N] NAME=VALUE...
       tesselctl lighting defaults

Works on the lighting record of the keyboard's active profile.

Without a verb, shows it: mode, brightness, speed, direction, multicolour, colour, base
colour, report rate, mode-17 colour and the modes the keyboard offers. The speed is
counted as the window's slider counts it: 0 slowest, 5 fastest.
  --json   one JSON object: profile, mode, mode_name, brightness, speed, direction,
           multicolour, colour, base_colour, report_rate, mode17_colour, modes

set changes fields in the order given, each as the window's control for it does and
each written at once as a series of its own:
  mode=ID                   a mode the keyboard offers (see modes); one the program has no
                            behaviour for (such as 19) is written nothing, as in the window
  brightness=0..5           nothing is written when the keyboard already has the value
  speed=0..5                0 slowest, 5 fastest: the window's speed slider from its
                            left end to its right; nothing is written when the keyboard
                            already has it
  direction=first|second    first writes 255, second 0
  colour=RRGGBB             the effect colour, in hex digits; turns multicolour off
  multicolour=on|off        nothing is written when the keyboard already has it
  rate=0..3                 the USB report rate's button
  mode17=red|yellow|green|blue
  base=RRGGBB               the base colour of the per-key mode, as the window's base-colour
                            button: the keys of the current preset that follow the base
                            colour take it on the keyboard and in the preset file
Every pair is checked before anything is written; when the keyboard does not take a
write, the pairs after it are not sent.

  --file DOC    set changes the keyboard document DOC instead, without the keyboard;
                tesselctl restore DOC writes it later. Whether the keyboard offers a
                mode is not known then: restore writes it as it is.
  --profile N   with --file: the document's profile 0, 1 or 2 (0 when not given)

defaults writes the default lighting record (mode 1 when offered, brightness 4, speed 3,
white, multicolour on, report rate 0) and, when the keyboard offers mode 20, copies the
template over the profile's preset file and sends its current preset's colours, as the
window's Default button does.

Exit codes: 0 done, 3 no keyboard is present, 1 the keyboard's active profile is
unknown, it did not answer or did not take a write, 2 bad arguments (nothing written).)";

// Show is chosen whenever the first argument is neither set nor defaults. Bare `lighting` and
// `lighting --json` land here, and so does an unknown first word, which ParseArguments then
// refuses.
enum class Verb { Show, Set, Defaults };

// Joins the offered mode ids with single blanks, in the order Ids() returns them, for the text
// form of show.
QString ModeList(const ModeTable& modes)
{
    QStringList texts;
    for (const int id : modes.Ids())
        texts << QString::number(id);
    return texts.join(u' ');
}

// Prints the record that ReadLighting put in model.state, plus the offered modes, as one compact
// JSON line or as labelled lines. In both forms speed goes through SpeedPositionOfValue, so it
// counts 0 slowest to 5 fastest rather than giving the device value.
void PrintLighting(const LightingModel& model, bool json)
{
    const LightingState& state = model.state;
    if (json) {
        QJsonArray modes;
        for (const int id : model.modes.Ids())
            modes.append(id);
        const QJsonObject object{{"profile", state.currentProfile},
                                 {"mode", state.mode},
                                 {"mode_name", LoadModeName(state.mode)},
                                 {"brightness", state.brightness},
                                 {"speed", SpeedPositionOfValue(state.speed)},
                                 {"direction", state.direction},
                                 {"multicolour", state.multicolour},
                                 {"colour", RgbHex(state.colour)},
                                 {"base_colour", RgbHex(state.baseColour)},
                                 {"report_rate", state.reportRate},
                                 {"mode17_colour", state.mode17Colour},
                                 {"modes", modes}};
        PrintOut(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
        return;
    }
    // The mode-17 colour is an index 0 to 3 into these names. QStringList::value gives an empty
    // string for any other index, so an unexpected value prints a blank.
    static const QStringList kMode17Names = {QStringLiteral("red"), QStringLiteral("yellow"), QStringLiteral("green"),
                                             QStringLiteral("blue")};
    PrintOut(QStringLiteral("Profile:         %1").arg(state.currentProfile));
    PrintOut(QStringLiteral("Mode:            %1 (%2)").arg(QString::number(state.mode), LoadModeName(state.mode)));
    PrintOut(QStringLiteral("Brightness:      %1").arg(state.brightness));
    PrintOut(QStringLiteral("Speed:           %1 (0 slowest, 5 fastest)").arg(SpeedPositionOfValue(state.speed)));
    // Only the two LightingDirection values get a word. Any other stored value prints "?", with
    // the raw number shown beside it.
    const QString direction = state.direction == static_cast<int>(LightingDirection::First) ? QStringLiteral("first")
                              : state.direction == static_cast<int>(LightingDirection::Second)
                                  ? QStringLiteral("second")
                                  : QStringLiteral("?");
    PrintOut(QStringLiteral("Direction:       %1 (%2)").arg(direction, QString::number(state.direction)));
    PrintOut(
        QStringLiteral("Multicolour:     %1").arg(state.multicolour ? QStringLiteral("on") : QStringLiteral("off")));
    PrintOut(QStringLiteral("Colour:          %1").arg(RgbHex(state.colour)));
    PrintOut(QStringLiteral("Base colour:     %1").arg(RgbHex(state.baseColour)));
    PrintOut(QStringLiteral("Report rate:     %1").arg(state.reportRate));
    PrintOut(QStringLiteral("Mode-17 colour:  %1").arg(kMode17Names.value(state.mode17Colour)));
    PrintOut(QStringLiteral("Modes:           %1").arg(ModeList(model.modes)));
}

// One line on stderr for a read or write that did not go through.
void ReportFailure(const QString& what, const LightingResult& result)
{
    // Busy means another program's series with the keyboard did not end in time, so it gets its
    // own wording. Every other failed outcome prints its numeric code.
    if (result.outcome == LightingOutcome::Busy)
        PrintError(
            QStringLiteral("lighting: %1: another program's series with the keyboard did not end in time").arg(what));
    else
        PrintError(QStringLiteral("lighting: %1 (code %2)").arg(what, QString::number(result.code)));
}

// nullopt: go on. Otherwise the exit code: --help was printed, or a one-line error was.
std::optional<int> ParseArguments(const QStringList& arguments, Verb& verb, bool& json,
                                  std::vector<LightingChange>& changes)
{
    const QString seeHelp = QStringLiteral(" (see tesselctl lighting --help)");
    // A help flag anywhere in the arguments wins, even after a verb, and exits 0 without touching
    // the keyboard.
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        PrintOut(QString::fromUtf8(kLightingHelp));
        return kExitOk;
    }
    const QString first = arguments.value(0);
    // For example, ["set", "mode=3"] gives Set, ["--json"] gives Show with json on, and ["foo"]
    // gives Show and is then refused as an unknown argument.
    verb = first == u"set" ? Verb::Set : first == u"defaults" ? Verb::Defaults : Verb::Show;
    if (verb == Verb::Show) {
        // For show, every argument must be --json. Repeating it is accepted and has no further
        // effect.
        for (const QString& argument : arguments) {
            if (argument != u"--json") {
                PrintError(QStringLiteral("lighting: unknown argument '%1'").arg(argument) + seeHelp);
                return kExitUsage;
            }
            json = true;
        }
        return std::nullopt;
    }
    if (verb == Verb::Defaults) {
        if (arguments.size() > 1) {
            PrintError(QStringLiteral("lighting defaults: takes no arguments") + seeHelp);
            return kExitUsage;
        }
        return std::nullopt;
    }
    if (arguments.size() < 2) {
        PrintError(QStringLiteral("lighting set: no NAME=VALUE given") + seeHelp);
        return kExitUsage;
    }
    // Every pair is parsed before the function returns, so one bad pair anywhere exits 2 with
    // nothing written. Only the name and value are checked here. Whether the keyboard offers a
    // mode is checked after its mode table has been read.
    for (const QString& pair : arguments.mid(1)) {
        QString error;
        const std::optional<LightingChange> change = ParseLightingChange(pair, error);
        if (!change) {
            PrintError(QStringLiteral("lighting set: ") + error + seeHelp);
            return kExitUsage;
        }
        changes.push_back(*change);
    }
    return std::nullopt;
}

// A preset file that could not be written, or had no template to restore, fails the command as the
// keyboard's refusal does.
bool ReportFileFailure(const QString& what, const LightingModel& model, PresetFileOutcome file)
{
    // Returns true once it has printed a file failure, which the caller turns into exit 1. Any
    // other file outcome returns false and counts as success.
    const QString path = model.keyColours.files.OfProfile(model.state.currentProfile);
    if (file == PresetFileOutcome::NotSaved)
        PrintError(QStringLiteral("lighting: %1: the preset file %2 could not be written").arg(what, path));
    else if (file == PresetFileOutcome::TemplateMissing)
        PrintError(QStringLiteral("lighting: %1: there is no template; the preset file %2 was kept").arg(what, path));
    else
        return false;
    return true;
}

int ApplyChanges(const std::vector<LightingChange>& changes, LightingModel& model)
{
    // This first pass checks every pair against the offered modes before any write. A mode the
    // keyboard does not offer anywhere in the list refuses the whole set with exit 2 and leaves
    // the keyboard unchanged.
    for (const LightingChange& change : changes) {
        QString error;
        if (!OfferedByKeyboard(change, model.modes, error)) {
            PrintError(QStringLiteral("lighting set: ") + error + QStringLiteral("; nothing was written"));
            return kExitUsage;
        }
    }
    const bool basePair = std::any_of(changes.begin(), changes.end(), [](const LightingChange& change) {
        return change.field == LightingChange::Field::BaseColour;
    });
    // Key colours are loaded only when a base pair is present, because only that change needs the
    // current preset in the model. If loading fails, the command exits 1 before any pair is sent.
    if (basePair && !LoadKeyColours(model, QStringLiteral("lighting")))
        return kExitFailure;
    // Pairs are applied in the order given, each as its own write. The first one the keyboard
    // refuses, or whose preset file fails, stops the loop, so earlier pairs stay applied and later
    // ones are never sent.
    for (const LightingChange& change : changes) {
        const KeyColourResult result = ApplyLightingChange(change, model);
        const QString what = QStringLiteral("'%1'; the pairs after it were not sent").arg(change.pair);
        if (!result.keyboard.Ok()) {
            ReportFailure(QStringLiteral("the keyboard did not take ") + what, result.keyboard);
            return kExitFailure;
        }
        if (ReportFileFailure(what, model, result.file))
            return kExitFailure;
    }
    return kExitOk;
}

int RestoreDefaults(LightingModel& model)
{
    // When the per-key mode is offered, the key colours must be in the model before restoring, so
    // the template can be copied and the preset's colours sent. Without that mode, the restore
    // runs without loading them.
    if (model.modes.Offers(kPerKeyMode) && !LoadKeyColours(model, QStringLiteral("lighting")))
        return kExitFailure;
    const KeyColourResult restored = RestoreLightingAndPresetDefaults(model);
    if (!restored.keyboard.Ok()) {
        ReportFailure(QStringLiteral("the keyboard did not take the default lighting"), restored.keyboard);
        return kExitFailure;
    }
    // The keyboard's answer is checked before the file outcome. A preset file failure still exits
    // 1 even though the keyboard took the default lighting.
    return ReportFileFailure(QStringLiteral("defaults"), model, restored.file) ? kExitFailure : kExitOk;
}

}  // namespace

int RunLighting(const QStringList& arguments)
{
    Verb verb = Verb::Show;
    bool json = false;
    std::vector<LightingChange> changes;
    QStringList rest = arguments;
    std::optional<DocumentTarget> document;
    // TakeDocumentTarget removes --file and --profile from rest and fills document, so
    // ParseArguments only ever sees the verb and its pairs.
    if (const auto done = TakeDocumentTarget(QStringLiteral("lighting"), rest, document))
        return *done;
    if (const auto done = ParseArguments(rest, verb, json, changes))
        return *done;
    // Show and defaults need a live keyboard, so --file is only accepted together with set.
    if (document && verb != Verb::Set) {
        PrintError(QStringLiteral("lighting: --file is for lighting set (see tesselctl lighting --help)"));
        return kExitUsage;
    }
    // The document path never connects to the keyboard, so OfferedByKeyboard is not applied and
    // any mode is written as given.
    if (document)
        return SetLightingInDocument(*document, changes);

    CtlKeyboard keyboard;
    LightingModel model;
    // ConnectToActiveProfile fills model.state.currentProfile. Its own exit code, 3 for no
    // keyboard or 1 for an unknown profile, is passed straight through.
    if (const int connected = keyboard.ConnectToActiveProfile(QStringLiteral("lighting"), model.state.currentProfile);
        connected != kExitOk)
        return connected;
    // The record is read for every verb, set included. ApplyChanges needs the current values and
    // the mode table before its first write, both to check modes and to skip writes the keyboard
    // already matches.
    if (const LightingResult read = ReadLighting(model); !read.Ok()) {
        ReportFailure(QStringLiteral("the keyboard's lighting could not be read"), read);
        return kExitFailure;
    }

    switch (verb) {
    case Verb::Show:
        PrintLighting(model, json);
        return kExitOk;
    case Verb::Set:
        return ApplyChanges(changes, model);
    case Verb::Defaults:
        return RestoreDefaults(model);
    }
    // This line is reached only if verb holds a value outside the three enumerators, and such a
    // value is treated as a failure.
    return kExitFailure;
}
