/*
 * Turns a KeyboardContents into the keyboard document's JSON tree and hands that tree to
 * LayOutDocument for its text. Writer walks the contents in a fixed order: the profiles, then the
 * macros, then what else the profile file holds. Because the tree is an ordered_json, every object
 * keeps the order its members were added in. Texts goes along on the walk and keeps the first text
 * that is not valid UTF-16; WriteKeyboardDocument checks it only after the whole tree is built,
 * and then returns no document at all. A value is written as a word only when that word reads back
 * to the same value, and bytes that no field names are kept as hex.
 */
#include "document/DocumentWriter.h"

#include "document/DocumentLayout.h"
#include "document/DocumentWords.h"
#include "lighting/RgbColourText.h"
#include "model/KeyName.h"
#include "model/KeyWords.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace {

using Json = nlohmann::ordered_json;

// A text the document can hold, or the reason it cannot.
class Texts {
public:
    // The text is converted even when it is invalid, so the walk can go on. Only the first problem
    // is kept, so the place reported is the earliest one met in document order.
    std::string Of(QStringView text, const QString& where)
    {
        if (!text.isValidUtf16() && m_problem.isEmpty())
            m_problem = where + QStringLiteral(" is not valid Unicode text");
        return text.toString().toStdString();
    }
    const QString& Problem() const { return m_problem; }

private:
    // This stays empty until a text fails; WriteKeyboardDocument treats any non-empty value as a
    // refusal.
    QString m_problem;
};

// Each byte becomes two lower-case hex digits, in memory order: the bytes 0x0A 0xFF give "0aff".
std::string Hex(const uint8_t* bytes, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size)).toHex().toStdString();
}

bool AllZero(const uint8_t* bytes, std::size_t size)
{
    return std::all_of(bytes, bytes + size, [](uint8_t b) { return b == 0; });
}

std::string Colour(RgbColour colour)
{
    return RgbHex(colour).toStdString();
}

// A name where it names only this value, else the number.
template <typename Value>
Json NameOrNumber(const QString& name, const std::optional<Value>& named, uint32_t value)
{
    // The name is written only when looking it up gives back this very value, so reading the
    // document back gives the same number. For example, a value 300 whose name looks up to 300 is
    // written as the name. A name that looks up to nothing, or to another value, leaves 300
    // written as a number.
    if (named && static_cast<uint32_t>(*named) == value)
        return name.toStdString();
    return value;
}

class Writer {
public:
    // The Writer holds references only, with m_image bound to contents.image, so `contents` and
    // `words` must outlive it.
    Writer(const KeyboardContents& contents, const KeyWordTable& words)
        : m_contents(contents), m_image(contents.image), m_words(words)
    {
    }

    Json Document()
    {
        // Members go in in this order and ordered_json keeps it, so "format" and "version" come
        // first in the text.
        Json document;
        document["format"] = kDocumentFormat;
        document["version"] = kDocumentVersion;
        Json profiles = Json::array();
        for (int profile = 0; profile < kProfileCount; ++profile)
            profiles.push_back(Profile(profile));
        document["profiles"] = std::move(profiles);
        Json macros = Json::array();
        // Macros keep the image's record order, duplicates included. Key actions refer to a macro
        // by name only where MacroNameOfValue finds one that is unambiguous.
        for (const MacroRecord& macro : m_image.macros.records)
            macros.push_back(Macro(macro));
        document["macros"] = std::move(macros);
        // An empty object means neither a changed descriptor block nor any assigned spare-bank
        // key, and then the member is left out entirely.
        if (Json file = ProfileFileRest(); !file.empty())
            document["profile_file"] = std::move(file);
        return document;
    }

    // Read this only after Document(); before that, no text has been checked.
    const QString& Problem() const { return m_texts.Problem(); }

private:
    Json Profile(int profile)
    {
        const auto at = static_cast<std::size_t>(profile);
        Json object;
        object["name"] = m_texts.Of(m_contents.profileNames[at], QStringLiteral("the name of profile %1").arg(profile));
        object["keys"] = Keys(profile);
        // The lighting, key colour and preset parts are written only when the contents carry them,
        // so a document without them simply lacks those members.
        if (m_contents.lighting)
            object["lighting"] = Lighting((*m_contents.lighting)[at]);
        if (m_contents.keyColours)
            object["key_colours"] = KeyColours((*m_contents.keyColours)[at]);
        if (m_contents.presets)
            object["colour_presets"] = Presets((*m_contents.presets)[at]);
        return object;
    }

