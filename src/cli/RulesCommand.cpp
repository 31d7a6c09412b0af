/*
 * Implements `tesselctl rules`, which keeps the rules that map the application in focus to a
 * keyboard profile. It can list, add and remove rules, set the profile used when no rule matches,
 * and turn automatic switching on or off. RunRules loads the rules from the settings and prints
 * any load problems. It then either lists them or passes the verb to Edit, which changes a copy in
 * memory. Only an edit that Edit accepts is saved and announced to a running window. The detected
 * desktop session only decides whether a note warns that nothing switches here.
 */
#include "cli/CtlCommands.h"
#include "cli/CtlOutput.h"
#include "cli/CtlWindowNotice.h"

#include "model/FocusRules.h"
#include "platform/DesktopSession.h"
#include "storage/AsciiNumber.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr const char* kRulesHelp = R"(usage: tesselctl rules [--json]
       tesselctl rules add MATCH [--title PATTERN] PROFILE
       tesselctl rules remove N
       tesselctl rules default PROFILE|none
       tesselctl rules on|off

Which keyboard profile follows the application in focus. Without a verb, lists the
rules in the order they are tried: the first one whose MATCH fits the focused
application (its Wayland app id or X11 window class) and whose title PATTERN, when
it has one, fits its title gives the profile.

  add       appends a rule; MATCH and PATTERN are exact names or globs (*, ?, [...]),
            letter case aside; PROFILE is 1, 2 or 3 as on the window's buttons
            (the keyboard's profiles 0, 1 and 2)
  remove    removes rule N, as the list numbers them
  default   the profile when no rule matches, or none to leave the profile as it is
  on, off   switches automatically or not; switching is on once a rule exists,
            until it is turned off
  --json    one JSON object: desktop, watchable, switching, no_match, rules

A running program follows a change at once. Exit codes: 0 done, 1 the settings
could not be written, 2 bad arguments.)";

constexpr const char* kNoWatcherNote = "this desktop offers no way to know the focused window: the rules are kept, "
                                       "but nothing switches here";

// Prints the problem with the help hint and returns kExitUsage, so every refusal in Edit can be
// written as `return Usage(...)`.
int Usage(const QString& problem)
{
    PrintError(QStringLiteral("rules: %1 (see tesselctl rules --help)").arg(problem));
    return kExitUsage;
}

// Rule profiles are counted from kFirstRuleProfile to kLastRuleProfile, which the help gives as 1
// to 3, as on the window's buttons. Anything outside that range becomes nullopt.
std::optional<int> ProfileArgument(const QString& text)
{
    return AsciiNumber(text, kFirstRuleProfile, kLastRuleProfile);
}

// A nullopt profile means no profile is set, and it is shown as leaving the profile unchanged.
QString ProfileText(const std::optional<int>& profile)
{
    return profile ? QStringLiteral("profile %1").arg(*profile) : QStringLiteral("leave the profile as it is");
}

