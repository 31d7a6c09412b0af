/*
 * Loads, matches and saves the focus rules kept in the store's [FOCUS] section. Globs become
 * anchored, case-insensitive regular expressions through GlobExpression, which also decides
 * whether a pattern is usable. LoadFocusRules gathers the flat entries into rules by number,
 * checks each and sets the unusable ones aside as problem lines; SaveFocusRules writes the section
 * back renumbered from 1. ProfileFor walks the rules in order and compiles each pattern afresh on
 * every call.
 */
#include "model/FocusRules.h"

#include "platform/SettingsStore.h"

#include <QRegularExpression>

#include <map>

namespace {

constexpr QStringView kFocusSection = u"FOCUS";
constexpr QStringView kSwitchingEntry = u"Switching";
constexpr QStringView kNoMatchEntry = u"NoMatch";
constexpr QStringView kRulePrefix = u"Rule";
constexpr QStringView kMatchField = u"Match";
constexpr QStringView kTitleField = u"Title";
constexpr QStringView kProfileField = u"Profile";
constexpr QStringView kOn = u"on";
constexpr QStringView kOff = u"off";
constexpr QStringView kNone = u"none";

// QRegularExpression's own wildcard conversion treats '/' as a path separator that '*' does not cross,
// which titles ("~/src - Editor") must not suffer; the glob is translated here instead.
std::optional<QRegularExpression> GlobExpression(const QString& pattern)
{
    QString expression;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'*') {
            expression += QStringLiteral(".*");
        } else if (c == u'?') {
            expression += u'.';
        } else if (c == u'[') {
            // A ']' right after the opening (or its '!') belongs to the set.
            qsizetype end = i + 1;
            if (end < pattern.size() && pattern[end] == u'!')
                ++end;
            if (end < pattern.size() && pattern[end] == u']')
                ++end;
            // For "[!]a]" the search starts after "!]", finds the closing ']', and the set "]a"
            // becomes "[^\]a]".
            end = pattern.indexOf(u']', end);
            // An unclosed '[' makes the whole pattern unusable rather than a literal bracket.
            if (end < 0)
                return std::nullopt;
            QString set = pattern.mid(i + 1, end - i - 1);
            const bool negated = set.startsWith(u'!');
            if (negated)
                set.remove(0, 1);
            expression += u'[';
            if (negated)
                expression += u'^';
            for (const QChar member : set)
                expression += member == u'-' ? QString(member) : QRegularExpression::escape(QString(member));
            expression += u']';
            i = end;
        } else {
            // Every character outside a set is escaped, so a title such as "a.b (x)" matches only
            // itself, letter case aside.
            expression += QRegularExpression::escape(QString(c));
        }
    }
    QRegularExpression compiled(QRegularExpression::anchoredPattern(expression),
                                QRegularExpression::CaseInsensitiveOption);
    // A set whose range runs backwards, such as [z-a], gets past the bracket search but fails to
    // compile, and the pattern is unusable as well.
    if (!compiled.isValid())
        return std::nullopt;
    return compiled;
}

std::optional<int> RuleProfile(const QString& text)
{
    bool ok = false;
    // Surrounding spaces are allowed: " 2 " gives 2; "0", "4" or "two" give nullopt.
    const int profile = text.trimmed().toInt(&ok);
    if (!ok || profile < kFirstRuleProfile || profile > kLastRuleProfile)
        return std::nullopt;
    return profile;
}

QString Problem(const QString& entry, const QString& why)
{
    // Rule 3 with no Match becomes "[FOCUS] Rule3: no application to match; skipped".
    return QStringLiteral("[%1] %2: %3; skipped").arg(kFocusSection, entry, why);
}

// A rule's fields as the store spells them, by rule number.
struct StoredRule {
    std::optional<QString> match;
    std::optional<QString> title;
    std::optional<QString> profile;
};

// "Rule12/Match" -> 12 and "Match"; nullopt for any other entry name.
std::optional<std::pair<int, QString>> RuleEntry(const QString& entry)
{
    // Numbers 1 to 999999 without a leading zero; "Rule0/Match", "Rule01/Match" or a lowercase
    // field name fall through to unknown entries.
    static const QRegularExpression shape(QStringLiteral("^Rule([1-9][0-9]{0,5})/(Match|Title|Profile)$"));
    const QRegularExpressionMatch match = shape.match(entry);
    if (!match.hasMatch())
        return std::nullopt;
    return std::pair{match.captured(1).toInt(), match.captured(2)};
}