    Json Keys(int bank)
    {
        Json keys = Json::object();
        // Each slot is compared byte for byte with the record it would hold unassigned, and
        // identical ones are skipped. A profile therefore lists only the keys that differ from
        // that record.
        for (int slot = 0; slot < kBankSize; ++slot) {
            const KeyAction& record = m_image.keyImage.Bank(bank)[static_cast<std::size_t>(slot)];
            const KeyAction unassigned = UnassignedRecord(bank, slot);
            if (std::memcmp(&record, &unassigned, sizeof(KeyAction)) == 0)
                continue;
            const QString name = SlotName(slot);
            // The slot's name is used only when the word table maps that name back to this slot.
            // Otherwise the member is "slot N", for example "slot 7", so a name that reads back as
            // another slot is never written for this one.
            const std::string word = m_words.Slot(name) == slot ? name.toStdString() : "slot " + std::to_string(slot);
            keys[word] = Key(bank, slot, record, unassigned);
        }
        return keys;
    }

    Json Key(int bank, int slot, const KeyAction& record, const KeyAction& unassigned)
    {
        Json key;
        // The first entry of kActionWords with this type gives the action word. A type with no
        // entry is written as kOtherAction, and the default branch below then records its raw type
        // and value.
        const auto word = std::find_if(kActionWords.begin(), kActionWords.end(),
                                       [&record](const ActionWord& w) { return w.type == record.type; });
        key["action"] = word == kActionWords.end() ? kOtherAction : word->word;
        switch (record.type) {
        case kActionDefault:
        case kActionDisabled:
            break;
        case kActionSingleKey:
            key["key"] = NameOrNumber(KeyName(record.value), m_words.Code(KeyName(record.value)), record.value);
            break;
        case kActionLaunch:
        case kActionTextBlock: {
            // Texts are pooled across all banks by this flat index, bank times kBankSize plus
            // slot. A record with no text in the pool is written with an empty text.
            const int at = bank * kBankSize + slot;
            key["text"] = m_texts.Of(m_image.texts.Text(at).value_or(u""),
                                     QStringLiteral("the text of %1 in profile %2").arg(SlotName(slot)).arg(bank));
            break;
        }
        case kActionMacro:
            // The macro is named only when exactly one record has this id and its name is unique.
            // Otherwise the number goes under "macro_id", so the reference stays exact.
            if (const std::optional<QString> name = MacroNameOfValue(record.value))
                key["macro"] = name->toStdString();
            else
                key["macro_id"] = record.value;
            break;
        case kActionMultimedia:
            key["media"] = NameOrNumber(MediaName(record.value), m_words.Media(MediaName(record.value)), record.value);
            break;
        case kActionFunction:
            key["function"] =
                NameOrNumber(FunctionName(record.value), m_words.Function(FunctionName(record.value)), record.value);
            break;
        // This type's value has no word, so it stays a plain number.
        case kActionType5:
            key["value"] = record.value;
            break;
        default:
            key["type"] = record.type;
            key["value"] = record.value;
            break;
        }
        // The pool offset of a launch-program or text-block record is where its text lands in a file,
        // worked out again on every save; every other value is in the entry.
        if (record.parameter != unassigned.parameter)
            key["parameter"] = record.parameter;
        // Zero marks and zero reserved bytes are left out, so any non-zero one shows in the
        // document.
        if (record.switchMark != 0)
            key["mark"] = record.switchMark;
        if (record.reserved != 0)
            key["reserved"] = record.reserved;
        return key;
    }

    // The name of the one macro a macro key's value plays, when the name says which one it is.
    std::optional<QString> MacroNameOfValue(uint32_t value) const
    {
        // Values above 0xFFFF get no name and fall back to "macro_id".
        if (value > 0xFFFF)
            return std::nullopt;
        const auto& records = m_image.macros.records;
        const auto macro =
            std::find_if(records.begin(), records.end(), [value](const MacroRecord& r) { return r.id == value; });
        // The id must belong to exactly one record: if two records both have id 3, neither name is
        // used.
        if (macro == records.end() ||
            std::count_if(records.begin(), records.end(), [value](const MacroRecord& r) { return r.id == value; }) != 1)
            return std::nullopt;
        const std::u16string_view name = MacroName(*macro);
        const auto sameName = [name](const MacroRecord& r) { return MacroName(r) == name; };
        // A name shared with any other macro, even one with a different id, would not pick out
        // this one, so that case also falls back to the number.
        if (std::count_if(records.begin(), records.end(), sameName) != 1)
            return std::nullopt;
        return QString::fromStdU16String(std::u16string(name));
    }

