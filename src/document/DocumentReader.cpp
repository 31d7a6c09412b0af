/*
 * Turns the parsed JSON tree of a keyboard document into a KeyboardContents, stopping at the first
 * problem. Reader walks the tree from the root down. At carries each value together with the path
 * that names it, and Fields hands out an object's members, then refuses any that were not taken. A
 * failed check throws a Refusal holding the line, path and reason; ReadKeyboardDocument catches it
 * and returns the DocumentError, and the partly filled contents are dropped. Macro names are
 * collected in a first pass, so a key can name a macro listed after the profiles. The image is
 * first filled with unassigned records, so a key a document leaves out keeps its default.
 */
#include "document/DocumentReader.h"

#include "document/DocumentWords.h"
#include "document/JsonLines.h"
#include "lighting/RgbColourText.h"
#include "model/KeyWords.h"
#include "model/ProfileFileFormat.h"
#include "storage/AsciiNumber.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <limits>
#include <set>

namespace {

// Thrown by Refuse and caught only in ReadKeyboardDocument. It leaves the read from any depth, so
// no check needs to pass a status back up.
struct Refusal {
    DocumentError error;
};

// A place in the document: the value and the path that leads to it.
struct At {
    // Refers into the tree that ReadKeyboardDocument holds for the whole read; an At is only valid
    // while that tree lives.
    const JsonValue& value;
    // Empty at the root, which is why Describe leaves out the field for problems found at the top.
    QString path;

