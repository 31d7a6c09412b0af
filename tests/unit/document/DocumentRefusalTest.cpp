// Documents that are refused, each with the line and the field the refusal names. Each case is a small
// change to a valid document (one made from a new profile file, with one macro and one key on it).
#include "DocumentFixtures.h"
#include "MacroFixtures.h"

#include "document/DocumentReader.h"
#include "document/DocumentWriter.h"
#include "model/ProfileFileFormat.h"
#include "document/JsonLines.h"
#include "storage/Localisation.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// One refusal: the first occurrence of replace in the valid document is swapped for with. The
// error must then name this line, this field exactly, and a reason containing the given text.
struct RefusalCase {
    const char* name;
    const char* replace;  // a piece of the valid document ...
    const char* with;     // ... and what takes its place
    int line;
    const char* field;
    const char* reason;  // a part of the reason
};

// The valid document's lines, for the cases' line numbers:
//  1 {                                  17       "keys": {}
//  2   "format": "tx90-keyboard",       18     }
//  3   "version": 1,                    19   ],
//  4   "profiles": [                    20   "macros": [
//  5     {                              21     {
//  6       "name": "Profile 1",         22       "name": "hello",
//  7       "keys": {                    23       "id": 1,
//  8         "F1": { "action": "macro", 24       "cycles": 2,
//                    "macro": "hello" } 25       "actions": [
//  9       }                            26         { "key": "A", "event": "down", "delay_ms": 25 },
// 10     },                             27         { "key": "A", "event": "up", "delay_ms": 0 }
// 11     {                              28       ]
// 12       "name": "Profile 2",         29     }
// 13       "keys": {}                   30   ]
// 14     },                             31 }
// 15     {
// 16       "name": "Profile 3",
constexpr RefusalCase kCases[] = {
    {"NotJson", R"("version": 1,)", R"("version": 1,,)", 3, "", "syntax error"},
    {"TrailingText", "\n}\n", "\n}\n}", 32, "", "syntax error"},
    {"UnknownField", R"("version": 1,)", R"("version": 1, "colour": 5,)", 3, "colour", "no field"},
    {"DuplicatedField", R"("version": 1,)", R"("version": 1, "version": 1,)", 3, "", "appears twice"},
    {"WrongFormat", R"("tx90-keyboard")", R"("tx90-mouse")", 2, "format", "no keyboard document"},
    {"LaterVersion", R"("version": 1)", R"("version": 2)", 3, "version", "must be 1"},
    {"VersionAsText", R"("version": 1)", R"("version": "1")", 3, "version", "must be 1"},
    {"UnknownKey", R"("F1": {)", R"("F99": {)", 8, R"(profiles[0].keys.F99)", "names no key"},
    {"KeyTwice", R"("F1": {)", R"("slot 59": { "action": "disabled" }, "F1": {)", 8, R"(profiles[0].keys.F1)",
     "given already"},
    {"UnknownAction", R"("action": "macro")", R"("action": "dance")", 8, R"(profiles[0].keys.F1.action)",
     "is no action"},
    {"UnknownMacro", R"("macro": "hello" })", R"("macro": "goodbye" })", 8, R"(profiles[0].keys.F1.macro)",
     "no macro of the document"},
    {"MacroNamedTwice", R"("macro": "hello" })", R"("macro": "hello", "macro_id": 1 })", 8, R"(profiles[0].keys.F1)",
     "one of the two"},
    {"NegativeDelay", R"("delay_ms": 25)", R"("delay_ms": -25)", 26, R"(macros[0].actions[0].delay_ms)",
     "whole number"},
    {"FractionalCycles", R"("cycles": 2)", R"("cycles": 2.5)", 24, R"(macros[0].cycles)", "whole number"},
    {"CyclesTooHigh", R"("cycles": 2)", R"("cycles": 256)", 24, R"(macros[0].cycles)", "0 to 255"},
    {"UnknownKeyInMacro", R"("key": "A")", R"("key": "Anykey")", 26, R"(macros[0].actions[0].key)",
     "no name this program knows"},
    {"TwoProfiles", R"(,
    {
      "name": "Profile 3",
      "keys": {}
    })",
     "", 4, "profiles", "exactly 3"},
    {"LightingInOneProfile", R"("name": "Profile 2",)", R"("name": "Profile 2", "lighting": { "mode": 1 },)", 11,
     R"(profiles[1])", "every profile has it or none"},
    {"NulInText", R"("action": "macro", "macro": "hello")", R"("action": "text", "text": "a\u0000b")", 8,
     R"(profiles[0].keys.F1.text)", "U+0000"},
    {"Deep", R"("version": 1,)", R"("version": 1, "x": [[[[[[[[[[[1]]]]]]]]]]],)", 3, "", "deeper than"},
};

