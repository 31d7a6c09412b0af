/*
 * Tests the focus rules that choose a profile from a window's application name and title, and how
 * they are stored in the application's settings file. GlobMatches applies shell-style patterns
 * without regard to letter case, and IsUsablePattern refuses a pattern with an unclosed bracket.
 * ProfileFor returns the profile of the first rule that matches, else the no-match profile when
 * one is set. SaveFocusRules and LoadFocusRules write and read the focus section, skipping and
 * reporting each bad entry. The fixture removes the store file before each test, and WriteStore
 * puts raw settings text into it.
 */
#include "model/FocusRules.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// Truncates any earlier content, so the store holds exactly the given text.
void WriteStore(const char* text)
{
    // Each test runs in a home of its own, where the settings' folder does not exist yet.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ApplicationStoreFile()).absolutePath()));
    QFile file(ApplicationStoreFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

class FocusRulesTest : public testing::Test {
protected:
    // Every test of this fixture starts from a missing store file.
    void SetUp() override { QFile::remove(ApplicationStoreFile()); }
};

TEST(FocusRuleMatchTest, GlobsAndExactNames)
{
    const struct {
        const char* pattern;
        const char* text;
        bool matches;
    } rows[] = {
        {"firefox", "firefox", true},
        {"firefox", "Firefox", true},       // letter case aside
        {"firefox", "firefox-esr", false},  // exact is whole
        {"fire*", "firefox-esr", true},
        {"*fox", "firefox", true},
        {"*", "", true},
        {"steam_app_?", "steam_app_7", true},
        {"steam_app_?", "steam_app_70", false},
        {"steam_app_[0-9]*", "steam_app_730", true},
        {"steam_app_[!0-9]*", "steam_app_730", false},
        {"*/src*", "~/src - Editor", true},  // '*' crosses '/' in titles
        {"a.b", "axb", false},               // no regular-expression meaning leaks through
        {"(x)+", "(x)+", true},
        {"[]]", "]", true},
        {"Über*", "über alles", true},
    };
    for (const auto& row : rows) {
        // Letter case is ignored, a pattern without wildcards must match the whole text, brackets
        // form classes with ! to negate, '*' also crosses '/', and '.', '(' and '+' stand for
        // themselves.
        EXPECT_EQ(GlobMatches(QString::fromUtf8(row.pattern), QString::fromUtf8(row.text)), row.matches)
            << row.pattern << " vs " << row.text;
    }
    // An unclosed bracket makes the pattern unusable, and it then matches nothing, not even its
    // own text; an empty pattern is usable.
    EXPECT_FALSE(IsUsablePattern(QStringLiteral("game[12")));
    EXPECT_FALSE(GlobMatches(QStringLiteral("game[12"), QStringLiteral("game[12")));
    EXPECT_TRUE(IsUsablePattern(QString()));
}

TEST(FocusRuleMatchTest, FirstMatchingRuleWinsAndTitlesNarrow)
{
    FocusRules rules;
    rules.rules = {
        {QStringLiteral("code"), QStringLiteral("*.cpp*"), 3}, {QStringLiteral("code"), QString(), 2},
        {QStringLiteral("*"), QStringLiteral("*YouTube*"), 1}, {QStringLiteral("steam_app_*"), QString(), 1},
        {QStringLiteral("steam_app_730"), QString(), 2},  // shadowed by the glob above
    };
    // The title-narrowed "code" rule comes first and gives 3 for a .cpp title; any other title
    // falls through to the plain "code" rule, 2. A rule with an empty title matches every title.
    EXPECT_EQ(rules.ProfileFor(QStringLiteral("code"), QStringLiteral("main.cpp - project")), 3);
    EXPECT_EQ(rules.ProfileFor(QStringLiteral("code"), QStringLiteral("README.md - project")), 2);
    EXPECT_EQ(rules.ProfileFor(QStringLiteral("firefox"), QStringLiteral("Music - YouTube")), 1);
    // steam_app_730 reaches the glob rule, profile 1, before its own exact rule.
    EXPECT_EQ(rules.ProfileFor(QStringLiteral("steam_app_730"), QString()), 1);
    EXPECT_EQ(rules.ProfileFor(QStringLiteral("xterm"), QStringLiteral("bash")), std::nullopt);
    rules.noMatchProfile = 2;
    EXPECT_EQ(rules.ProfileFor(QStringLiteral("xterm"), QStringLiteral("bash")), 2);
}

TEST_F(FocusRulesTest, SwitchingIsOnOnceARuleExistsUntilTurnedOff)
{
    FocusRules rules;
    // With no explicit choice, switching is on exactly when at least one rule exists; an explicit
    // false holds even after more rules are added.
    EXPECT_FALSE(rules.SwitchingOn());
    rules.rules.append({QStringLiteral("a"), QString(), 1});
    EXPECT_TRUE(rules.SwitchingOn());
    rules.switchingChoice = false;
    EXPECT_FALSE(rules.SwitchingOn());
    rules.rules.append({QStringLiteral("b"), QString(), 2});
    EXPECT_FALSE(rules.SwitchingOn());
}

TEST_F(FocusRulesTest, RoundTripKeepsOrderAndChoices)
{
    FocusRules rules;
    rules.rules = {
        {QStringLiteral("z*"), QString(), 3},
        {QStringLiteral("a, b"), QStringLiteral("title with, commas"), 1},
        {QStringLiteral("m"), QString(), 2},
    };
    rules.noMatchProfile = 2;
    rules.switchingChoice = false;
    for (int i = 0; i < 10; ++i)  // past nine rules the numbers must still order as numbers
        rules.rules.append({QStringLiteral("app%1").arg(i), QString(), 1 + i % 3});
    ASSERT_TRUE(SaveFocusRules(rules));
    const LoadedFocusRules loaded = LoadFocusRules();
    EXPECT_TRUE(loaded.problems.isEmpty()) << loaded.problems.join('\n').toStdString();
    // Both the rules, in their order, and the two optional choices must come back equal.
    EXPECT_EQ(loaded.rules, rules);

    // Fewer rules afterwards leave none of the old ones behind.
    rules.rules.resize(1);
    // Unset choices must also come back unset rather than keep their saved values.
    rules.noMatchProfile.reset();
    rules.switchingChoice.reset();
    ASSERT_TRUE(SaveFocusRules(rules));
    EXPECT_EQ(LoadFocusRules().rules, rules);
}

TEST_F(FocusRulesTest, BadAndUnknownEntriesAreSkippedEachReportedOnce)
{
    // Profile numbers 4 and 7 are refused while 1 to 3 are accepted. Rule3 has no Match, Rule4 and
    // Rule5 have unclosed brackets, and Colour keys are unknown. Rule6 is still kept despite its
    // unknown Colour key.
    WriteStore("[PROFILES]\nFlip=1\n"
               "[FOCUS]\n"
               "Switching=maybe\n"
               "NoMatch=4\n"
               "Colour=red\n"
               "Rule1\\Match=good\nRule1\\Profile=2\n"
               "Rule2\\Match=bad-profile\nRule2\\Profile=7\n"
               "Rule3\\Profile=1\n"
               "Rule4\\Match=open[\nRule4\\Profile=1\n"
               "Rule5\\Match=x\nRule5\\Title=[oops\nRule5\\Profile=3\n"
               "Rule6\\Match=also-good\nRule6\\Title=*a*\nRule6\\Profile=3\n"
               "Rule6\\Colour=red\n");
    const LoadedFocusRules loaded = LoadFocusRules();
    const QList<FocusRule> expected = {{QStringLiteral("good"), QString(), 2},
                                       {QStringLiteral("also-good"), QStringLiteral("*a*"), 3}};
    EXPECT_EQ(loaded.rules.rules, expected);
    EXPECT_EQ(loaded.rules.noMatchProfile, std::nullopt);
    EXPECT_EQ(loaded.rules.switchingChoice, std::nullopt);
    // Switching, NoMatch, Colour, Rule6/Colour, and rules 2-5.
    EXPECT_EQ(loaded.problems.size(), 8) << loaded.problems.join('\n').toStdString();
    for (const char* named : {"Switching", "NoMatch", "Colour", "Rule6/Colour", "Rule2", "Rule3", "Rule4", "Rule5"}) {
        // Each problem names its entry between "] " and ':', and every entry must be named in
        // exactly one problem.
        EXPECT_EQ(loaded.problems.filter("] " + QString::fromUtf8(named) + ':').size(), 1) << named;
    }
    // The other sections of the store are not touched by a save.
    ASSERT_TRUE(SaveFocusRules(loaded.rules));
    // Flip in the profiles section keeps its value of 1 after the focus section is saved.
    EXPECT_EQ(GetProfileString(ProfilesSection, u"Flip", QString()), "1");
}

TEST_F(FocusRulesTest, AMissingStoreHasNoRulesAndNoProblems)
{
    // A missing file is not an error: no rules, no problems, and switching is off.
    const LoadedFocusRules loaded = LoadFocusRules();
    EXPECT_TRUE(loaded.rules.rules.isEmpty());
    EXPECT_TRUE(loaded.problems.isEmpty());
    EXPECT_FALSE(loaded.rules.SwitchingOn());
}

}  // namespace