    // A name of letters, digits and underscores joins with a dot, and any other name joins in
    // quoted brackets. From "profiles[0].keys", "F1" gives profiles[0].keys.F1 and "Left Shift"
    // gives profiles[0].keys["Left Shift"]. At the root a plain name stands alone, as "format",
    // with no leading dot.
    At Member(const std::string& name, const JsonValue& member) const
    {
        const QString text = QString::fromStdString(name);
        const bool plain = !text.isEmpty() && std::all_of(text.begin(), text.end(),
                                                          [](QChar c) { return c.isLetterOrNumber() || c == u'_'; });
        const QString step = plain ? u'.' + text : QStringLiteral("[\"%1\"]").arg(text);
        return {member, path.isEmpty() && plain ? text : path + step};
    }
    // Index in brackets: item 0 of "profiles" gives "profiles[0]".
    At Item(std::size_t index, const JsonValue& item) const { return {item, path + QStringLiteral("[%1]").arg(index)}; }
};

// Uses the line of the offending value itself, so the message points to where that value starts
// and not to its parent.
[[noreturn]] void Refuse(const At& at, const QString& reason)
{
    throw Refusal{{at.value.line, at.path, reason}};
}

const JsonItems& Array(const At& at)
{
    const auto* items = std::get_if<JsonItems>(&at.value.value);
    if (!items)
        Refuse(at, QStringLiteral("must be a list [...]"));
    return *items;
}

const std::string& String(const At& at)
{
    const auto* text = std::get_if<std::string>(&at.value.value);
    if (!text)
        Refuse(at, QStringLiteral("must be a text in quotes"));
    return *text;
}

QString Text(const At& at)
{
    return QString::fromStdString(String(at));
}

bool IsString(const At& at)
{
    return std::holds_alternative<std::string>(at.value.value);
}

// Only a value held as uint64_t passes, so any other kind of number and any non-number get the
// same message as a number above `highest`.
uint64_t Unsigned(const At& at, uint64_t highest)
{
    const auto* number = std::get_if<uint64_t>(&at.value.value);
    if (!number || *number > highest)
        Refuse(at, QStringLiteral("must be a whole number from 0 to %1").arg(highest));
    return *number;
}

// The bound is the target type's own maximum, so the cast never narrows: for uint8_t, 255 passes
// and 256 is refused.
template <typename T>
T UnsignedOf(const At& at)
{
    return static_cast<T>(Unsigned(at, std::numeric_limits<T>::max()));
}

// Takes both number kinds: a uint64_t above INT_MAX and an int64_t below INT_MIN are refused.
int Integer(const At& at)
{
    constexpr int64_t lowest = std::numeric_limits<int>::min();
    constexpr int64_t highest = std::numeric_limits<int>::max();
    if (const auto* number = std::get_if<uint64_t>(&at.value.value); number && *number <= uint64_t{highest})
        return static_cast<int>(*number);
    if (const auto* number = std::get_if<int64_t>(&at.value.value); number && *number >= lowest)
        return static_cast<int>(*number);
    Refuse(at, QStringLiteral("must be a whole number from %1 to %2").arg(lowest).arg(highest));
}

// The text comes separately from `at`, so Preset can pass a key's text with " base" cut off while
// the message still points at the whole value.
RgbColour Colour(const At& at, const QString& text)
{
    const std::optional<RgbColour> colour = ParseRgbHex(text);
    if (!colour)
        Refuse(at, QStringLiteral("must be a colour RRGGBB in hex digits, not \"%1\"").arg(text));
    return *colour;
}

// Needs an even count of hex digits and at most 2 * `most` of them; with most 29, up to 58 digits
// pass and "abc" is refused as odd. An empty text passes as zero bytes. Lighting and KeyColours
// then require the exact count, while Macro accepts fewer.
QByteArray HexBytes(const At& at, std::size_t most)
{
    const QString text = Text(at);
    const bool hex = text.size() % 2 == 0 && std::all_of(text.begin(), text.end(), IsAsciiHexDigit);
    if (!hex || static_cast<std::size_t>(text.size()) > 2 * most)
        Refuse(at, QStringLiteral("must be at most %1 bytes in hex digits").arg(most));
    return QByteArray::fromHex(text.toLatin1());
}

// A word out of a list, or a number in its place.
template <std::size_t N>
uint8_t WordOrByte(const At& at, const std::array<std::string_view, N>& words, const std::array<uint8_t, N>& values)
{
    // A number is kept as it is, so a byte that no word names still reads back: for direction,
    // "first" gives 255, "second" gives 0 and 7 gives 7.
    if (!IsString(at))
        return UnsignedOf<uint8_t>(at);
    const std::string& text = String(at);
    for (std::size_t i = 0; i < N; ++i) {
        if (text == words[i])
            return values[i];
    }
    // The message lists the allowed words in the order the caller passed them.
    QStringList allowed;
    for (const std::string_view word : words)
        allowed << QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size()));
    Refuse(at, QStringLiteral("must be %1 or a number from 0 to 255").arg(allowed.join(QStringLiteral(", "))));
}

// The members of one object, each taken at most once; what is left over is refused as unknown.
class Fields {
public:
    // Refuses anything other than an object at once, so every later call can rely on the members
    // being there.
    explicit Fields(const At& at) : m_at(at)
    {
        const auto* members = std::get_if<JsonMembers>(&at.value.value);
        if (!members)
            Refuse(at, QStringLiteral("must be an object {...}"));
        m_members = members;
    }

    const At& Self() const { return m_at; }
    const JsonMembers& Members() const { return *m_members; }

    // Returns the first member with this name and records the name as taken, so that RefuseOthers
    // leaves it alone.
    std::optional<At> Optional(const std::string& name)
    {
        for (const auto& [key, value] : *m_members) {
            if (key == name) {
                m_taken.insert(name);
                return m_at.Member(name, value);
            }
        }
        return std::nullopt;
    }

    // Refuses at the object itself, because a member that is missing has no line or path of its
    // own.
    At Required(const std::string& name)
    {
        std::optional<At> member = Optional(name);
        if (!member)
            Refuse(m_at, QStringLiteral("lacks the field \"%1\"").arg(QString::fromStdString(name)));
        return *member;
    }

    // Must come after every Optional and Required on this object: a member looked up later would
    // already have been refused. It refuses the first untaken member in document order.
    void RefuseOthers() const
    {
        for (const auto& [key, value] : *m_members) {
            if (!m_taken.contains(key))
                Refuse(m_at.Member(key, value), QStringLiteral("is no field this document has"));
        }
    }

private:
    At m_at;
    const JsonMembers* m_members = nullptr;
    std::set<std::string> m_taken;
};

