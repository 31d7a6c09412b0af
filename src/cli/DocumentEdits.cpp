/*
 * Carries out the keys, macros, lighting set and colours paint verbs on a keyboard document file
 * rather than on the keyboard. Each entry point loads the whole document with LoadDocument and
 * checks every argument and name first. It then changes the loaded KeyboardContents in memory and
 * writes it back whole through Save. Every refusal returns before Save, so the file stays as it
 * was. Key and action names are looked up in a KeyWordTable, macros by their stored names, and
 * lighting changes arrive already parsed as LightingChange values.
 */
#include "cli/DocumentEdits.h"

#include "cli/CtlCommands.h"
#include "cli/CtlOutput.h"

#include "document/DocumentWords.h"
#include "model/KeyWords.h"
#include "storage/AsciiNumber.h"

#include <algorithm>

namespace {

// Printed by RunKeys when --help or -h appears anywhere among the arguments, before any other
// check is made.
constexpr const char* kKeysHelp = R"help(usage: tesselctl keys set --file DOC [--profile N] KEY ASSIGNMENT

Changes one key of profile N (0, 1 or 2; 0 when not given) in the keyboard document DOC,
without the keyboard; tesselctl restore DOC then writes it. KEY is a key's name as
tesselctl show prints it (G1..G9, "G1 (bank B)"..., or "slot N"). ASSIGNMENT is one of
  default              the key's own function
  disabled             nothing
  key NAME             another key, mouse button or wheel step, by its name
  macro NAME           a macro of the document, by its name
  media NAME           a media key, by its name
  function NAME        a keyboard function, by its name (e.g. "Windows Key Lock")
  launch TEXT          starts a program
  text TEXT            types a text
Names are those tesselctl show prints; quote names with blanks.
  --file DOC    the keyboard document to change (needed)
  --profile N   the document's profile 0, 1 or 2 (0 when not given)

Exit codes: 0 changed, 1 DOC cannot be read, is no keyboard document or cannot be
written, 2 bad arguments or a name that is not known (DOC is left as it was).)help";

// Printed by RunMacros when --help or -h appears anywhere among the arguments, before any other
// check is made.
constexpr const char* kMacrosHelp = R"help(usage: tesselctl macros add --file DOC NAME [--cycles N] KEY:EVENT:DELAY...
       tesselctl macros remove --file DOC NAME

Changes the macros of the keyboard document DOC, without the keyboard.

add      a new macro NAME (a name no macro of DOC has) with the next free id, played N
         times per press (1 when not given, at most 255), with its actions in order:
         KEY a key's name as tesselctl show prints it, EVENT down or up, DELAY the ms
         to wait after it, e.g. A:down:30 A:up:10 "Left Shift:down:0"
remove   the macro NAME; refused while a key of any profile plays it
  --file DOC    the keyboard document to change (needed)
  --cycles N    add: plays per press, 1 to 255 (1 when not given)

Exit codes: 0 changed, 1 DOC cannot be read, is no keyboard document or cannot be
written, 2 bad arguments, an unknown name or a refusal (DOC is left as it was).)help";

// Prints the message with a pointer to the command's help and returns the usage exit code, so
// callers can return its result directly.
int Usage(const QString& command, const QString& text)
{
    PrintError(QStringLiteral("%1: %2 (see tesselctl %1 --help)").arg(command, text));
    return kExitUsage;
}

// Resolves KEY in two ways. "slot N" takes N as a raw slot number that must lie in 0..kBankSize-1,
// so "slot 3" gives 3. Any other word is looked up among the table's key names.
std::optional<int> SlotOfWord(const KeyWordTable& words, const QString& word)
{
    if (word.startsWith(QStringLiteral("slot ")))
        return AsciiNumber(word.mid(5), 0, kBankSize - 1);
    return words.Slot(word);
}

// The macro with this name, when exactly one has it.
const MacroRecord* MacroNamed(const MacroList& macros, const QString& name)
{
    const std::u16string wanted = name.toStdU16String();
    const auto named = [&wanted](const MacroRecord& m) { return MacroName(m) == wanted; };
    // Counting first makes a duplicated name as unusable as a missing one: if two macros are both
    // named "Copy", the result is nullptr, so neither verb can act on the wrong one.
    if (std::count_if(macros.records.begin(), macros.records.end(), named) != 1)
        return nullptr;
    // find_if cannot come back empty here, because exactly one record matched above.
    return &*std::find_if(macros.records.begin(), macros.records.end(), named);
}

