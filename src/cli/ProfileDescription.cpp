/*
 * Turns a ProfileImage into text lines for a person and into JSON for scripts, covering key
 * assignments per profile and the macros. Describe maps one key's stored action to an Assignment,
 * which holds a script word, a readable target and extra JSON details. Assignments keeps only keys
 * whose action is not the default. Both the text and JSON profile functions build on Assignments,
 * so they list the same keys with the same wording. The macro functions walk the macro records
 * directly and use only the first ValidActionCount actions of each.
 */
#include "cli/ProfileDescription.h"

#include "model/KeyName.h"
#include "model/KeyWords.h"

#include <QJsonObject>

namespace {

struct Assignment {
    int slot;
    QString key;
    QString action;  // a word for scripts: disabled, key, launch, macro, type5, text, media, function, unknown
    QString target;  // what the key does, in words
    // Extra fields for the JSON form that depend on the action, such as the key code, text or
    // macro id. They are merged into the key's JSON object.
    QJsonObject details;
};

QString Quoted(QStringView text)
{
    return u'"' + text.toString() + u'"';
}

// Does a linear search and returns the first record with a matching id. It returns nullptr when
// there is none, and Describe then prints "(no such macro)" instead of a name.
const MacroRecord* MacroOfId(const MacroList& macros, uint32_t id)
{
    for (const MacroRecord& record : macros.records) {
        if (record.id == id)
            return &record;
    }
    return nullptr;
}

Assignment Describe(const ProfileImage& image, int bank, int slot)
{
    // The bank picks the profile and the slot the key. Texts are indexed by record = bank *
    // kBankSize + slot, so slot 3 of bank 1 reads text record kBankSize + 3.
    const KeyAction& action = image.keyImage.Bank(bank)[static_cast<std::size_t>(slot)];
    const int record = bank * kBankSize + slot;
    Assignment described{slot, SlotName(slot), {}, {}, {}};
    switch (action.type) {
    case kActionDisabled:
        described.action = QStringLiteral("disabled");
        described.target = QStringLiteral("does nothing");
        break;
    case kActionSingleKey:
        described.action = QStringLiteral("key");
        described.target = KeyName(action.value);
        described.details = {{"code", static_cast<qint64>(action.value)}};
        break;
    case kActionLaunch:
    case kActionTextBlock: {
        // When no text is stored for the record, an empty string is used, so the target shows ""
        // rather than failing.
        const QString text = QString::fromStdU16String(std::u16string(image.texts.Text(record).value_or(u"")));
        described.action = action.type == kActionLaunch ? QStringLiteral("launch") : QStringLiteral("text");
        described.target =
            (action.type == kActionLaunch ? QStringLiteral("launches ") : QStringLiteral("types ")) + Quoted(text);
        described.details = {{"text", text}};
        break;
    }
    case kActionMacro: {
        // Only the low 16 bits of the value are taken as the macro id. For example, a value of
        // 0x00010005 gives id 5.
        const uint32_t id = action.value & 0xFFFF;
        const MacroRecord* macro = MacroOfId(image.macros, id);
        // The name stays empty when no record has the id, so the JSON still carries macro_name,
        // empty, next to the id.
        const QString name = macro ? QString::fromStdU16String(std::u16string(MacroName(*macro))) : QString();
        described.action = QStringLiteral("macro");
        described.target =
            QStringLiteral("plays macro %1 ").arg(id) + (macro ? Quoted(name) : QStringLiteral("(no such macro)"));
        described.details = {{"macro_id", static_cast<qint64>(id)}, {"macro_name", name}};
        break;
    }
    case kActionType5:
        described.action = QStringLiteral("type5");
        described.target = QStringLiteral("type 5 (read back from the keyboard)");
        break;
    case kActionMultimedia:
        described.action = QStringLiteral("media");
        described.target = MediaName(action.value);
        described.details = {{"index", static_cast<qint64>(action.value)}};
        break;
    case kActionFunction:
        described.action = QStringLiteral("function");
        described.target = FunctionName(action.value);
        described.details = {{"number", static_cast<qint64>(action.value)}};
        break;
    // Describe is only reached from Assignments, which skips default actions. This branch
    // therefore catches action types that none of the cases above name, and it reports the raw
    // type.
    default:
        described.action = QStringLiteral("unknown");
        described.target = QStringLiteral("unknown type %1").arg(action.type);
        described.details = {{"type", action.type}};
        break;
    }
    return described;
}

// The assignments of one profile that differ from the key's default.
std::vector<Assignment> Assignments(const ProfileImage& image, int bank)
{
    std::vector<Assignment> assignments;
    // Walks every slot of the bank and keeps only the keys whose type is not kActionDefault, which
    // is why an unchanged profile yields an empty list.
    for (int slot = 0; slot < kBankSize; ++slot) {
        if (image.keyImage.Bank(bank)[static_cast<std::size_t>(slot)].type != kActionDefault)
            assignments.push_back(Describe(image, bank, slot));
    }
    return assignments;
}

QString EventName(const MacroAction& action)
{
    // A release value of 1 is "up", and every other value, not only 0, is "down".
    return action.release == 1 ? QStringLiteral("up") : QStringLiteral("down");
}

}  // namespace