// The macros' names and ids, read ahead of the keys that play them. A name two macros share names none.
std::map<std::string, std::optional<uint16_t>> MacroIdsByName(const JsonValue& root)
{
    // A lenient pass. A malformed macro, a name without a usable id, or an id above 0xFFFF is
    // skipped here, and the strict Macros pass later refuses it with its proper path.
    std::map<std::string, std::optional<uint16_t>> ids;
    const auto* members = std::get_if<JsonMembers>(&root.value);
    if (!members)
        return ids;
    const auto macros =
        std::find_if(members->begin(), members->end(), [](const JsonMember& m) { return m.name == "macros"; });
    const auto* items = macros == members->end() ? nullptr : std::get_if<JsonItems>(&macros->value.value);
    for (const JsonValue& item : items ? *items : JsonItems{}) {
        const auto* fields = std::get_if<JsonMembers>(&item.value);
        if (!fields)
            continue;
        const std::string* name = nullptr;
        std::optional<uint16_t> id;
        for (const auto& [key, value] : *fields) {
            if (key == "name")
                name = std::get_if<std::string>(&value.value);
            if (const auto* number = std::get_if<uint64_t>(&value.value); key == "id" && number && *number <= 0xFFFF)
                id = static_cast<uint16_t>(*number);
        }
        if (!name || !id)
            continue;
        // The second macro with a name clears that name's id, and any further one finds it cleared
        // already. Two macros named "Copy" with ids 3 and 5 leave "Copy" with no id, so MacroValue
        // asks for macro_id.
        const auto [entry, added] = ids.emplace(*name, id);
        if (!added)
            entry->second.reset();
    }
    return ids;
}

// Fills the given contents and their image in place; both the contents and the word table must
// outlive it.
class Reader {
public:
    Reader(KeyboardContents& contents, const KeyWordTable& words)
        : m_contents(contents), m_image(contents.image), m_words(words)
    {
    }

    // The ids are collected first because keys are read before the macros. Format is checked
    // before version, so a file of another kind is refused as such and not for a wrong version.
    void Read(const JsonValue& root)
    {
        m_macroIds = MacroIdsByName(root);
        NewProfileImage(m_image);
        // Covers every bank, the spare one too; UnassignedRecord gives the spare bank a zero
        // parameter.
        for (int bank = 0; bank < kBankCount; ++bank) {
            for (int slot = 0; slot < kBankSize; ++slot)
                m_image.keyImage.Bank(bank)[static_cast<std::size_t>(slot)] = UnassignedRecord(bank, slot);
        }
        Fields document(At{root, QString()});
        const At format = document.Required("format");
        if (String(format) != kDocumentFormat)
            Refuse(format, QStringLiteral("must be \"%1\": this is no keyboard document")
                               .arg(QString::fromLatin1(kDocumentFormat.data(), kDocumentFormat.size())));
        const At version = document.Required("version");
        // The version has to be that exact unsigned number; the text "1" is refused.
        if (!std::holds_alternative<uint64_t>(version.value.value) ||
            std::get<uint64_t>(version.value.value) != uint64_t{kDocumentVersion})
            Refuse(version, QStringLiteral("must be %1, the version this program reads").arg(kDocumentVersion));
        // Required fields are read before the optional one. RefuseOthers comes last, so any extra
        // top-level field fails only once the rest has passed.
        Profiles(document.Required("profiles"));
        Macros(document.Required("macros"));
        if (const std::optional<At> file = document.Optional("profile_file"))
            ProfileFileRest(*file);
        document.RefuseOthers();
    }

private:
    // Exactly kProfileCount entries, and each entry's index becomes its bank number.
    void Profiles(const At& at)
    {
        const JsonItems& items = Array(at);
        if (items.size() != kProfileCount)
            Refuse(at, QStringLiteral("must list exactly %1 profiles").arg(kProfileCount));
        for (std::size_t profile = 0; profile < items.size(); ++profile)
            Profile(at.Item(profile, items[profile]), static_cast<int>(profile));
    }