// What one key is given. type is the action kind stored in the key record, and value is its
// argument: a key code, media or function code, or macro id. text is set only for launch and text,
// whose string is kept in the document's texts rather than in the record.
struct Assignment {
    uint16_t type = kActionDefault;
    uint32_t value = 0;
    std::optional<std::u16string> text;
};

// rest holds the words after KEY. default and disabled must stand alone, and every other kind
// needs exactly one more word. So "key A B" fails the size check, and "default x" passes it but
// then matches no kind and is refused as no assignment. On failure, error holds the message.
std::optional<Assignment> ParseAssignment(const KeyWordTable& words, const MacroList& macros, const QStringList& rest,
                                          QString& error)
{
    const QString action = rest.value(0);
    const QString name = rest.value(1);
    if ((action == u"default" || action == u"disabled") && rest.size() == 1)
        return Assignment{action == u"default" ? uint16_t{kActionDefault} : uint16_t{kActionDisabled}, 0, {}};
    if (rest.size() != 2) {
        error = QStringLiteral("ASSIGNMENT is default, disabled, or one of key, macro, media, function, launch, text "
                               "with one word after it");
        return std::nullopt;
    }
    // Turns a table lookup into an Assignment, or into an error naming which kind of name was not
    // found.
    const auto named = [&](std::optional<uint32_t> value, uint16_t type,
                           const char* what) -> std::optional<Assignment> {
        if (!value) {
            error = QStringLiteral("'%1' is no %2 name this program knows").arg(name, QLatin1String(what));
            return std::nullopt;
        }
        return Assignment{type, *value, {}};
    };
    if (action == u"key") {
        const std::optional<uint16_t> code = words.Code(name);
        // Widens the 16-bit key code into the record's 32-bit value.
        return named(code ? std::optional<uint32_t>(*code) : std::nullopt, kActionSingleKey, "key");
    }
    if (action == u"media")
        return named(words.Media(name), kActionMultimedia, "media key");
    if (action == u"function")
        return named(words.Function(name), kActionFunction, "keyboard function");
    if (action == u"macro") {
        const MacroRecord* macro = MacroNamed(macros, name);
        if (!macro) {
            error = QStringLiteral("the document has no macro, or more than one, named '%1'").arg(name);
            return std::nullopt;
        }
        // The key stores the macro's id, not its name, which is also how KeyPlaying later finds
        // the keys that play it.
        return Assignment{kActionMacro, macro->id, {}};
    }
    if (action == u"launch" || action == u"text") {
        if (name.contains(QChar(0))) {
            error = QStringLiteral("a text must not hold the character U+0000");
            return std::nullopt;
        }
        // The string is kept whole in the assignment; RunKeys stores it among the document's
        // texts, and the record's value stays 0.
        return Assignment{action == u"launch" ? uint16_t{kActionLaunch} : uint16_t{kActionTextBlock}, 0,
                          name.toStdU16String()};
    }
    error = QStringLiteral("'%1' is no assignment (default, disabled, key, macro, media, function, launch, text)")
                .arg(action);
    return std::nullopt;
}

std::optional<MacroAction> ParseAction(const KeyWordTable& words, const QString& word, QString& error)
{
    // Splits at the last two colons, so a key name may itself hold colons. "Left Shift:down:0"
    // gives key "Left Shift", event "down" and delay "0". "::down:5" gives key ":". first <= 0
    // refuses an empty key part, as in ":down:5".
    const qsizetype second = word.lastIndexOf(u':');
    const qsizetype first = second > 0 ? word.lastIndexOf(u':', second - 1) : -1;
    if (first <= 0) {
        error = QStringLiteral("'%1' is not KEY:EVENT:DELAY").arg(word);
        return std::nullopt;
    }
    const QString key = word.left(first);
    const QString event = word.mid(first + 1, second - first - 1);
    const QString delayText = word.mid(second + 1);
    const std::optional<uint16_t> code = words.Code(key);
    // At most nine ASCII digits keeps the delay below 1,000,000,000, so it fits in 32 bits. Signs,
    // blanks and an empty delay fail before toUInt is reached.
    bool delayOk =
        !delayText.isEmpty() && delayText.size() <= 9 && std::all_of(delayText.begin(), delayText.end(), IsAsciiDigit);
    const uint32_t delay = delayOk ? delayText.toUInt(&delayOk) : 0;
    if (!code || (event != u"down" && event != u"up") || !delayOk) {
        error =
            QStringLiteral("'%1' is not KEY:EVENT:DELAY with a key's name, down or up, and a delay in ms").arg(word);
        return std::nullopt;
    }
    // The event is stored as 0 for down and 1 for up.
    return MacroAction{delay, *code, static_cast<uint16_t>(event == u"up" ? 1 : 0)};
}

