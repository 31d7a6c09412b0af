/*
 * Turns NAME=VALUE words from the command line into LightingChange values and applies them to a
 * LightingModel. ParseLightingChange finds the field by its name and checks the value against that
 * field's rule. OfferedByKeyboard then checks a mode against the keyboard's ModeTable, which
 * parsing alone cannot know. ApplyLightingChange sends base to SetBaseColour, which also changes
 * the colour presets. Every other field goes through the lighting state setters, with the preset
 * file reported as unchanged.
 */
#include "cli/LightingChanges.h"

#include "lighting/LightingWrites.h"
#include "lighting/RgbColourText.h"
#include "storage/AsciiNumber.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {

using Field = LightingChange::Field;

struct FieldName {
    const char* name;
    Field field;
};

// The names accepted on the command line; rate and mode17 are shorter than the fields they select.
constexpr std::array<FieldName, 9> kFieldNames = {{
    {"mode", Field::Mode},
    {"brightness", Field::Brightness},
    {"speed", Field::Speed},
    {"direction", Field::Direction},
    {"colour", Field::Colour},
    {"multicolour", Field::Multicolour},
    {"rate", Field::ReportRate},
    {"mode17", Field::Mode17Colour},
    {"base", Field::BaseColour},
}};

// RRGGBB in hex digits, as 0x00BBGGRR.
std::optional<int> Colour(const QString& text)
{
    const std::optional<RgbColour> colour = ParseRgbHex(text);
    return colour ? std::optional<int>(static_cast<int>(*colour)) : std::nullopt;
}

// The position of the value among the words.
std::optional<int> Word(const QString& text, const QStringList& words)
{
    // The match is exact and case-sensitive. For example, "on" among off and on gives 1, so
    // multicolour values become 0 or 1, and an unlisted word gives nothing.
    const qsizetype index = words.indexOf(text);
    return index < 0 ? std::nullopt : std::optional<int>(static_cast<int>(index));
}

std::optional<int> Direction(const QString& text)
{
    const std::optional<int> word = Word(text, {QStringLiteral("first"), QStringLiteral("second")});
    if (!word)
        return std::nullopt;
    // first and second map to the two LightingDirection values, stored as their int form.
    return static_cast<int>(*word == 0 ? LightingDirection::First : LightingDirection::Second);
}

struct ValueRule {
    std::optional<int> value;
    const char* expected;
};

ValueRule ParseValue(Field field, const QString& text)
{
    // Each field gets its parsed value or nothing, plus the wording used in the error message.
    // Mode accepts any 1 to 255 here; whether the keyboard offers that mode is checked later by
    // OfferedByKeyboard.
    switch (field) {
    case Field::Mode:
        return {AsciiNumber(text, 1, 255), "a mode id the keyboard offers"};
    case Field::Brightness:
    case Field::Speed:
        return {AsciiNumber(text, 0, kSliderMaxPosition), "0 to 5"};
    case Field::Direction:
        return {Direction(text), "first or second"};
    case Field::Colour:
    case Field::BaseColour:
        return {Colour(text), "RRGGBB in hex digits"};
    case Field::Multicolour:
        return {Word(text, {QStringLiteral("off"), QStringLiteral("on")}), "on or off"};
    case Field::ReportRate:
        return {AsciiNumber(text, 0, kHighestReportRate), "0 to 3"};
    case Field::Mode17Colour:
        return {Word(text, {QStringLiteral("red"), QStringLiteral("yellow"), QStringLiteral("green"),
                            QStringLiteral("blue")}),
                "red, yellow, green or blue"};
    }
    // Reached only for a Field value outside the enumeration.
    return {std::nullopt, ""};
}

// The fields that change the lighting record alone.
LightingResult ApplyStateChange(const LightingChange& change, LightingModel& model)
{
    LightingState& state = model.state;
    switch (change.field) {
    case Field::Mode:
        // The mode id is turned into its index in the model's mode table.
        return SelectMode(state, model.modes, model.modes.IndexOf(change.value));
    case Field::Brightness:
        return SetBrightness(state, change.value);
    case Field::Speed:
        return SetSpeed(state, change.value);
    case Field::Direction:
        return SetDirection(state, static_cast<LightingDirection>(change.value));
    case Field::Colour:
        return SetColour(state, static_cast<RgbColour>(change.value));
    case Field::Multicolour:
        // Multicolour can only be toggled, so a toggle happens only when the wanted state differs.
        // Otherwise nothing is sent and the result still counts as OK.
        if (state.multicolour == (change.value != 0))
            return {LightingOutcome::NothingSent, kCommandOk};
        return ToggleMulticolour(state);
    case Field::ReportRate:
        return SetReportRate(state, change.value);
    case Field::Mode17Colour:
        return SetMode17Colour(state, change.value);
    case Field::BaseColour:
        break;
    }
    // base is diverted by ApplyLightingChange before this function is called, so here it counts as
    // rejected.
    return {LightingOutcome::Rejected, kCommandOk};
}

}  // namespace

std::optional<LightingChange> ParseLightingChange(const QString& pair, QString& error)
{
    const qsizetype equals = pair.indexOf(u'=');
    // A word without '=' is matched by its whole text as the name and gets an empty value text.
    // For example, "speed=3" gives name speed and text "3".
    const QString name = equals < 0 ? pair : pair.left(equals);
    const auto known = std::find_if(kFieldNames.begin(), kFieldNames.end(),
                                    [&name](const FieldName& f) { return name == QLatin1String(f.name); });
    if (known == kFieldNames.end()) {
        error = QStringLiteral("'%1' is not NAME=VALUE with a NAME of mode, brightness, speed, direction, colour, "
                               "multicolour, rate, mode17 or base")
                    .arg(pair);
        return std::nullopt;
    }
    const QString text = equals < 0 ? QString() : pair.mid(equals + 1);
    const ValueRule rule = ParseValue(known->field, text);
    if (!rule.value) {
        error = QStringLiteral("%1 must be %2, not '%3'").arg(name, QLatin1String(rule.expected), text);
        return std::nullopt;
    }
    // The original word is kept with the parsed field and value.
    return LightingChange{known->field, *rule.value, pair};
}

bool OfferedByKeyboard(const LightingChange& change, const ModeTable& modes, QString& error)
{
    // Only mode depends on the keyboard; every other field passes without a check.
    if (change.field != Field::Mode || modes.Offers(change.value))
        return true;
    QStringList offered;
    for (const int id : modes.Ids())
        offered << QString::number(id);
    error = QStringLiteral("the keyboard does not offer mode %1 (it offers: %2)")
                .arg(QString::number(change.value), offered.join(u' '));
    return false;
}

KeyColourResult ApplyLightingChange(const LightingChange& change, LightingModel& model)
{
    if (change.field == Field::BaseColour)
        return SetBaseColour(model, static_cast<RgbColour>(change.value));
    return {ApplyStateChange(change, model), PresetFileOutcome::Unchanged};
}