    // The optional sections are looked up before RefuseOthers, so unknown fields are reported
    // before the sections are compared across profiles.
    void Profile(const At& at, int profile)
    {
        const auto index = static_cast<std::size_t>(profile);
        Fields fields(at);
        m_contents.profileNames[index] = Text(fields.Required("name"));
        Keys(fields.Required("keys"), profile);
        const std::optional<At> lighting = fields.Optional("lighting");
        const std::optional<At> colours = fields.Optional("key_colours");
        const std::optional<At> presets = fields.Optional("colour_presets");
        fields.RefuseOthers();
        // For a later profile, the optionals in m_contents hold what profile 0 set, since every
        // later profile has to match them.
        SameSections(at, profile, "lighting", lighting.has_value(), m_contents.lighting.has_value());
        SameSections(at, profile, "key_colours", colours.has_value(), m_contents.keyColours.has_value());
        SameSections(at, profile, "colour_presets", presets.has_value(), m_contents.presets.has_value());
        if (lighting) {
            if (!m_contents.lighting)
                m_contents.lighting.emplace();
            (*m_contents.lighting)[index] = Lighting(*lighting);
        }
        if (colours) {
            if (!m_contents.keyColours)
                m_contents.keyColours.emplace();
            (*m_contents.keyColours)[index] = KeyColours(*colours);
        }
        if (presets) {
            if (!m_contents.presets)
                m_contents.presets.emplace();
            (*m_contents.presets)[index] = Presets(*presets);
        }
    }

    // A backup holds every part for all three profiles; a document made from a profile file none of the
    // keyboard's parts. Half of them would leave a restore to guess.
    static void SameSections(const At& at, int profile, const char* name, bool here, bool before)
    {
        // Profile 0 is never refused here; whatever it has or lacks sets the rule for the others.
        if (profile > 0 && here != before) {
            Refuse(at, QStringLiteral("has %1 \"%2\" where profile 0 %3: every profile has it or none does")
                           .arg(here ? QStringLiteral("a") : QStringLiteral("no"), QLatin1String(name),
                                before ? QStringLiteral("has one") : QStringLiteral("has none")));
        }
    }

    // Every member is either read as a key or refused, so no RefuseOthers call is needed. A key
    // the object leaves out keeps the unassigned record written in Read.
    void Keys(const At& at, int bank)
    {
        Fields keys(at);
        std::set<int> given;
        for (const auto& [name, value] : keys.Members()) {
            const At key = at.Member(name, value);
            const std::optional<int> slot = SlotOfWord(QString::fromStdString(name));
            if (!slot)
                Refuse(key, QStringLiteral("names no key (a key's name as tesselctl show prints it, or \"slot N\")"));
            // Catches one slot given twice, as "slot 5" and under the name of the key in slot 5.
            if (!given.insert(*slot).second)
                Refuse(key, QStringLiteral("is a key given already under another name"));
            Key(key, bank, *slot);
        }
    }

    // "slot " is case-sensitive, and AsciiNumber limits the number to the bank: "slot 12" gives 12
    // when the bank has more than 12 slots. Any other word goes to the language's key names.
    std::optional<int> SlotOfWord(const QString& word) const
    {
        if (word.startsWith(QStringLiteral("slot ")))
            return AsciiNumber(word.mid(5), 0, kBankSize - 1);
        return m_words.Slot(word);
    }