// The reason a stored rule cannot be used; empty when it can.
QString RuleProblem(const StoredRule& stored, const QString& title)
{
    // The checks run in this order and only the first failure is reported.
    if (!stored.match || stored.match->isEmpty())
        return QStringLiteral("no application to match");
    if (!IsUsablePattern(*stored.match))
        return QStringLiteral("the pattern \"%1\" has a '[' left open").arg(*stored.match);
    if (!IsUsablePattern(title))
        return QStringLiteral("the title pattern \"%1\" has a '[' left open").arg(title);
    if (!RuleProfile(stored.profile.value_or(QString())))
        return QStringLiteral("the profile \"%1\" is not 1, 2 or 3").arg(stored.profile.value_or(QString()));
    return {};
}

void ReadRule(int number, const StoredRule& stored, LoadedFocusRules& loaded)
{
    const QString title = stored.title.value_or(QString());
    const QString problem = RuleProblem(stored, title);
    if (!problem.isEmpty())
        loaded.problems.append(Problem(kRulePrefix.toString() + QString::number(number), problem));
    else
        loaded.rules.rules.append({*stored.match, title, *RuleProfile(*stored.profile)});
}

}  // namespace

bool IsUsablePattern(const QString& pattern)
{
    return GlobExpression(pattern).has_value();
}

bool GlobMatches(const QString& pattern, const QString& text)
{
    const std::optional<QRegularExpression> expression = GlobExpression(pattern);
    return expression && expression->match(text).hasMatch();
}

std::optional<int> FocusRules::ProfileFor(const QString& appId, const QString& title) const
{
    for (const FocusRule& rule : rules) {
        // The first rule in list order wins, so a broader rule placed earlier hides the later
        // ones.
        if (GlobMatches(rule.match, appId) && (rule.title.isEmpty() || GlobMatches(rule.title, title)))
            return rule.profile;
    }
    return noMatchProfile;
}

LoadedFocusRules LoadFocusRules()
{
    LoadedFocusRules loaded;
    std::map<int, StoredRule> stored;
    const QList<std::pair<QString, QString>> entries = ReadProfileSection(kFocusSection);
    for (const auto& [entry, value] : entries) {
        // Comparisons are exact: "On" or "ON" is reported as a problem and an earlier choice, if
        // any, stays.
        if (entry == kSwitchingEntry) {
            if (value == kOn || value == kOff)
                loaded.rules.switchingChoice = value == kOn;
            else
                loaded.problems.append(Problem(entry, QStringLiteral("\"%1\" is neither on nor off").arg(value)));
        } else if (entry == kNoMatchEntry) {
            if (value == kNone)
                loaded.rules.noMatchProfile.reset();
            else if (const std::optional<int> profile = RuleProfile(value))
                loaded.rules.noMatchProfile = profile;
            else
                loaded.problems.append(Problem(entry, QStringLiteral("\"%1\" is not 1, 2, 3 or none").arg(value)));
        } else if (const auto rule = RuleEntry(entry)) {
            // A field repeated under the same number keeps its last value; the std::map orders
            // rules by number, so Rule2 comes before Rule10 whatever the store's order, and gaps
            // in the numbering are allowed.
            StoredRule& fields = stored[rule->first];
            if (rule->second == kMatchField)
                fields.match = value;
            else if (rule->second == kTitleField)
                fields.title = value;
            else
                fields.profile = value;
        } else {
            loaded.problems.append(Problem(entry, QStringLiteral("not an entry this program knows")));
        }
    }
    // Rule problems are appended after every problem of the plain entries.
    for (const auto& [number, fields] : stored)
        ReadRule(number, fields, loaded);
    return loaded;
}

bool SaveFocusRules(const FocusRules& rules)
{
    QList<std::pair<QString, QString>> entries;
    // Switching is written only when the user chose it, so a missing choice stays missing after a
    // round trip.
    if (rules.switchingChoice)
        entries.append({kSwitchingEntry.toString(), (*rules.switchingChoice ? kOn : kOff).toString()});
    entries.append(
        {kNoMatchEntry.toString(), rules.noMatchProfile ? QString::number(*rules.noMatchProfile) : kNone.toString()});
    for (qsizetype i = 0; i < rules.rules.size(); ++i) {
        const FocusRule& rule = rules.rules[i];
        // Rules are numbered from 1 in list order, so stored gaps disappear: rules once numbered 2
        // and 5 are saved as Rule1 and Rule2.
        const QString name = kRulePrefix.toString() + QString::number(i + 1) + u'/';
        entries.append({name + kMatchField.toString(), rule.match});
        // An empty title is left out; loading treats a missing title as empty.
        if (!rule.title.isEmpty())
            entries.append({name + kTitleField.toString(), rule.title});
        entries.append({name + kProfileField.toString(), QString::number(rule.profile)});
    }
    return ReplaceProfileSection(kFocusSection, entries);
}
