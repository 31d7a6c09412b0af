// The names of the keyboard's profiles: defaults, what is kept per keyboard, and the names refused.
#include "model/ProfileNames.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Decodes the hex into the first bytes of a default ConfigBlock and leaves the rest as
// constructed.
ConfigBlock BlockWithIdentity(const char* hex)
{
    ConfigBlock block;
    const QByteArray identity = QByteArray::fromHex(hex);
    std::copy(identity.begin(), identity.end(), block.bytes.begin());
    return block;
}

class ProfileNamesTest : public testing::Test {
protected:
    // Each test starts without a store, so every name read is a default until one is set.
    void SetUp() override { QFile::remove(ApplicationStoreFile()); }
    void TearDown() override
    {
        // One test makes a folder where the store file belongs, so a recursive removal runs before
        // the plain file removal.
        QDir(ApplicationStoreFile()).removeRecursively();
        QFile::remove(ApplicationStoreFile());
    }

    // The two keys differ in their first eight bytes, so they name two different keyboards.
    const QString tx90 = KeyboardNamesKey(BlockWithIdentity("545839304B420102"));
    const QString other = KeyboardNamesKey(BlockWithIdentity("0102030405060708"));
};

TEST_F(ProfileNamesTest, AKeyboardIsKnownByTheFirstEightBytesOfItsBlockAlone)
{
    // The key is those eight bytes written as uppercase hex. Bytes 8, 10 and 12 changing leave it
    // the same.
    EXPECT_EQ(tx90, "545839304B420102");
    ConfigBlock updated = BlockWithIdentity("545839304B420102");
    updated.bytes[8] = 0x06;   // new firmware
    updated.bytes[10] = 2;     // another active profile
    updated.bytes[12] = 0x11;  // other modes
    EXPECT_EQ(KeyboardNamesKey(updated), tx90) << "the names outlive a firmware update and a profile switch";
}

TEST_F(ProfileNamesTest, EachSlotHasItsDefaultNameUntilOneIsKept)
{
    for (int slot = 0; slot < kProfileCount; ++slot) {
        // Defaults count from one: slot 0 is "Profile 1". An empty keyboard key gives the same
        // defaults.
        EXPECT_EQ(ProfileName(tx90, slot), QStringLiteral("Profile %1").arg(slot + 1));
        EXPECT_EQ(ProfileName(QString(), slot), QStringLiteral("Profile %1").arg(slot + 1)) << "no keyboard known";
    }
}

TEST_F(ProfileNamesTest, NamesAreKeptPerKeyboardWithoutTheirOuterBlanks)
{
    // Only the outer blanks are trimmed; the ampersand and the tags are stored unchanged.
    ASSERT_EQ(SetProfileName(tx90, 1, QStringLiteral("  Gaming & <b>chat</b> ")), ProfileNameChange::Stored);
    EXPECT_EQ(ProfileName(tx90, 1), "Gaming & <b>chat</b>") << "kept as typed; whoever shows it escapes it";
    EXPECT_EQ(ProfileName(tx90, 0), "Profile 1") << "the other slots keep theirs";
    EXPECT_EQ(ProfileName(other, 1), "Profile 2") << "another keyboard has names of its own";

    ASSERT_EQ(SetProfileName(other, 1, QStringLiteral("Work")), ProfileNameChange::Stored);
    EXPECT_EQ(ProfileName(tx90, 1), "Gaming & <b>chat</b>");
    EXPECT_EQ(ProfileName(other, 1), "Work");

    // Blanks trim to an empty name, which is still Stored but reads back as the default again.
    ASSERT_EQ(SetProfileName(tx90, 1, QStringLiteral("   ")), ProfileNameChange::Stored);
    EXPECT_EQ(ProfileName(tx90, 1), "Profile 2") << "an empty name brings the default back";
}