    // Starts from the unassigned record, so the G-key parameter stays unless "parameter" overrides
    // it.
    void Key(const At& at, int bank, int slot)
    {
        Fields fields(at);
        const At actionAt = fields.Required("action");
        const std::string& action = String(actionAt);
        KeyAction record = UnassignedRecord(bank, slot);
        const auto word = std::find_if(kActionWords.begin(), kActionWords.end(),
                                       [&action](const ActionWord& w) { return w.word == action; });
        if (word != kActionWords.end()) {
            record.type = word->type;
        } else if (action == kOtherAction) {
            // An "other" type goes through the same switch, so a number equal to a named type
            // needs that type's field, such as "macro".
            record.type = UnsignedOf<uint16_t>(fields.Required("type"));
        } else {
            Refuse(actionAt, QStringLiteral("is no action (default, disabled, key, launch, macro, type5, text, media, "
                                            "function or other)"));
        }
        // Index into the image's text table across all banks: bank 1, slot 3 is kBankSize + 3.
        const int textRecord = bank * kBankSize + slot;
        switch (record.type) {
        case kActionDefault:
        case kActionDisabled:
            break;
        case kActionSingleKey:
            record.value =
                NamedValue(fields.Required("key"), [this](const QString& n) { return OptionalValue(m_words.Code(n)); });
            break;
        // Launch and text keys keep their string in the text table, and record.value stays 0.
        case kActionLaunch:
        case kActionTextBlock:
            m_image.texts.Set(textRecord, KeyText(fields.Required("text")));
            break;
        case kActionMacro:
            record.value = MacroValue(fields);
            break;
        case kActionMultimedia:
            record.value = NamedValue(fields.Required("media"), [this](const QString& n) { return m_words.Media(n); });
            break;
        case kActionFunction:
            record.value =
                NamedValue(fields.Required("function"), [this](const QString& n) { return m_words.Function(n); });
            break;
        // type5 and any unnamed type take a raw "value".
        default:
            record.value = UnsignedOf<uint32_t>(fields.Required("value"));
            break;
        }
        // These raw fields are optional and overwrite what the record already holds.
        if (const std::optional<At> parameter = fields.Optional("parameter"))
            record.parameter = UnsignedOf<uint16_t>(*parameter);
        if (const std::optional<At> mark = fields.Optional("mark"))
            record.switchMark = UnsignedOf<uint32_t>(*mark);
        if (const std::optional<At> reserved = fields.Optional("reserved"))
            record.reserved = UnsignedOf<uint32_t>(*reserved);
        fields.RefuseOthers();
        // The record is stored only after every field of the key has passed.
        m_image.keyImage.Bank(bank)[static_cast<std::size_t>(slot)] = record;
    }

    // Widens a key code so that it fits the uint32_t lookup NamedValue expects.
    static std::optional<uint32_t> OptionalValue(std::optional<uint16_t> code)
    {
        return code ? std::optional<uint32_t>(*code) : std::nullopt;
    }

    // A name the language file gives, or the number itself.
    template <typename Lookup>
    static uint32_t NamedValue(const At& at, Lookup lookup, uint32_t highest = std::numeric_limits<uint32_t>::max())
    {
        if (!IsString(at))
            return static_cast<uint32_t>(Unsigned(at, highest));
        const std::optional<uint32_t> value = lookup(Text(at));
        if (!value)
            Refuse(at, QStringLiteral("\"%1\" is no name this program knows for exactly one value; give the number "
                                      "instead")
                           .arg(Text(at)));
        return *value;
    }

    // U+0000 is refused, and everything else passes to UTF-16 unchanged.
    static std::u16string KeyText(const At& at)
    {
        const QString text = Text(at);
        if (text.contains(QChar(0)))
            Refuse(at, QStringLiteral("must not hold the character U+0000"));
        return text.toStdU16String();
    }

    // Exactly one of "macro" and "macro_id" must be present. An id is taken as given, without
    // looking for a macro that has it, while a name resolves through the first pass to its macro's
    // id.
    uint32_t MacroValue(Fields& fields) const
    {
        const std::optional<At> name = fields.Optional("macro");
        const std::optional<At> id = fields.Optional("macro_id");
        if (name.has_value() == id.has_value())
            Refuse(fields.Self(),
                   QStringLiteral("must name the macro it plays by \"macro\" (its name) or \"macro_id\", "
                                  "one of the two"));
        if (id)
            return UnsignedOf<uint32_t>(*id);
        const auto found = m_macroIds.find(String(*name));
        if (found == m_macroIds.end())
            Refuse(*name, QStringLiteral("no macro of the document is named \"%1\"").arg(Text(*name)));
        if (!found->second)
            Refuse(*name, QStringLiteral("more than one macro is named \"%1\"; use \"macro_id\"").arg(Text(*name)));
        return *found->second;
    }

