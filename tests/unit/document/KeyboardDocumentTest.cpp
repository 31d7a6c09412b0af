/*
 * Tests that a keyboard's contents survive a trip through the document writer and reader. The
 * fixture's Write and Read wrap WriteKeyboardDocument and ReadKeyboardDocument, and turn a failure
 * into a test failure that carries the reported problem. FileBytes compares profile images by
 * their encoded profile-file bytes, written as hex. The tests cover a full keyboard with lighting,
 * key colours and presets, images decoded from a profile file or freshly made, how keys name the
 * macros they play in the text, and a macro name the writer must refuse.
 */
#include "DocumentFixtures.h"
#include "MacroFixtures.h"

#include "document/DocumentReader.h"
#include "document/DocumentWords.h"
#include "document/DocumentWriter.h"
#include "lighting/KeyColourNames.h"
#include "model/ProfileFileFormat.h"
#include "storage/Localisation.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class KeyboardDocumentTest : public testing::Test {
protected:
    // Each test loads its texts from the folder set here; TearDown sets an empty path so the
    // setting does not carry over into other tests.
    void SetUp() override { SetLanguageFolder(QStringLiteral(TESSEL_BIN_DIR)); }
    void TearDown() override { SetLanguageFolder(QString()); }

    // Returns the document text, or an empty string after recording a failure with the writer's
    // problem, so the test goes on and compares against empty text.
    static std::string Write(const KeyboardContents& contents)
    {
        QString problem;
        const std::optional<std::string> text = WriteKeyboardDocument(contents, problem);
        EXPECT_TRUE(text.has_value()) << problem.toStdString();
        return text.value_or(std::string());
    }

    // The reader gives either a DocumentError or the contents. An error becomes a test failure
    // with its description plus a null pointer, and callers stop on that with ASSERT_TRUE.
    static std::unique_ptr<KeyboardContents> Read(const std::string& text)
    {
        DocumentRead read = ReadKeyboardDocument(text);
        if (const auto* error = std::get_if<DocumentError>(&read)) {
            ADD_FAILURE() << error->Describe().toStdString();
            return nullptr;
        }
        return std::move(std::get<std::unique_ptr<KeyboardContents>>(read));
    }

    // The image as a profile file's bytes: every record, macro and text the file keeps.
    static std::string FileBytes(ProfileImage image)
    {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(EncodeProfileFile(image, bytes));
        // Compared as hex text, so a difference prints as readable characters rather than raw
        // bytes.
        return ToHex(bytes);
    }
};

// Walks a's presets by position and reads b's at the same positions. Key maps are compared by size
// first, then each key index of x is looked up in y with at.
void ExpectSamePresets(const ColourPresetFile& a, const ColourPresetFile& b)
{
    EXPECT_EQ(a.current, b.current);
    for (std::size_t n = 0; n < a.presets.size(); ++n) {
        const ColourPreset& x = a.presets[n];
        const ColourPreset& y = b.presets[n];
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.tool, y.tool);
        EXPECT_EQ(x.paintColour, y.paintColour);
        EXPECT_EQ(x.baseColour, y.baseColour);
        ASSERT_EQ(x.keys.size(), y.keys.size());
        for (const auto& [index, entry] : x.keys) {
            EXPECT_EQ(entry.colour, y.keys.at(index).colour) << "preset " << n << " key " << index;
            EXPECT_EQ(entry.base, y.keys.at(index).base) << "preset " << n << " key " << index;
        }
    }
}

// Everything written must read back equal: names, image bytes, lighting, key colours and all
// presets of every profile.
TEST_F(KeyboardDocumentTest, AFullKeyboardComesBackWhole)
{
    const std::unique_ptr<KeyboardContents> full = FullKeyboard();
    const std::string text = Write(*full);
    const std::unique_ptr<KeyboardContents> back = Read(text);
    ASSERT_TRUE(back);

    EXPECT_EQ(back->profileNames, full->profileNames);
    EXPECT_EQ(FileBytes(back->image), FileBytes(full->image));
    ASSERT_TRUE(back->lighting && back->keyColours && back->presets);
    // The lighting table is compared as raw bytes over its whole size.
    EXPECT_EQ(std::memcmp(back->lighting->data(), full->lighting->data(), sizeof(LightingTable)), 0);
    EXPECT_EQ(*back->keyColours, *full->keyColours);
    for (std::size_t profile = 0; profile < kProfileCount; ++profile)
        ExpectSamePresets((*back->presets)[profile], (*full->presets)[profile]);
    // Written again, the same text: nothing was carried in another form the second time.
    EXPECT_EQ(Write(*back), text);
}

