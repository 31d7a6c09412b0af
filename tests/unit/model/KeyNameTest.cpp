/*
 * Tests that KeyName and KeyNameOfNumber look up key texts in a language file that each test
 * writes into a temporary folder. KeyName falls back to the file's UNKNOWN_KEY text filled with
 * the code whenever it finds no usable name. It gives "#Error" when a text it needs is absent from
 * the file. KeyNameOfNumber gives an empty string where KeyName would use that fallback.
 */
#include "model/KeyName.h"
#include "storage/Localisation.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class KeyNameTest : public testing::Test {
protected:
    // Points the language folder away from m_dir before the temporary folder is deleted, so later
    // tests do not read a file that no longer exists.
    void TearDown() override { SetLanguageFolder(QString()); }

    void UseLanguageFile(const QByteArray& content)
    {
        ASSERT_TRUE(m_dir.isValid());
        // The folder must be set first, because LanguageFilePath builds its path from it.
        SetLanguageFolder(m_dir.path());
        QFile file(LanguageFilePath(0));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir m_dir;
};

// Rows end in CRLF. IDS_KEYBOARD_B has an empty text. UNKNOWN_KEY's %02X sets a minimum of two
// digits, so 0x59 gives "Key 0x59" and 0x200 gives "Key 0x200".
constexpr char LanguageFile[] = "[TEXT]\r\n"
                                "IDS_KEYBOARD_A=A\r\n"
                                "IDS_KEYBOARD_B=\r\n"
                                "IDS_KEYBOARD_RSHIFT=Right Shift\r\n"
                                "MEDIA_MUTE_8=Mute\r\n"
                                "UNKNOWN_KEY=Key 0x%02X\r\n";

struct NameCase {
    const char* what;
    uint32_t code;
    const char* name;
};

// An empty text and a row without a name key both take the fallback, while a name key missing from
// the file gives "#Error". Codes past the catalog or outside it also take the fallback.
TEST_F(KeyNameTest, KeyName)
{
    UseLanguageFile(LanguageFile);
    const NameCase cases[] = {
        {"named key", 0x1E, "A"},
        {"second code of right Shift", 0x136, "Right Shift"},
        {"media key", 0x120, "Mute"},
        {"empty row", 0x59, "Key 0x59"},
        {"row without a name key (F13)", 0x64, "Key 0x64"},
        {"name key with an empty text", 0x30, "Key 0x30"},
        {"name key missing from the file", 0x2E, "#Error"},
        {"G key, past the catalog", 0x200, "Key 0x200"},
        {"not a KeyCode", 0x10059, "Key 0x10059"},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(KeyName(c.code).toStdString(), c.name) << c.what;
}

// Without UNKNOWN_KEY in the file, the fallback itself cannot be built, so an unnamed code gives
// "#Error".
TEST_F(KeyNameTest, UnknownKeyTextMissingFromTheFile)
{
    UseLanguageFile("[TEXT]\r\nIDS_KEYBOARD_A=A\r\n");
    EXPECT_EQ(KeyName(0x59).toStdString(), "#Error");
}

// Unlike KeyName, every case that finds no usable text returns empty here, including -1 and
// 0xFFFF. A name key absent from the file still gives "#Error".
TEST_F(KeyNameTest, KeyNameOfNumber)
{
    UseLanguageFile(LanguageFile);
    const struct {
        const char* what;
        int keyNumber;
        const char* name;
    } cases[] = {
        {"first key", 0, "A"},
        {"key number shared by two rows", 103, "Right Shift"},
        {"special row", 0x8025, "Mute"},
        {"special row without a name key (F13)", 0x802D, ""},
        {"name key with an empty text", 1, ""},
        {"name key missing from the file", 2, "#Error"},
        {"no such key number", 111, ""},
        {"the empty rows' number", 0xFFFF, ""},
        {"negative", -1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyNameOfNumber(c.keyNumber).toStdString(), c.name) << c.what;
}

}  // namespace