    // Builds the record byte by byte. The named fields are written first; "other_bytes" must then
    // hold exactly kUnnamedLightingOffsets.size() bytes, and byte i goes to offset
    // kUnnamedLightingOffsets[i], so the first one goes to offset 8.
    static LightingRecord Lighting(const At& at)
    {
        Fields fields(at);
        LightingRecord record{};
        record.mode = UnsignedOf<uint8_t>(fields.Required("mode"));
        record.brightness = UnsignedOf<uint8_t>(fields.Required("brightness"));
        record.speed = UnsignedOf<uint8_t>(fields.Required("speed"));
        record.direction = WordOrByte<2>(fields.Required("direction"), {"first", "second"}, {255, 0});
        const At colour = fields.Required("colour");
        record.colour = RgbOfColour(Colour(colour, Text(colour)));
        record.multicolour = WordOrByte<2>(fields.Required("multicolour"), {"on", "off"}, {1, 0});
        record.reportRate = UnsignedOf<uint8_t>(fields.Required("rate"));
        record.mode17Colour = WordOrByte<4>(fields.Required("mode17"), kMode17Words, {0, 1, 2, 3});
        const At base = fields.Required("base");
        record.baseColour = RgbOfColour(Colour(base, Text(base)));
        if (const std::optional<At> rest = fields.Optional("other_bytes")) {
            const QByteArray bytes = HexBytes(*rest, kUnnamedLightingOffsets.size());
            if (static_cast<std::size_t>(bytes.size()) != kUnnamedLightingOffsets.size())
                Refuse(*rest, QStringLiteral("must be %1 bytes in hex digits").arg(kUnnamedLightingOffsets.size()));
            auto* raw = reinterpret_cast<uint8_t*>(&record);
            for (std::size_t i = 0; i < kUnnamedLightingOffsets.size(); ++i)
                raw[kUnnamedLightingOffsets[i]] = static_cast<uint8_t>(bytes[static_cast<qsizetype>(i)]);
        }
        fields.RefuseOthers();
        return record;
    }

    // "other_bytes" fills the whole table first, and then each named colour key overwrites its
    // three bytes at 3 * index: index 4 writes bytes 12 to 14. Named keys therefore win, and every
    // colour key is required.
    KeyColourBytes KeyColours(const At& at) const
    {
        Fields fields(at);
        KeyColourBytes table{};
        if (const std::optional<At> rest = fields.Optional("other_bytes")) {
            const QByteArray bytes = HexBytes(*rest, table.size());
            if (static_cast<std::size_t>(bytes.size()) != table.size())
                Refuse(*rest, QStringLiteral("must be %1 bytes in hex digits").arg(table.size()));
            std::memcpy(table.data(), bytes.constData(), table.size());
        }
        for (const auto& [word, index] : m_colourKeys) {
            const At key = fields.Required(word.toStdString());
            const std::array<uint8_t, 3> rgb = RgbOfColour(Colour(key, Text(key)));
            std::copy(rgb.begin(), rgb.end(), table.begin() + 3 * index);
        }
        fields.RefuseOthers();
        return table;
    }

    // "current" must be from 0 to kPresetCount - 1, and the list must hold exactly kPresetCount
    // presets, stored by position.
    ColourPresetFile Presets(const At& at) const
    {
        Fields fields(at);
        ColourPresetFile file;
        file.current = static_cast<int>(Unsigned(fields.Required("current"), kPresetCount - 1));
        const At list = fields.Required("presets");
        const JsonItems& items = Array(list);
        if (items.size() != kPresetCount)
            Refuse(list, QStringLiteral("must list exactly %1 presets").arg(kPresetCount));
        for (std::size_t number = 0; number < items.size(); ++number)
            file.presets[number] = Preset(list.Item(number, items[number]));
        fields.RefuseOthers();
        return file;
    }