// The first key of any profile (or the spare bank) that plays the macro, in words.
std::optional<QString> KeyPlaying(const ProfileImage& image, uint16_t id)
{
    // Scans bank by bank, slot by slot, and reports the first match in that order, naming the slot
    // with SlotName and the bank number as the profile.
    for (int bank = 0; bank < kBankCount; ++bank) {
        for (int slot = 0; slot < kBankSize; ++slot) {
            const KeyAction& record = image.keyImage.Bank(bank)[static_cast<std::size_t>(slot)];
            if (record.type == kActionMacro && record.value == id)
                return QStringLiteral("%1 of profile %2").arg(SlotName(slot)).arg(bank);
        }
    }
    return std::nullopt;
}

int Save(const QString& command, const DocumentTarget& target, const KeyboardContents& contents)
{
    // SaveDocument's success maps to kExitOk and its failure to kExitFailure.
    return SaveDocument(command, target.path, contents) ? kExitOk : kExitFailure;
}

int RefuseWithoutKeyboardParts(const QString& command, const DocumentTarget& target)
{
    // Reached when the document lacks a part the verb must change; it reports this and writes
    // nothing.
    PrintError(QStringLiteral("%1: '%2' holds no lighting, per-key colours or presets (it was made from a profile "
                              "file); it was left as it was")
                   .arg(command, target.path));
    return kExitFailure;
}

// Every key of the picture with the index shares its entry in the preset, as on the keyboard.
void PaintKey(KeyboardContents& contents, int profile, KeyIndex index, RgbColour colour, bool base)
{
    // profile indexes both per-profile arrays; both callers return early when presets or
    // keyColours is missing.
    const auto at = static_cast<std::size_t>(profile);
    ColourPresetFile& file = (*contents.presets)[at];
    // Only the profile's current preset changes; base records whether the key follows the base
    // colour from now on.
    file.presets[static_cast<std::size_t>(file.current)].keys[index] = {colour, base};
    const std::array<uint8_t, 3> rgb = RgbOfColour(colour);
    // keyColours holds three bytes per key index, so index 4 writes bytes 12, 13 and 14, in the
    // order RgbOfColour returns them.
    std::copy(rgb.begin(), rgb.end(), (*contents.keyColours)[at].begin() + 3 * index);
}

void ApplyToRecord(const LightingChange& change, KeyboardContents& contents, int profile)
{
    LightingRecord& record = (*contents.lighting)[static_cast<std::size_t>(profile)];
    // Every field except the two colours takes the low byte of the parsed value.
    const auto byte = static_cast<uint8_t>(change.value);
    switch (change.field) {
    case LightingChange::Field::Mode:
        record.mode = byte;
        break;
    case LightingChange::Field::Brightness:
        record.brightness = byte;
        break;
    case LightingChange::Field::Speed:
        record.speed = byte;
        break;
    case LightingChange::Field::Direction:
        record.direction = byte;
        break;
    case LightingChange::Field::Colour:
        // As the colour button does: a chosen colour turns multicolour off.
        record.multicolour = 0;
        record.colour = RgbOfColour(static_cast<RgbColour>(change.value));
        break;
    case LightingChange::Field::Multicolour:
        record.multicolour = byte;
        break;
    case LightingChange::Field::ReportRate:
        record.reportRate = byte;
        break;
    case LightingChange::Field::Mode17Colour:
        record.mode17Colour = byte;
        break;
    case LightingChange::Field::BaseColour: {
        const auto colour = static_cast<RgbColour>(change.value);
        // Besides the lighting record, the current preset takes the base colour. Keys flagged base
        // are repainted with it, while the others are written again with their own colour, so the
        // preset and keyColours agree.
        record.baseColour = RgbOfColour(colour);
        ColourPresetFile& file = (*contents.presets)[static_cast<std::size_t>(profile)];
        ColourPreset& preset = file.presets[static_cast<std::size_t>(file.current)];
        preset.baseColour = colour;
        // The keyboard is sent the whole preset afterwards, so it holds every key's colour from it.
        for (auto& [index, entry] : preset.keys)
            PaintKey(contents, profile, index, entry.base ? colour : entry.colour, entry.base);
        break;
    }
    }
}

}  // namespace

