// tesselctl rules as a script would run it: each edit lands in the settings the window reads, in order.
#include "ChildProcess.h"

#include "model/FocusRules.h"
#include "platform/SettingsStore.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Each call is its own tesselctl process, run from the build's binary folder with "rules" put
// before the given arguments, as one line of a script would run it.
ProcessResult Rules(const QStringList& arguments)
{
    return RunProcess(QStringLiteral(TESSEL_BIN_DIR "/tesselctl"), QStringList{QStringLiteral("rules")} + arguments);
}

// A nonzero exit only records a failure and the test goes on; unparseable output then gives an
// empty object, so each value() lookup falls back to the default passed to it.
QJsonObject RulesJson()
{
    const ProcessResult run = Rules({"--json"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return QJsonDocument::fromJson(run.out.toUtf8()).object();
}

class RulesE2eTest : public testing::Test {
protected:
    // Removing the store file means every test starts with no rules. Clearing the session
    // variables and setting DISPLAY makes the child processes see the X11 desktop the first test
    // expects; the last test changes these again for itself.
    void SetUp() override
    {
        QFile::remove(ApplicationStoreFile());
        for (const char* name :
             {"XDG_SESSION_TYPE", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "SWAYSOCK", "HYPRLAND_INSTANCE_SIGNATURE"})
            ::unsetenv(name);
        ::setenv("DISPLAY", ":99", 1);
    }
};

TEST_F(RulesE2eTest, EditsRoundTripThroughTheSettings)
{
    // The default passed to toBool is true, so a missing "switching" key fails this check instead
    // of passing it.
    EXPECT_EQ(RulesJson().value("switching").toBool(true), false);
    // The three rules are numbered 1 to 3 in the order they are added: "steam_app_*" to profile 1,
    // "code" with a title pattern to profile 3, and "Firefox" to profile 2.
    for (const QStringList& add : {QStringList{"steam_app_*", "1"}, QStringList{"code", "--title", "*.cpp*", "3"},
                                   QStringList{"Firefox", "2"}}) {
        const ProcessResult run = Rules(QStringList{"add"} + add);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    // Rule numbers count from 1, so this drops "steam_app_*". That leaves "code" as rule 1 and
    // "Firefox" as rule 2, the order expected below.
    ASSERT_EQ(Rules({"remove", "1"}).exitCode, 0);
    // Sets the profile used when no rule matches; it is read back as "no_match".
    ASSERT_EQ(Rules({"default", "2"}).exitCode, 0);

    QJsonObject listed = RulesJson();
    EXPECT_EQ(listed.value("desktop").toString(), "X11");
    EXPECT_TRUE(listed.value("watchable").toBool());
    EXPECT_TRUE(listed.value("switching").toBool());  // on since the first rule
    EXPECT_EQ(listed.value("no_match").toInt(), 2);
    // Firefox was added without --title, so its title is listed as an empty string.
    const QJsonArray expected{QJsonObject{{"match", "code"}, {"title", "*.cpp*"}, {"profile", 3}},
                              QJsonObject{{"match", "Firefox"}, {"title", ""}, {"profile", 2}}};
    EXPECT_EQ(listed.value("rules").toArray(), expected);
    // What the window reads is what tesselctl listed.
    const LoadedFocusRules stored = LoadFocusRules();
    EXPECT_TRUE(stored.problems.isEmpty());
    // The title "main.cpp" matches the "*.cpp*" pattern, giving 3. "xterm" matches no rule, so it
    // falls to the no-match profile 2.
    EXPECT_EQ(stored.rules.ProfileFor("code", "main.cpp"), 3);
    EXPECT_EQ(stored.rules.ProfileFor("xterm", ""), 2);

    // The first add switched matching on; turning it off and then adding checks that a later add
    // does not switch it back on.
    ASSERT_EQ(Rules({"off"}).exitCode, 0);
    ASSERT_EQ(Rules({"add", "xterm", "1"}).exitCode, 0);
    listed = RulesJson();
    EXPECT_FALSE(listed.value("switching").toBool(true));  // turned off stays off as rules come
    // "none" clears the no-match profile, so "no_match" is listed as JSON null.
    ASSERT_EQ(Rules({"default", "none"}).exitCode, 0);
    ASSERT_EQ(Rules({"on"}).exitCode, 0);
    listed = RulesJson();
    EXPECT_TRUE(listed.value("switching").toBool());
    EXPECT_TRUE(listed.value("no_match").isNull());
    // The three rules are "code", "Firefox" and the "xterm" rule just added.
    EXPECT_EQ(listed.value("rules").toArray().size(), 3);

    // With no arguments the listing is plain text. "xterm" was added last, so rule 2 is still
    // Firefox.
    const ProcessResult text = Rules({});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_TRUE(text.out.contains(QStringLiteral("2. \"Firefox\" -> profile 2"))) << text.out.toStdString();
}

TEST_F(RulesE2eTest, BadRequestsChangeNothing)
{
    // One stored rule gives the file some content to compare. If the file cannot be opened,
    // "before" is empty.
    ASSERT_EQ(Rules({"add", "kept", "1"}).exitCode, 0);
    const QByteArray before = [] {
        QFile file(ApplicationStoreFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // Each case is a usage error. Profiles 0 and 4 fall outside the 1 to 3 that the other tests
    // accept. A match or title with an unclosed "[" is refused. The other cases are an empty
    // match, a missing profile or index, rule 2 when only one rule exists, index 0, an unknown
    // default, an extra word after "on", an unknown subcommand and a misspelled option.
    const QStringList cases[] = {
        {"add", "x", "0"},
        {"add", "x", "4"},
        {"add", "x"},
        {"add", "x[", "1"},
        {"add", "", "1"},
        {"add", "x", "--title"},
        {"add", "x", "--title", "[", "1"},
        {"remove", "2"},
        {"remove", "0"},
        {"remove"},
        {"default", "0"},
        {"default", "leave"},
        {"on", "now"},
        {"frobnicate"},
        {"--jsn"},
    };
    // Every refusal must exit 2 with the "tesselctl: rules: " prefix; the trace names the failing
    // case.
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const ProcessResult run = Rules(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("tesselctl: rules: "))) << run.err.toStdString();
    }
    // The bytes are compared exactly, so any change to the stored file fails the test.
    QFile file(ApplicationStoreFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(RulesE2eTest, ABadEntryIsNamedAndTheRestStillWork)
{
    // The rules are written straight into the FOCUS section, not through tesselctl. Rule2 names
    // profile 9, outside the accepted range.
    ASSERT_TRUE(WriteProfileString(u"FOCUS", u"Rule1/Match", QStringLiteral("kept")));
    ASSERT_TRUE(WriteProfileString(u"FOCUS", u"Rule1/Profile", QStringLiteral("2")));
    ASSERT_TRUE(WriteProfileString(u"FOCUS", u"Rule2/Match", QStringLiteral("lost")));
    ASSERT_TRUE(WriteProfileString(u"FOCUS", u"Rule2/Profile", QStringLiteral("9")));
    // Listing still exits 0. The bad entry is named by its key on stderr and left out, while Rule1
    // is listed.
    const ProcessResult run = Rules({"--json"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Rule2"))) << run.err.toStdString();
    const QJsonArray rules = QJsonDocument::fromJson(run.out.toUtf8()).object().value("rules").toArray();
    ASSERT_EQ(rules.size(), 1);
    EXPECT_EQ(rules[0].toObject().value("match").toString(), "kept");
}

// With DISPLAY unset and a "tty" session, tesselctl finds no desktop whose focused window it can
// follow.
TEST_F(RulesE2eTest, ADesktopWithoutAWatcherIsSaid)
{
    ::unsetenv("DISPLAY");
    ::setenv("XDG_SESSION_TYPE", "tty", 1);
    const ProcessResult listed = Rules({});
    EXPECT_TRUE(listed.out.contains(QStringLiteral("no way to know the focused window"))) << listed.out.toStdString();
    // This checks the raw output text, so any listing lacking "watchable":true passes.
    EXPECT_FALSE(Rules({"--json"}).out.contains(QStringLiteral("\"watchable\":true")));
    // Adding still succeeds and only warns on stderr; the rule is stored, as the last check shows.
    const ProcessResult added = Rules({"add", "x", "1"});
    EXPECT_EQ(added.exitCode, 0);
    EXPECT_TRUE(added.err.contains(QStringLiteral("no way to know the focused window"))) << added.err.toStdString();
    EXPECT_EQ(LoadFocusRules().rules.rules.size(), 1);  // kept all the same
}

}  // namespace