QStringList DescribeProfiles(const ProfileImage& image)
{
    QStringList lines;
    // Every profile gets its heading, even one with no assignments, so the output always has one
    // section per profile.
    for (int bank = 0; bank < kProfileCount; ++bank) {
        lines << QStringLiteral("Profile %1").arg(bank);
        const std::vector<Assignment> assignments = Assignments(image, bank);
        if (assignments.empty())
            lines << QStringLiteral("  every key does its default");
        for (const Assignment& assignment : assignments)
            lines << QStringLiteral("  %1 %2").arg(assignment.key, -20).arg(assignment.target);
    }
    return lines;
}

QStringList DescribeMacros(const ProfileImage& image)
{
    QStringList lines;
    lines << QStringLiteral("Macros: %1").arg(image.macros.Count());
    for (const MacroRecord& macro : image.macros.records) {
        const int count = ValidActionCount(macro);
        lines << QStringLiteral("  %1 %2, played %3 times, %4 actions")
                     .arg(macro.id)
                     .arg(Quoted(MacroName(macro)))
                     .arg(macro.cycles)
                     .arg(count);
        // Only the first ValidActionCount entries of the action array are listed. Entries past
        // that count are not printed.
        for (int i = 0; i < count; ++i) {
            const MacroAction& action = macro.actions[static_cast<std::size_t>(i)];
            lines << QStringLiteral("    %1 %2, then %3 ms")
                         .arg(KeyName(action.key), EventName(action))
                         .arg(action.delay);
        }
    }
    return lines;
}

QJsonArray ProfilesJson(const ProfileImage& image)
{
    QJsonArray profiles;
    for (int bank = 0; bank < kProfileCount; ++bank) {
        QJsonArray keys;
        for (const Assignment& assignment : Assignments(image, bank)) {
            // The object starts from the action's details, so fields such as code or macro_id sit
            // beside slot, key, action and does in one flat object.
            QJsonObject key = assignment.details;
            key.insert("slot", assignment.slot);
            key.insert("key", assignment.key);
            key.insert("action", assignment.action);
            key.insert("does", assignment.target);
            keys.append(key);
        }
        profiles.append(QJsonObject{{"profile", bank}, {"keys", keys}});
    }
    return profiles;
}

QJsonArray MacrosJson(const ProfileImage& image)
{
    QJsonArray macros;
    for (const MacroRecord& macro : image.macros.records) {
        QJsonArray actions;
        const int count = ValidActionCount(macro);
        for (int i = 0; i < count; ++i) {
            const MacroAction& action = macro.actions[static_cast<std::size_t>(i)];
            actions.append(QJsonObject{{"key", KeyName(action.key)},
                                       {"code", action.key},
                                       {"event", EventName(action)},
                                       {"delay_ms", static_cast<qint64>(action.delay)}});
        }
        // The JSON form names the macro and its cycles and lists its valid actions, each with both
        // the key name and its raw code.
        macros.append(QJsonObject{{"id", macro.id},
                                  {"name", QString::fromStdU16String(std::u16string(MacroName(macro)))},
                                  {"cycles", macro.cycles},
                                  {"actions", actions}});
    }
    return macros;
}