int SetLightingInDocument(const DocumentTarget& target, std::span<const LightingChange> changes)
{
    const QString command = QStringLiteral("lighting set");
    std::unique_ptr<KeyboardContents> contents = LoadDocument(command, target.path);
    if (!contents)
        return kExitFailure;
    if (!contents->lighting || !contents->presets || !contents->keyColours)
        return RefuseWithoutKeyboardParts(command, target);
    // Applied in the given order, so a later change to the same field overrides an earlier one;
    // lighting, presets and keyColours are all required because base touches all three.
    for (const LightingChange& change : changes)
        ApplyToRecord(change, *contents, target.profile);
    return Save(command, target, *contents);
}

int PaintKeysInDocument(const DocumentTarget& target, std::span<const KeyIndex> keys, RgbColour colour)
{
    const QString command = QStringLiteral("colours paint");
    std::unique_ptr<KeyboardContents> contents = LoadDocument(command, target.path);
    if (!contents)
        return kExitFailure;
    // Lighting is not touched here, so only presets and keyColours are required; passing false
    // makes the painted keys stop following the base colour.
    if (!contents->presets || !contents->keyColours)
        return RefuseWithoutKeyboardParts(command, target);
    for (const KeyIndex index : keys)
        PaintKey(*contents, target.profile, index, colour, false);
    return Save(command, target, *contents);
}

int RunKeys(const QStringList& arguments)
{
    const QString command = QStringLiteral("keys");
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        PrintOut(QString::fromUtf8(kKeysHelp));
        return kExitOk;
    }
    QStringList rest = arguments;
    std::optional<DocumentTarget> target;
    // Takes --file and --profile out of rest; a value returned from it ends the command with that
    // exit code, leaving rest as "set KEY ASSIGNMENT...".
    if (const auto done = TakeDocumentTarget(command, rest, target))
        return *done;
    if (rest.value(0) != u"set")
        return Usage(command, QStringLiteral("the only verb is set"));
    if (!target)
        return Usage(command, QStringLiteral("keys set changes a document: give it with --file DOC"));
    if (rest.size() < 3)
        return Usage(command, QStringLiteral("keys set takes a KEY and an ASSIGNMENT"));
    // Loaded before the names are parsed, because macro names are looked up in this document.
    std::unique_ptr<KeyboardContents> contents = LoadDocument(command, target->path);
    if (!contents)
        return kExitFailure;
    const KeyWordTable words;
    const std::optional<int> slot = SlotOfWord(words, rest[1]);
    if (!slot)
        return Usage(command, QStringLiteral("'%1' names no key").arg(rest[1]));
    QString error;
    const std::optional<Assignment> assignment = ParseAssignment(words, contents->image.macros, rest.mid(2), error);
    if (!assignment)
        return Usage(command, error);
    // The record starts as the slot's unassigned form for this profile, and only its type and
    // value are replaced.
    KeyAction record = UnassignedRecord(target->profile, *slot);
    record.type = assignment->type;
    record.value = assignment->value;
    contents->image.keyImage.Bank(target->profile)[static_cast<std::size_t>(*slot)] = record;
    // Texts are numbered across profiles with kBankSize records per profile, so profile 1 slot 2
    // is record kBankSize + 2. Clearing for every other kind keeps an old launch or text string
    // from staying with a key that no longer uses it.
    const int textRecord = target->profile * kBankSize + *slot;
    if (assignment->text)
        contents->image.texts.Set(textRecord, *assignment->text);
    else
        contents->image.texts.Clear(textRecord);
    return Save(command, *target, *contents);
}