TEST_F(KeyboardDocumentTest, KeysAndMacrosReferToEachOtherByName)
{
    const std::string text = Write(*FullKeyboard());
    // Keys are written by name. A single-key action names its key, and a macro action names the
    // macro and its parameter. The searched fragments must match the writer's spacing exactly.
    EXPECT_NE(text.find(R"("F1": { "action": "key", "key": "A" })"), std::string::npos);
    EXPECT_NE(text.find(R"("F7": { "action": "macro", "macro": "Ünïcode ✓ macro", "parameter": 3 })"),
              std::string::npos);
    // Two macros named "twin": the key that plays one of them says which by its id.
    EXPECT_NE(text.find(R"("F8": { "action": "macro", "macro_id": 50 })"), std::string::npos);
    // Each macro step is written as the key's name, its direction and its delay in milliseconds.
    EXPECT_NE(text.find(R"({ "key": "A", "event": "down", "delay_ms": 10 })"), std::string::npos);
}

TEST_F(KeyboardDocumentTest, AProfileFileComesBackByteForByte)
{
    const std::unique_ptr<KeyboardContents> full = FullKeyboard();
    std::vector<uint8_t> file;
    ASSERT_TRUE(EncodeProfileFile(full->image, file));
    auto image = std::make_unique<ProfileImage>();
    ASSERT_EQ(DecodeProfileFile(file, *image), ProfileCheck::Valid);

    // The image is first encoded and decoded, so what goes through the document is exactly what a
    // profile file holds.
    const std::unique_ptr<KeyboardContents> back = Read(Write(*ImageOnly(*image)));
    ASSERT_TRUE(back);
    // A document written from an image alone reads back with none of the three optional parts.
    EXPECT_FALSE(back->lighting || back->keyColours || back->presets);
    std::vector<uint8_t> again;
    ASSERT_TRUE(EncodeProfileFile(back->image, again));
    EXPECT_EQ(ToHex(again), ToHex(file));
}

TEST_F(KeyboardDocumentTest, ANewProfileFileComesBackByteForByte)
{
    auto image = std::make_unique<ProfileImage>();
    // A freshly made image must also come back as the same file bytes as before it was written.
    NewProfileImage(*image);
    std::vector<uint8_t> file;
    ASSERT_TRUE(EncodeProfileFile(*image, file));
    const std::string text = Write(*ImageOnly(*image));
    const std::unique_ptr<KeyboardContents> back = Read(text);
    ASSERT_TRUE(back);
    std::vector<uint8_t> again;
    ASSERT_TRUE(EncodeProfileFile(back->image, again));
    EXPECT_EQ(ToHex(again), ToHex(file));
}

TEST_F(KeyboardDocumentTest, EveryColourKeyHasAWordOfItsOwn)
{
    // The word-to-key map must be as large as the list of colour key indexes: if two keys shared a
    // word, the map would hold fewer entries.
    EXPECT_EQ(ColourKeysByWord().size(), ColourKeyIndexes().size());
}

TEST_F(KeyboardDocumentTest, AMacroNameThatIsNoUnicodeIsRefusedByTheWriter)
{
    auto contents = ImageOnly(ProfileImage{});
    NewProfileImage(contents->image);
    // A lone high surrogate between two letters, then a terminator, makes the name invalid UTF-16.
    const char16_t half[] = {u'a', char16_t(0xD800), u'b', 0};
    contents->image.macros.records.push_back(MakeMacro(4, half, 1, {}));
    QString problem;
    // The writer returns no text and names the macro by its id in the problem.
    EXPECT_FALSE(WriteKeyboardDocument(*contents, problem).has_value());
    EXPECT_EQ(problem, QStringLiteral("the name of macro 4 is not valid Unicode text"));
}

}  // namespace