    // Name rules: "  Warm" and "'Warm'" are refused, while a single quote mark alone passes
    // because it is shorter than two. A key's text "ff0000 base" gives colour ff0000 with base
    // set.
    ColourPreset Preset(const At& at) const
    {
        Fields fields(at);
        ColourPreset preset;
        const At name = fields.Required("name");
        preset.name = Text(name);
        const bool quoted = preset.name.size() >= 2 && (preset.name.front() == u'"' || preset.name.front() == u'\'') &&
                            preset.name.back() == preset.name.front();
        if (preset.name.contains(u'\n') || preset.name.contains(u'\r') || preset.name != preset.name.trimmed() ||
            quoted)
            Refuse(name, QStringLiteral("cannot be kept in a preset file as it is: no line breaks, no blanks at "
                                        "either end and no quotes around it"));
        preset.tool = Integer(fields.Required("tool"));
        const At paint = fields.Required("paint");
        preset.paintColour = Colour(paint, Text(paint));
        const At base = fields.Required("base");
        preset.baseColour = Colour(base, Text(base));
        const At keysAt = fields.Required("keys");
        Fields keys(keysAt);
        for (const auto& [word, index] : m_colourKeys) {
            const At key = keys.Required(word.toStdString());
            const QString text = Text(key);
            const bool base = text.endsWith(QStringLiteral(" base"));
            preset.keys[index] = {Colour(key, base ? text.chopped(5) : text), base};
        }
        keys.RefuseOthers();
        fields.RefuseOthers();
        return preset;
    }

    // At most kMaxMacros, appended in document order after the records already there.
    void Macros(const At& at)
    {
        const JsonItems& items = Array(at);
        if (items.size() > kMaxMacros)
            Refuse(at, QStringLiteral("lists more than %1 macros").arg(kMaxMacros));
        m_image.macros.records.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            m_image.macros.records.push_back(Macro(at.Item(i, items[i])));
    }

    // "other_bytes" is copied to the start of the record and may be shorter than it, leaving the
    // rest zero. The named fields then overwrite name, id, cycles and actions. The name is cut to
    // at most kMaxMacroNameLength UTF-16 units and ends with a terminator.
    MacroRecord Macro(const At& at) const
    {
        Fields fields(at);
        MacroRecord macro{};
        if (const std::optional<At> rest = fields.Optional("other_bytes")) {
            const QByteArray bytes = HexBytes(*rest, sizeof(MacroRecord));
            std::memcpy(&macro, bytes.constData(), static_cast<std::size_t>(bytes.size()));
        }
        const At nameAt = fields.Required("name");
        const std::u16string name = KeyText(nameAt);
        if (name.size() > static_cast<std::size_t>(kMaxMacroNameLength))
            Refuse(nameAt, QStringLiteral("is longer than %1 UTF-16 units").arg(kMaxMacroNameLength));
        std::copy(name.begin(), name.end(), macro.name.begin());
        macro.name[name.size()] = u'\0';
        macro.id = UnsignedOf<uint16_t>(fields.Required("id"));
        macro.cycles = UnsignedOf<uint8_t>(fields.Required("cycles"));
        const At actionsAt = fields.Required("actions");
        const JsonItems& actions = Array(actionsAt);
        if (actions.size() > static_cast<std::size_t>(kMaxMacroActions))
            Refuse(actionsAt, QStringLiteral("lists more than %1 actions").arg(kMaxMacroActions));
        // Actions fill the record from index 0. A count left at zero then becomes the list's size,
        // such as 3 for three actions.
        for (std::size_t i = 0; i < actions.size(); ++i)
            macro.actions[i] = Action(actionsAt.Item(i, actions[i]));
        // A count beyond the actions the record holds is kept with the other bytes; any other is theirs.
        if (macro.count == 0)
            macro.count = static_cast<uint16_t>(actions.size());
        else if (macro.count <= kMaxMacroActions)
            Refuse(actionsAt, QStringLiteral("\"other_bytes\" gives the record a count of actions; only the list "
                                             "may give one"));
        fields.RefuseOthers();
        return macro;
    }

