// tesselctl colours: the per-key colours of the active profile and its colour presets, shown and changed
// as the window's per-key tools do it, through the same preset files.
#include "cli/ColourKeyNames.h"
#include "cli/CtlCommands.h"
#include "cli/CtlKeyColours.h"
#include "cli/CtlKeyboard.h"
#include "cli/CtlOutput.h"
#include "cli/DocumentEdits.h"

#include "lighting/KeyColourNames.h"
#include "lighting/KeyColourWrites.h"
#include "lighting/RgbColourText.h"
#include "storage/AsciiNumber.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Printed whole by ParseArguments when --help or -h stands anywhere among the arguments.
constexpr const char* kColoursHelp = R"(usage: tesselctl colours [--json]
       tesselctl colours preset N
       tesselctl colours paint KEY... RRGGBB
       tesselctl colours paint --file DOC [--profile N] KEY... RRGGBB
       tesselctl colours base RRGGBB

Works on the per-key colours (lighting mode 20) of the keyboard's active profile and on
that profile's colour preset file, the one the window uses.

Without a verb, shows the current preset: number, name, tool, paint and base colours, and
each key's colour and whether it follows the base colour.
  --json   one JSON object: profile, preset, name, tool, paint_colour, base_colour, keys
           (objects index, colour, base, in KeyIndex order)

preset N              makes preset N (0-9) the current one and sends its colours
paint KEY... RRGGBB   paints the keys, each sent as a click in the window sends it; they
                      stop following the base colour
base RRGGBB           the base colour, as the window's base-colour button: the keys that
                      follow it are repainted and all colours sent, then the lighting
                      record takes it

KEY is a KeyIndex (0-125; a word of digits is always a KeyIndex) or a key's name as
tesselctl show prints it, G1 to G5 or Fn. Colours are RRGGBB in hex digits.

  --file DOC    paint changes the keyboard document DOC instead, without the keyboard:
                its current preset and the keyboard's colours there; tesselctl restore
                DOC writes them later
  --profile N   with --file: the document's profile 0, 1 or 2 (0 when not given)

Exit codes: 0 done, 3 no keyboard is present, 1 the keyboard's active profile is unknown,
the keyboard did not take a write or the preset file could not be written, 2 bad
arguments (nothing sent or written).)";

// Show is the default, and it is left in place when the first word is no verb.
enum class Verb { Show, Preset, Paint, Base };

// ParseArguments fills this in: preset serves only Preset, keys only Paint, and colour Paint and
// Base.
struct ColoursArguments {
    Verb verb = Verb::Show;
    bool json = false;
    int preset = 0;
    std::vector<KeyIndex> keys;
    RgbColour colour = 0;
};

// Prints one line naming the command and pointing to the help, then hands back kExitUsage so that
// callers can return it directly.
std::optional<int> UsageError(const QString& text)
{
    PrintError(QStringLiteral("colours: ") + text + QStringLiteral(" (see tesselctl colours --help)"));
    return kExitUsage;
}

// Returns nullopt after setting colour; on text that is not RRGGBB, colour is left as it was and
// the usage exit code comes back.
std::optional<int> ParseColour(const QString& text, RgbColour& colour)
{
    const std::optional<RgbColour> parsed = ParseRgbHex(text);
    if (!parsed)
        return UsageError(QStringLiteral("'%1' is not a colour RRGGBB in hex digits").arg(text));
    colour = *parsed;
    return std::nullopt;
}

// nullopt: go on. Otherwise the exit code: --help was printed, or a one-line error was.
std::optional<int> ParseArguments(const QStringList& arguments, ColoursArguments& parsed)
{
    // Checked before the verb, so "paint --help" or "base 00ff00 -h" print the help and change
    // nothing.
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        PrintOut(QString::fromUtf8(kColoursHelp));
        return kExitOk;
    }
    const QString verb = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    if (verb == u"preset") {
        parsed.verb = Verb::Preset;
        // Both a missing number and extra words are refused: "preset 3" passes, while "preset" and
        // "preset 3 4" do not.
        const std::optional<int> number = AsciiNumber(rest.value(0), 0, kPresetCount - 1);
        if (rest.size() != 1 || !number)
            return UsageError(QStringLiteral("preset takes one preset number, 0 to 9"));
        parsed.preset = *number;
        return std::nullopt;
    }
    if (verb == u"paint") {
        parsed.verb = Verb::Paint;
        // There must be at least one key and the colour; the last word is always taken as the
        // colour, and every word before it as a key.
        if (rest.size() < 2)
            return UsageError(QStringLiteral("paint takes one or more keys and a colour RRGGBB"));
        // Keys keep the order in which they were first named, and repeats are dropped: "paint 5 Fn
        // 5 ff0000" gives key 5 and then Fn.
        for (const QString& word : rest.first(rest.size() - 1)) {
            const std::optional<KeyIndex> key = ColourKeyOfWord(word);
            if (!key)
                return UsageError(
                    QStringLiteral("'%1' is no key of the keyboard (a KeyIndex or a key's name)").arg(word));
            // A key named twice is painted once.
            if (std::find(parsed.keys.begin(), parsed.keys.end(), *key) == parsed.keys.end())
                parsed.keys.push_back(*key);
        }
        // The colour is checked only after every key, so an unknown key is the error reported
        // first.
        return ParseColour(rest.last(), parsed.colour);
    }
    if (verb == u"base") {
        parsed.verb = Verb::Base;
        if (rest.size() != 1)
            return UsageError(QStringLiteral("base takes one colour RRGGBB"));
        return ParseColour(rest.first(), parsed.colour);
    }
    // With no verb, every argument must be --json; a misspelt verb such as "paiint" lands here and
    // is reported as an unknown argument.
    for (const QString& argument : arguments) {
        if (argument != u"--json")
            return UsageError(QStringLiteral("unknown argument '%1'").arg(argument));
        parsed.json = true;
    }
    return std::nullopt;
}