int RunMacros(const QStringList& arguments)
{
    const QString command = QStringLiteral("macros");
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        PrintOut(QString::fromUtf8(kMacrosHelp));
        return kExitOk;
    }
    QStringList rest = arguments;
    std::optional<DocumentTarget> target;
    if (const auto done = TakeDocumentTarget(command, rest, target))
        return *done;
    const QString verb = rest.value(0);
    if (verb != u"add" && verb != u"remove")
        return Usage(command, QStringLiteral("the verbs are add and remove"));
    if (!target)
        return Usage(command, QStringLiteral("macros %1 changes a document: give it with --file DOC").arg(verb));
    int cycles = 1;
    // --cycles is taken out of rest only for add. Given with remove, it stays in rest and the size
    // check below refuses the command.
    if (const qsizetype at = rest.indexOf(QStringLiteral("--cycles")); at >= 0 && verb == u"add") {
        const std::optional<int> number = AsciiNumber(rest.value(at + 1), 1, 255);
        if (!number)
            return Usage(command, QStringLiteral("--cycles takes 1 to 255"));
        cycles = *number;
        rest.remove(at, 2);
    }
    // add needs only NAME, so a macro with no actions is accepted; remove must have NAME alone.
    if (rest.size() < 2 || (verb == u"remove" && rest.size() != 2))
        return Usage(command, QStringLiteral("macros %1 takes a NAME%2")
                                  .arg(verb, verb == u"add" ? QStringLiteral(" and its actions") : QString()));
    const QString name = rest[1];
    std::unique_ptr<KeyboardContents> contents = LoadDocument(command, target->path);
    if (!contents)
        return kExitFailure;
    MacroList& macros = contents->image.macros;
    if (verb == u"remove") {
        const MacroRecord* macro = MacroNamed(macros, name);
        if (!macro)
            return Usage(command, QStringLiteral("the document has no macro, or more than one, named '%1'").arg(name));
        if (const std::optional<QString> key = KeyPlaying(contents->image, macro->id))
            return Usage(
                command,
                QStringLiteral("'%1' is played by %2; give that key another assignment first").arg(name, *key));
        // The pointer from MacroNamed is turned back into an index so that exact record is erased.
        macros.records.erase(macros.records.begin() + (macro - macros.records.data()));
        return Save(command, *target, *contents);
    }
    const std::u16string units = name.toStdU16String();
    // Length is counted in UTF-16 units, the form in which the name is stored, so a character
    // outside the Basic Multilingual Plane counts as two.
    if (name.isEmpty() || units.size() > static_cast<std::size_t>(kMaxMacroNameLength) || name.contains(QChar(0)))
        return Usage(command, QStringLiteral("a macro name is 1 to %1 UTF-16 units").arg(kMaxMacroNameLength));
    if (std::any_of(macros.records.begin(), macros.records.end(),
                    [&units](const MacroRecord& m) { return MacroName(m) == units; }))
        return Usage(command, QStringLiteral("the document has a macro named '%1' already").arg(name));
    const int id = NewMacroId(macros);
    // NewMacroId gives 0 when no id is left, which the message reports as the document already
    // holding kMaxMacros.
    if (id == 0)
        return Usage(command, QStringLiteral("the document holds %1 macros, as many as there can be").arg(kMaxMacros));
    const QStringList actions = rest.mid(2);
    // Checked before parsing, so the loop below never writes past kMaxMacroActions entries of the
    // actions array.
    if (actions.size() > kMaxMacroActions)
        return Usage(command, QStringLiteral("a macro has at most %1 actions").arg(kMaxMacroActions));
    // Built apart from the document and appended only after every action has parsed, so a bad
    // action leaves the macros untouched.
    auto macro = std::make_unique<MacroRecord>();
    SetMacroName(*macro, units);
    macro->id = static_cast<uint16_t>(id);
    macro->cycles = static_cast<uint8_t>(cycles);
    const KeyWordTable words;
    for (const QString& word : actions) {
        QString error;
        const std::optional<MacroAction> action = ParseAction(words, word, error);
        if (!action)
            return Usage(command, error);
        // count doubles as the index of the next free action.
        macro->actions[macro->count++] = *action;
    }
    macros.records.push_back(*macro);
    return Save(command, *target, *contents);
}
