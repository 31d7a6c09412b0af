// Which keyboard profile follows which application: an ordered list of rules, the choice when none
// matches, and whether switching is on at all. Kept in the [FOCUS] section of the application store,
// shared by the window and tesselctl.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Profiles as the window's buttons number them: 1, 2 and 3 (the keyboard's 0, 1 and 2).
inline constexpr int kFirstRuleProfile = 1;
inline constexpr int kLastRuleProfile = 3;

struct FocusRule {
    // The application id or window class: exact, or a glob with *, ? and [...]; letter case aside.
    QString match;
    // The title pattern, a glob over the whole title; empty matches any title.
    QString title;
    int profile = kFirstRuleProfile;
    friend bool operator==(const FocusRule&, const FocusRule&) = default;
};

struct FocusRules {
    QList<FocusRule> rules;
    // The profile when no rule matches; nullopt leaves the keyboard's profile as it is.
    std::optional<int> noMatchProfile;
    // The user's own on/off; without one, switching is on as soon as a rule exists.
    std::optional<bool> switchingChoice;

    [[nodiscard]] bool SwitchingOn() const { return switchingChoice.value_or(!rules.isEmpty()); }
    // The profile (1-3) for the window, by the first rule that matches, else the no-match choice.
    [[nodiscard]] std::optional<int> ProfileFor(const QString& appId, const QString& title) const;
    friend bool operator==(const FocusRules&, const FocusRules&) = default;
};

// Whether a glob can be used as a rule's pattern (a '[' left open cannot).
[[nodiscard]] bool IsUsablePattern(const QString& pattern);
// The whole text matches the glob, letter case aside.
[[nodiscard]] bool GlobMatches(const QString& pattern, const QString& text);

struct LoadedFocusRules {
    FocusRules rules;
    // One line per entry of the store that was skipped: unknown, or a rule that cannot be used.
    QStringList problems;
};

[[nodiscard]] LoadedFocusRules LoadFocusRules();
// Replaces the whole section; false when the store could not be written.
[[nodiscard]] bool SaveFocusRules(const FocusRules& rules);