    Json Macro(const MacroRecord& macro)
    {
        const QString where = QStringLiteral("the name of macro %1").arg(macro.id);
        Json object;
        object["name"] = m_texts.Of(QStringView(MacroName(macro)), where);
        object["id"] = macro.id;
        object["cycles"] = macro.cycles;
        Json actions = Json::array();
        // Only the first ValidActionCount actions become rows; whatever the record holds beyond
        // them is kept through MacroRest.
        const int count = ValidActionCount(macro);
        for (int i = 0; i < count; ++i) {
            const MacroAction& action = macro.actions[static_cast<std::size_t>(i)];
            Json row;
            row["key"] = NameOrNumber(KeyName(action.key), m_words.Code(KeyName(action.key)), action.key);
            // A release flag of 0 is "down" and 1 is "up"; any other value is written as its
            // number.
            row["event"] = action.release == 0 ? Json("down") : action.release == 1 ? Json("up") : Json(action.release);
            row["delay_ms"] = action.delay;
            actions.push_back(std::move(row));
        }
        object["actions"] = std::move(actions);
        if (const std::string rest = MacroRest(macro, count); !rest.empty())
            object["other_bytes"] = rest;
        return object;
    }

    // The record's bytes outside its named parts, up to the last one that is not zero.
    static std::string MacroRest(const MacroRecord& macro, int count)
    {
        // This works on a copy. Each part already written as a field is zeroed, so whatever is
        // left non-zero is exactly what no field carried.
        MacroRecord rest = macro;
        std::fill_n(rest.name.begin(), MacroNameLength(macro), u'\0');
        rest.cycles = 0;
        rest.id = 0;
        // The count is cleared only when it matches the rows written. A stored count that differs
        // from them stays in the bytes, and so in the document.
        if (rest.count == count)
            rest.count = 0;
        std::fill_n(rest.actions.begin(), count, MacroAction{});
        const auto* bytes = reinterpret_cast<const uint8_t*>(&rest);
        std::size_t size = sizeof(MacroRecord);
        // Trailing zeros are trimmed, so only the prefix up to the last non-zero byte is kept. An
        // all-zero leftover gives an empty string, and then "other_bytes" is left out.
        while (size > 0 && bytes[size - 1] == 0)
            --size;
        return size == 0 ? std::string() : Hex(bytes, size);
    }

    static Json Lighting(const LightingRecord& record)
    {
        Json object;
        object["mode"] = record.mode;
        object["brightness"] = record.brightness;
        object["speed"] = record.speed;
        // Directions 255 and 0 have words, and any other byte is written as its number.
        // Multicolour does the same below with values other than 1 and 0.
        object["direction"] = record.direction == 255 ? Json("first")
                              : record.direction == 0 ? Json("second")
                                                      : Json(record.direction);
        object["colour"] = Colour(ColourOfRgb(record.colour[0], record.colour[1], record.colour[2]));
        object["multicolour"] = record.multicolour == 1   ? Json("on")
                                : record.multicolour == 0 ? Json("off")
                                                          : Json(record.multicolour);
        object["rate"] = record.reportRate;
        // An index within kMode17Words becomes its word; any index past the end stays a number.
        object["mode17"] = record.mode17Colour < kMode17Words.size() ? Json(kMode17Words[record.mode17Colour])
                                                                     : Json(record.mode17Colour);
        object["base"] = Colour(ColourOfRgb(record.baseColour[0], record.baseColour[1], record.baseColour[2]));
        const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
        // The bytes at kUnnamedLightingOffsets, taken in that table's order, form "other_bytes".
        // They are written only when at least one of them is non-zero.
        std::array<uint8_t, kUnnamedLightingOffsets.size()> rest{};
        for (std::size_t i = 0; i < rest.size(); ++i)
            rest[i] = bytes[kUnnamedLightingOffsets[i]];
        if (!AllZero(rest.data(), rest.size()))
            object["other_bytes"] = Hex(rest.data(), rest.size());
        return object;
    }