TEST_F(ProfileNamesTest, NamesThatCannotBeShownOrKeptAreRefusedAndTheOldOneStays)
{
    ASSERT_EQ(SetProfileName(tx90, 2, QStringLiteral("Old")), ProfileNameChange::Stored);
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\xAE");  // two UTF-16 units, one character
    const struct {
        const char* name;
        QString text;
        ProfileNameChange expected;
    } rows[] = {
        {"32 characters", QString(32, u'x'), ProfileNameChange::Stored},
        {"33 characters", QString(33, u'x'), ProfileNameChange::TooLong},
        {"32 characters outside the BMP count as 32", emoji.repeated(32), ProfileNameChange::Stored},
        {"32 characters once the blanks at the ends are dropped",
         QString(10, u' ') + QString(32, u'y') + QString(10, u' '), ProfileNameChange::Stored},
        {"a line break", QStringLiteral("a\nb"), ProfileNameChange::ControlCharacter},
        {"a tab", QStringLiteral("a\tb"), ProfileNameChange::ControlCharacter},
        {"an escape sequence", QStringLiteral("a\x1b[31mb"), ProfileNameChange::ControlCharacter},
        {"a turn of writing direction", QStringLiteral("a") + QChar(0x202E) + QStringLiteral("b"),
         ProfileNameChange::ControlCharacter},
        {"a line separator", QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b"),
         ProfileNameChange::ControlCharacter},
        {"half a surrogate pair", QStringLiteral("a") + QChar(0xD83C), ProfileNameChange::ControlCharacter},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row first resets the slot to "Old", so a refused row can be seen to leave the
        // previous name in place.
        ASSERT_EQ(SetProfileName(tx90, 2, QStringLiteral("Old")), ProfileNameChange::Stored);
        EXPECT_EQ(SetProfileName(tx90, 2, row.text), row.expected);
        EXPECT_EQ(ProfileName(tx90, 2), row.expected == ProfileNameChange::Stored ? row.text.trimmed() : "Old");
        // ProfileNameRefusal gives an empty text for Stored and a message for each refusal.
        EXPECT_EQ(ProfileNameRefusal(row.expected).isEmpty(), row.expected == ProfileNameChange::Stored);
    }
}

TEST_F(ProfileNamesTest, WithoutAKeyboardOrASlotNothingIsKept)
{
    // An empty key and slots outside 0 to 2 (3 and -1 here) all give NoKeyboard, and none of them
    // creates the store file.
    EXPECT_EQ(SetProfileName(QString(), 0, QStringLiteral("Gaming")), ProfileNameChange::NoKeyboard);
    EXPECT_EQ(SetProfileName(tx90, 3, QStringLiteral("Gaming")), ProfileNameChange::NoKeyboard);
    EXPECT_EQ(SetProfileName(tx90, -1, QStringLiteral("Gaming")), ProfileNameChange::NoKeyboard);
    EXPECT_FALSE(QFileInfo::exists(ApplicationStoreFile()));
}

TEST_F(ProfileNamesTest, AStoreThatCannotBeWrittenIsSaid)
{
    // A folder at the store's path makes the write fail. The result is NotStored, the default name
    // stays, and the refusal text names the file.
    ASSERT_TRUE(QDir().mkpath(ApplicationStoreFile()));  // a folder where the file belongs
    EXPECT_EQ(SetProfileName(tx90, 0, QStringLiteral("Gaming")), ProfileNameChange::NotStored);
    EXPECT_EQ(ProfileName(tx90, 0), "Profile 1");
    EXPECT_TRUE(ProfileNameRefusal(ProfileNameChange::NotStored).contains(ApplicationStoreFile()));
}

// The store is a file anyone may edit: a name kept there that would be refused as a new one shows as the
// default, never as a line break or a turn of direction in a caption or in tesselctl's output.
TEST_F(ProfileNamesTest, AHandEditedNameThatWouldBeRefusedShowsAsTheDefault)
{
    ASSERT_EQ(SetProfileName(tx90, 0, QStringLiteral("Gaming")), ProfileNameChange::Stored);
    // Names are kept in the section "KEYBOARD_" followed by the key, under entry "Name" plus the
    // slot number. The three values tried are a line break, 40 characters over the limit, and a
    // control character.
    const QString section = QStringLiteral("KEYBOARD_") + tx90;
    for (const QString& kept : {QStringLiteral("two\nlines"), QString(40, u'z'), QStringLiteral("a\x07")}) {
        ASSERT_TRUE(WriteProfileString(section, u"Name0", kept));
        EXPECT_EQ(ProfileName(tx90, 0), "Profile 1") << kept.toStdString();
    }
}

}  // namespace