// The per-key colours of the preset in use, as the window would show them.
void PrintColours(const LightingModel& model, bool json)
{
    const KeyColourModel& colours = model.keyColours;
    const KeyColourSettings& settings = colours.settings;
    const int profile = model.state.currentProfile;
    const QString name = colours.presetNames[std::size_t(settings.preset)];
    // Whether a key follows the base colour is asked for the active profile.
    const auto followsBase = [&](KeyIndex index) { return colours.FollowsBase(profile, index); };
    if (json) {
        QJsonArray keys;
        // Keys are listed in the order ColourKeyIndexes gives them, one object for each key.
        for (const KeyIndex index : ColourKeyIndexes()) {
            keys.append(QJsonObject{{"index", index},
                                    {"colour", RgbHex(colours.table.Colour(profile, index))},
                                    {"base", followsBase(index)}});
        }
        const QJsonObject object{{"profile", profile},
                                 {"preset", settings.preset},
                                 {"name", name},
                                 {"tool", settings.tool},
                                 {"paint_colour", RgbHex(settings.paintColour)},
                                 {"base_colour", RgbHex(settings.baseColour)},
                                 {"keys", keys}};
        // Compact, so the whole object comes out as one line.
        PrintOut(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
        return;
    }
    // A tool value other than the two known ones is shown as "none", with its number still
    // printed.
    const QString tool = settings.tool == kPaintTool  ? QStringLiteral("paint")
                         : settings.tool == kBaseTool ? QStringLiteral("base")
                                                      : QStringLiteral("none");
    PrintOut(QStringLiteral("Profile:        %1").arg(profile));
    PrintOut(QStringLiteral("Preset:         %1 (%2)").arg(QString::number(settings.preset), name));
    PrintOut(QStringLiteral("Tool:           %1 (%2)").arg(QString::number(settings.tool), tool));
    PrintOut(QStringLiteral("Paint colour:   %1").arg(RgbHex(settings.paintColour)));
    PrintOut(QStringLiteral("Base colour:    %1").arg(RgbHex(settings.baseColour)));
    PrintOut(QStringLiteral("Keys (index, name, colour, follows the base colour):"));
    for (const KeyIndex index : ColourKeyIndexes()) {
        // Index right-aligned in three columns, name left-aligned in sixteen, then the colour,
        // with "  base" after it when the key follows the base colour.
        PrintOut(QStringLiteral("  %1  %2 %3%4")
                     .arg(index, 3)
                     .arg(ColourKeyName(index), -16)
                     .arg(RgbHex(colours.table.Colour(profile, index)),
                          followsBase(index) ? QStringLiteral("  base") : QString()));
    }
}

// Checks the keyboard before the file: first a busy keyboard, then any other keyboard failure with
// its code, then a preset file that was not saved. Every one of these gives kExitFailure.
int Outcome(const KeyColourResult& result, const QString& file)
{
    if (result.keyboard.outcome == LightingOutcome::Busy) {
        PrintError(QStringLiteral("colours: another program's series with the keyboard did not end in time"));
        return kExitFailure;
    }
    if (!result.keyboard.Ok()) {
        PrintError(
            QStringLiteral("colours: the keyboard did not take the colours (code %1)").arg(result.keyboard.code));
        return kExitFailure;
    }
    if (result.file == PresetFileOutcome::NotSaved) {
        PrintError(QStringLiteral("colours: the preset file %1 could not be written").arg(file));
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace

int RunColours(const QStringList& arguments)
{
    ColoursArguments parsed;
    // A copy that TakeDocumentTarget is given to take --file and its options from; ParseArguments
    // then sees what is left.
    QStringList rest = arguments;
    std::optional<DocumentTarget> document;
    if (const auto done = TakeDocumentTarget(QStringLiteral("colours"), rest, document))
        return *done;
    if (const auto done = ParseArguments(rest, parsed))
        return *done;
    // --file with show, preset or base is a usage error, reported before any keyboard is opened.
    if (document && parsed.verb != Verb::Paint)
        return *UsageError(QStringLiteral("--file is for colours paint"));
    // The document path returns here, so the keyboard is never opened for it.
    if (document)
        return PaintKeysInDocument(*document, parsed.keys, parsed.colour);

    CtlKeyboard keyboard;
    LightingModel model;
    // Connecting also stores the active profile in the model; any exit code other than kExitOk,
    // such as no keyboard or an unknown profile, is returned as it is.
    if (const int connected = keyboard.ConnectToActiveProfile(QStringLiteral("colours"), model.state.currentProfile);
        connected != kExitOk)
        return connected;
    // The preset files are loaded before any verb runs, so even show fails without them.
    if (!LoadKeyColours(model, QStringLiteral("colours")))
        return kExitFailure;
    // Used only to name the preset file in Outcome's error.
    const QString file = model.keyColours.files.OfProfile(model.state.currentProfile);

    switch (parsed.verb) {
    case Verb::Show:
        PrintColours(model, parsed.json);
        return kExitOk;
    case Verb::Preset:
        return Outcome(SelectPreset(model, parsed.preset), file);
    case Verb::Paint:
        // Painted as a click in the window paints: the keys take the colour and no longer follow
        // the base colour.
        return Outcome(PaintKeys(model, parsed.keys, {parsed.colour, false}), file);
    case Verb::Base:
        return Outcome(SetBaseColour(model, parsed.colour), file);
    }
    // Reached only when the verb holds a value outside the enum.
    return kExitFailure;
}