    // The key is a name or a number up to 0xFFFF. The event is "down" (0), "up" (1) or a raw 0 to
    // 65535, and delay_ms is any uint32_t.
    MacroAction Action(const At& at) const
    {
        Fields fields(at);
        MacroAction action{};
        action.key = static_cast<KeyCode>(NamedValue(
            fields.Required("key"), [this](const QString& n) { return OptionalValue(m_words.Code(n)); }, 0xFFFF));
        const At event = fields.Required("event");
        if (IsString(event)) {
            const std::string& word = String(event);
            if (word != "down" && word != "up")
                Refuse(event, QStringLiteral("must be down, up or a number from 0 to 65535"));
            action.release = word == "up" ? 1 : 0;
        } else {
            action.release = UnsignedOf<uint16_t>(event);
        }
        action.delay = UnsignedOf<uint32_t>(fields.Required("delay_ms"));
        fields.RefuseOthers();
        return action;
    }

    // Both parts are optional. The spare bank is read as bank kProfileCount under the same key
    // rules as the profiles.
    void ProfileFileRest(const At& at)
    {
        Fields fields(at);
        if (const std::optional<At> block = fields.Optional("descriptor_block")) {
            const JsonItems& words = Array(*block);
            if (words.size() != m_image.keyImage.descriptorBlock.size())
                Refuse(*block, QStringLiteral("must list %1 words").arg(m_image.keyImage.descriptorBlock.size()));
            for (std::size_t i = 0; i < words.size(); ++i) {
                const At word = block->Item(i, words[i]);
                const QString text = Text(word);
                if (text.size() != 8 || !std::all_of(text.begin(), text.end(), IsAsciiHexDigit))
                    Refuse(word, QStringLiteral("must be 8 hex digits"));
                // Eight hex digits always fit in 32 bits, so this conversion cannot fail after the
                // check above.
                m_image.keyImage.descriptorBlock[i] = text.toUInt(nullptr, 16);
            }
        }
        if (const std::optional<At> spare = fields.Optional("spare_bank"))
            Keys(*spare, kProfileCount);
        fields.RefuseOthers();
    }

    KeyboardContents& m_contents;
    ProfileImage& m_image;
    const KeyWordTable& m_words;
    // Built once for each Reader and shared by the key colours and every preset.
    const std::map<QString, KeyIndex> m_colourKeys = ColourKeysByWord();
    // Filled at the start of Read, before any key can refer to a macro by name.
    std::map<std::string, std::optional<uint16_t>> m_macroIds;
};

}  // namespace

// A problem with no field, such as a JSON syntax error or a check at the root, gives "line N:
// reason".
QString DocumentError::Describe() const
{
    return field.isEmpty() ? QStringLiteral("line %1: %2").arg(line).arg(reason)
                           : QStringLiteral("line %1, %2: %3").arg(line).arg(field, reason);
}

// A syntax error from ReadJsonLines has a line but no path; it is returned before any contents are
// made.
DocumentRead ReadKeyboardDocument(std::string_view text, const KeyWordTable& words)
{
    std::variant<JsonValue, JsonReadError> json = ReadJsonLines(text);
    if (const auto* error = std::get_if<JsonReadError>(&json))
        return DocumentError{error->line, QString(), QString::fromStdString(error->reason)};
    auto contents = std::make_unique<KeyboardContents>();
    try {
        // The Reader is temporary and holds references into `contents` and `json`, both of which
        // live until the call returns.
        Reader(*contents, words).Read(std::get<JsonValue>(json));
    } catch (const Refusal& refusal) {
        return refusal.error;
    }
    return contents;
}