class DocumentRefusalTest : public testing::TestWithParam<RefusalCase> {
protected:
    // The language folder is set before each case and cleared after, so the setting does not carry
    // over to other suites.
    void SetUp() override { SetLanguageFolder(QStringLiteral(TESSEL_BIN_DIR)); }
    void TearDown() override { SetLanguageFolder(QString()); }
};

std::string ValidDocument()
{
    auto image = std::make_unique<ProfileImage>();
    NewProfileImage(*image);
    image->macros.records.push_back(MakeMacro(1, u"hello", 2, {Down(0x1E, 25), Up(0x1E, 0)}));
    KeyAction& f1 = image->keyImage.Bank(0)[0x3B];
    f1.type = kActionMacro;
    f1.value = 1;
    for (int bank = 1; bank < kProfileCount; ++bank)
        ResetBank(image->keyImage.Bank(bank));
    QString problem;
    return WriteKeyboardDocument(*ImageOnly(*image), problem).value_or(std::string());
}

TEST_P(DocumentRefusalTest, NamesTheLineAndTheField)
{
    const RefusalCase& c = GetParam();
    std::string text = ValidDocument();
    // Checks that the unchanged document reads, so a refusal below can come only from the
    // replacement.
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<KeyboardContents>>(ReadKeyboardDocument(text))) << text;
    const std::size_t at = text.find(c.replace);
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, std::strlen(c.replace), c.with);

    const DocumentRead read = ReadKeyboardDocument(text);
    ASSERT_TRUE(std::holds_alternative<DocumentError>(read)) << text;
    const DocumentError& error = std::get<DocumentError>(read);
    EXPECT_EQ(error.line, c.line) << error.Describe().toStdString();
    EXPECT_EQ(error.field.toStdString(), c.field) << error.Describe().toStdString();
    EXPECT_TRUE(error.reason.contains(QString::fromUtf8(c.reason))) << error.Describe().toStdString();
}

// Tests are named by the case's name field, so each name must be unique and usable as a test name.
INSTANTIATE_TEST_SUITE_P(Cases, DocumentRefusalTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST(DocumentLimitsTest, AHugeDocumentIsRefusedBeforeItIsParsed)
{
    // The text is only spaces, one byte over kMostJsonBytes. The reason must be "longer than", not
    // a syntax error, which shows the size is checked before parsing.
    const std::string text(kMostJsonBytes + 1, ' ');
    const DocumentRead read = ReadKeyboardDocument(text);
    ASSERT_TRUE(std::holds_alternative<DocumentError>(read));
    EXPECT_TRUE(std::get<DocumentError>(read).reason.contains(QStringLiteral("longer than")));
}

TEST(DocumentLimitsTest, AHugeTextIsRefused)
{
    const std::string text = "{\"format\": \"" + std::string(kMostJsonStringBytes + 1, 'x') + "\"}";
    const DocumentRead read = ReadKeyboardDocument(text);
    ASSERT_TRUE(std::holds_alternative<DocumentError>(read));
    EXPECT_EQ(std::get<DocumentError>(read).line, 1);
    EXPECT_TRUE(std::get<DocumentError>(read).reason.contains(QStringLiteral("text longer than")));
}

TEST(DocumentLimitsTest, ATextOfTinyValuesIsRefusedBeforeItBecomesAHugeTree)
{
    // The array holds kMostJsonValues + 1 zeros, plus the array and object around them. That
    // exceeds the value limit while the text stays small.
    std::string text = "{\"format\": [";
    for (std::size_t i = 0; i < kMostJsonValues; ++i)
        text += "0,";
    text += "0]}";
    const DocumentRead read = ReadKeyboardDocument(text);
    ASSERT_TRUE(std::holds_alternative<DocumentError>(read));
    EXPECT_TRUE(std::get<DocumentError>(read).reason.contains(QStringLiteral("values")))
        << std::get<DocumentError>(read).Describe().toStdString();
}

}  // namespace
