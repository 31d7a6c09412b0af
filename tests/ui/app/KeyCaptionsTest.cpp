// What a key's tooltip says about its assignment, and which arguments the program understands.
#include "app/CommandLine.h"
#include "editors/KeyCaptions.h"
#include "model/KeyName.h"
#include "storage/Localisation.h"

#include <gtest/gtest.h>

namespace {

// Macro 3 is named "Reload" and macro 7 has no name. No macro has id 9, which the DeletedMacro row
// uses.
MacroList Macros()
{
    MacroList list;
    list.records.resize(2);
    list.records[0].id = 3;
    SetMacroName(list.records[0], u"Reload");
    list.records[1].id = 7;  // no name
    return list;
}

// `expected` is a function rather than a string because the rows are built when the suite is
// instantiated, before SetUp has set the language folder that LoadText reads. Captureless lambdas
// convert to this pointer type.
struct CaptionRow {
    const char* name;
    KeyAction action;
    QString (*expected)();
};

// The key name followed by the localised "set" prompt, which every row for a set key starts with.
QString Set()
{
    return QStringLiteral("A") + LoadText(u"KEY_PROMPT_SET");
}

class KeyCaptionTest : public testing::TestWithParam<CaptionRow> {
protected:
    // Points the localisation at the build folder, so KeyCaptionText and the expected strings read
    // the same texts.
    void SetUp() override { SetLanguageFolder(QStringLiteral(TESSEL_BIN_DIR)); }
};

TEST_P(KeyCaptionTest, NameThenWhatTheKeyWasSetTo)
{
    EXPECT_EQ(KeyCaptionText(QStringLiteral("A"), GetParam().action, Macros()), GetParam().expected());
}

// An unassigned key shows only its name. Disabled and launch keys show only the prefix. The other
// kinds add their prompt, a detail and ")", and the detail is empty when the macro is deleted or
// unnamed, or the media value is past the list. For 0x10003, 0x10003 & 0xFFFF = 3, so the caption
// names macro 3, "Reload".
INSTANTIATE_TEST_SUITE_P(
    Rows, KeyCaptionTest,
    testing::Values(
        CaptionRow{"Unassigned", {kActionDefault, 0, 0x30, 1, 0}, [] { return QStringLiteral("A"); }},
        CaptionRow{"Disabled", {kActionDisabled, 0, 0, 0, 0}, [] { return Set(); }},
        CaptionRow{"SingleKey",
                   {kActionSingleKey, 0, 0x30, 0, 0},
                   [] { return Set() + LoadText(u"KEY_PROMPT_SINGLE") + KeyName(0x30) + ")"; }},
        CaptionRow{
            "NamedMacro", {kActionMacro, 1, 3, 0, 0}, [] { return Set() + LoadText(u"KEY_PROMPT_MACRO") + "Reload)"; }},
        CaptionRow{
            "MacroWithoutName", {kActionMacro, 1, 7, 0, 0}, [] { return Set() + LoadText(u"KEY_PROMPT_MACRO") + ")"; }},
        CaptionRow{
            "DeletedMacro", {kActionMacro, 1, 9, 0, 0}, [] { return Set() + LoadText(u"KEY_PROMPT_MACRO") + ")"; }},
        CaptionRow{"MacroIdInTheLowHalfOnly",
                   {kActionMacro, 1, 0x10003, 0, 0},
                   [] { return Set() + LoadText(u"KEY_PROMPT_MACRO") + "Reload)"; }},
        CaptionRow{"Media",
                   {kActionMultimedia, 0, 6, 0, 0},
                   [] { return Set() + LoadText(u"KEY_PROMPT_MEDIA") + LoadText(u"MEDIA_V_ADD_7") + ")"; }},
        CaptionRow{"MediaPastTheList",
                   {kActionMultimedia, 0, 18, 0, 0},
                   [] { return Set() + LoadText(u"KEY_PROMPT_MEDIA") + ")"; }},
        CaptionRow{"Function",
                   {kActionFunction, 0, 3, 0, 0},
                   [] { return Set() + LoadText(u"KEY_PROMPT_FUNCTION") + LoadText(u"FUNC_KEY_DESC4") + ")"; }},
        CaptionRow{"LaunchSaysOnlyThatItIsSet", {kActionLaunch, 0, 0, 0, 0}, [] { return Set(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// `help` defaults to false, so only the help rows set it.
struct ArgumentsRow {
    const char* name;
    QStringList arguments;
    bool kill;
    bool start;
    bool help = false;
};

class CommandLineTest : public testing::TestWithParam<ArgumentsRow> {};

TEST_P(CommandLineTest, KeywordsInAnyCaseAndPosition)
{
    const CommandLine line = ParseCommandLine(GetParam().arguments);
    EXPECT_EQ(line.kill, GetParam().kill);
    EXPECT_EQ(line.start, GetParam().start);
    EXPECT_EQ(line.help, GetParam().help);
}

// Keywords count in any case, but only as a whole argument starting with "/". The help words count
// only as exactly "--help" or "-h".
INSTANTIATE_TEST_SUITE_P(Rows, CommandLineTest,
                         testing::Values(ArgumentsRow{"None", {}, false, false},
                                         ArgumentsRow{"Kill", {"/Kill"}, true, false},
                                         ArgumentsRow{"StartLowerCase", {"/start"}, false, true},
                                         ArgumentsRow{"BothUpperCaseAfterOthers", {"x", "/START", "/KILL"}, true, true},
                                         ArgumentsRow{"WithoutSlashIgnored", {"Kill", "Start"}, false, false},
                                         ArgumentsRow{"LongerWordIgnored", {"/Killer", "/Started"}, false, false},
                                         ArgumentsRow{"Help", {"--help"}, false, false, true},
                                         ArgumentsRow{"ShortHelpAfterAKeyword", {"/Start", "-h"}, false, true, true},
                                         ArgumentsRow{"HelpWordsAreExact", {"--HELP", "-help", "help"}, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