    static Json KeyColours(const KeyColourBytes& table)
    {
        Json object = Json::object();
        KeyColourBytes rest = table;
        for (const auto& [word, index] : ColourKeysInOrder()) {
            // Each key takes three bytes starting at three times its index: index 4 reads bytes 12
            // to 14. Those bytes are then zeroed in the copy, so only bytes belonging to no named
            // key reach "other_bytes".
            const auto at = 3 * static_cast<std::size_t>(index);
            object[word.toStdString()] = Colour(ColourOfRgb(table[at], table[at + 1], table[at + 2]));
            std::fill_n(rest.begin() + static_cast<std::ptrdiff_t>(at), 3, uint8_t{0});
        }
        if (!AllZero(rest.data(), rest.size()))
            object["other_bytes"] = Hex(rest.data(), rest.size());
        return object;
    }

    Json Presets(const ColourPresetFile& file)
    {
        Json presets = Json::array();
        // Presets keep their file order. The array position is each preset's number, and the same
        // number names the place of a bad preset name.
        for (std::size_t number = 0; number < file.presets.size(); ++number) {
            const ColourPreset& preset = file.presets[number];
            Json object;
            object["name"] = m_texts.Of(preset.name, QStringLiteral("the name of colour preset %1").arg(number));
            object["tool"] = preset.tool;
            object["paint"] = Colour(preset.paintColour);
            object["base"] = Colour(preset.baseColour);
            Json keys = Json::object();
            for (const auto& [word, index] : ColourKeysInOrder()) {
                // Only keys the preset holds get a member, in keyboard order; keys it lacks are
                // left out rather than given a default.
                if (const auto entry = preset.keys.find(index); entry != preset.keys.end())
                    keys[word.toStdString()] = PresetKeyText(entry->second.colour, entry->second.base).toStdString();
            }
            object["keys"] = std::move(keys);
            presets.push_back(std::move(object));
        }
        Json object;
        // `current` is written as stored, without being checked against the number of presets.
        object["current"] = file.current;
        object["presets"] = std::move(presets);
        return object;
    }

    // By KeyIndex, so keys stand in the keyboard's order whatever their names.
    static std::vector<std::pair<QString, KeyIndex>> ColourKeysInOrder()
    {
        std::vector<std::pair<QString, KeyIndex>> keys;
        for (const auto& [word, index] : ColourKeysByWord())
            keys.emplace_back(word, index);
        // Sorting by KeyIndex makes the member order follow the keyboard, whatever order
        // ColourKeysByWord gives, and ordered_json keeps that order in the text.
        std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        return keys;
    }

    // What a profile file holds beyond the profiles: a descriptor block other than a new file's, and the
    // spare fourth bank, which the keyboard never sees.
    Json ProfileFileRest()
    {
        Json file = Json::object();
        // The block is written, as zero-padded eight-digit hex words, only when it differs from a
        // new file's block. A document made from a fresh file therefore carries no descriptor.
        if (m_image.keyImage.descriptorBlock != kNewDescriptorBlock) {
            Json words = Json::array();
            for (const uint32_t word : m_image.keyImage.descriptorBlock)
                words.push_back(QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0')).toStdString());
            file["descriptor_block"] = std::move(words);
        }
        // Bank kProfileCount is the one after the last profile. Keys skips unassigned slots, so an
        // untouched spare bank adds nothing.
        if (Json spare = Keys(kProfileCount); !spare.empty())
            file["spare_bank"] = std::move(spare);
        return file;
    }

    // These are references into the caller's data; the contents are not copied.
    const KeyboardContents& m_contents;
    const ProfileImage& m_image;
    const KeyWordTable& m_words;
    Texts m_texts;
};

}  // namespace

std::optional<std::string> WriteKeyboardDocument(const KeyboardContents& contents, QString& problem,
                                                 const KeyWordTable& words)
{
    // The whole tree is built before the check, since a bad text may turn up anywhere in it. On
    // refusal, `problem` names the first bad text and nothing is laid out; on success, `problem`
    // is left untouched.
    Writer writer(contents, words);
    const Json document = writer.Document();
    if (!writer.Problem().isEmpty()) {
        problem = writer.Problem();
        return std::nullopt;
    }
    return LayOutDocument(document);
}