void List(const FocusRules& rules, DesktopSession session, bool json)
{
    // Only DesktopSession::Other counts as a desktop where the focused window cannot be known.
    // Every other session counts as watchable.
    const bool watchable = session != DesktopSession::Other;
    if (json) {
        QJsonArray list;
        for (const FocusRule& rule : rules.rules)
            list.append(QJsonObject{{"match", rule.match}, {"title", rule.title}, {"profile", rule.profile}});
        const QJsonObject object{{"desktop", QString::fromLatin1(DesktopSessionName(session))},
                                 {"watchable", watchable},
                                 {"switching", rules.SwitchingOn()},
                                 {"no_match", rules.noMatchProfile ? QJsonValue(*rules.noMatchProfile) : QJsonValue()},
                                 {"rules", list}};
        PrintOut(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
        return;
    }
    QStringList lines;
    lines.append(QStringLiteral("Switching: %1").arg(rules.SwitchingOn() ? u"on" : u"off"));
    if (!watchable)
        lines.append(QStringLiteral("Desktop: %1").arg(QString::fromLatin1(kNoWatcherNote)));
    // Rules are numbered from 1 in the order they are tried, and these are the numbers that remove
    // takes.
    for (qsizetype i = 0; i < rules.rules.size(); ++i) {
        const FocusRule& rule = rules.rules[i];
        const QString title = rule.title.isEmpty() ? QString() : QStringLiteral(" title \"%1\"").arg(rule.title);
        lines.append(QStringLiteral("%1. \"%2\"%3 -> profile %4").arg(i + 1).arg(rule.match, title).arg(rule.profile));
    }
    lines.append(QStringLiteral("No match: %1").arg(ProfileText(rules.noMatchProfile)));
    PrintOut(lines.join(u'\n'));
}

// nullopt: `rules` was changed as asked. Otherwise the exit code of a bad request.
std::optional<int> Edit(FocusRules& rules, const QString& verb, QStringList arguments)
{
    if (verb == u"add") {
        QString title;
        // The --title flag and the pattern after it are removed wherever they stand, so what is
        // left must be MATCH then PROFILE. For example, `add firefox --title *Mail* 2` gives the
        // title *Mail* and the arguments firefox and 2.
        if (const qsizetype at = arguments.indexOf(QStringLiteral("--title")); at >= 0) {
            if (at + 1 >= arguments.size())
                return Usage(QStringLiteral("--title needs a pattern"));
            title = arguments.takeAt(at + 1);
            arguments.removeAt(at);
        }
        if (arguments.size() != 2)
            return Usage(QStringLiteral("add takes MATCH and PROFILE"));
        const QString& match = arguments[0];
        const std::optional<int> profile = ProfileArgument(arguments[1]);
        // MATCH must not be empty. An empty title is what a rule without --title stores.
        if (match.isEmpty() || !IsUsablePattern(match))
            return Usage(QStringLiteral("'%1' is not a usable application pattern").arg(match));
        if (!IsUsablePattern(title))
            return Usage(QStringLiteral("'%1' is not a usable title pattern").arg(title));
        if (!profile)
            return Usage(QStringLiteral("'%1' is not a profile; give 1, 2 or 3").arg(arguments[1]));
        rules.rules.append({match, title, *profile});
        return std::nullopt;
    }
    // On and off take no argument, and every other verb except add takes exactly one. The count is
    // checked before the verb is known, so an unknown verb given with the wrong count is reported
    // as a count error.
    if (arguments.size() != (verb == u"on" || verb == u"off" ? 0 : 1))
        return Usage(QStringLiteral("wrong number of arguments to %1").arg(verb));
    if (verb == u"remove") {
        const std::optional<int> number = AsciiNumber(arguments[0], 1, int(rules.rules.size()));
        if (!number)
            return Usage(QStringLiteral("there is no rule '%1'").arg(arguments[0]));
        // The list numbers rules from 1, so number - 1 is the index. AsciiNumber's bounds of 1 and
        // the rule count keep that index inside the list.
        rules.rules.removeAt(*number - 1);
    } else if (verb == u"default") {
        const std::optional<int> profile = ProfileArgument(arguments[0]);
        // For "none", profile is nullopt, and storing it clears the no-match profile.
        if (!profile && arguments[0] != u"none")
            return Usage(QStringLiteral("'%1' is not a profile; give 1, 2, 3 or none").arg(arguments[0]));
        rules.noMatchProfile = profile;
    } else if (verb == u"on" || verb == u"off") {
        // The choice is stored explicitly, so it overrides the rule that switching is on once a
        // rule exists.
        rules.switchingChoice = verb == u"on";
    } else {
        return Usage(QStringLiteral("unknown verb '%1'").arg(verb));
    }
    return std::nullopt;
}

}  // namespace

int RunRules(const QStringList& arguments)
{
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        PrintOut(QString::fromUtf8(kRulesHelp));
        return kExitOk;
    }
    const DesktopSession session = DetectDesktopSession(QProcessEnvironment::systemEnvironment());
    const LoadedFocusRules loaded = LoadFocusRules();
    for (const QString& problem : loaded.problems)
        PrintError(QStringLiteral("settings: %1").arg(problem));
    FocusRules rules = loaded.rules;

    // Only no arguments or exactly --json list the rules. Anything else, even --json with more
    // words, goes to Edit as a verb.
    if (arguments.isEmpty() || arguments == QStringList{QStringLiteral("--json")}) {
        List(rules, session, !arguments.isEmpty());
        return kExitOk;
    }
    // Edit works on the loaded copy, and a refused request returns before SaveFocusRules, so the
    // settings stay as they were.
    if (const std::optional<int> refused = Edit(rules, arguments.first(), arguments.mid(1)))
        return *refused;
    if (!SaveFocusRules(rules)) {
        PrintError(QStringLiteral("rules: the settings could not be written"));
        return kExitFailure;
    }
    // The warning comes after a successful save, because the rules are kept even where nothing can
    // switch.
    if (session == DesktopSession::Other)
        PrintError(QStringLiteral("rules: %1").arg(QString::fromLatin1(kNoWatcherNote)));
    TellTheRunningWindowOfRules();
    return kExitOk;
}
