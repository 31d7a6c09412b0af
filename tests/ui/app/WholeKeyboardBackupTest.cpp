// The menu button's back-up and restore of the whole keyboard as a keyboard document, against the emulated
// keyboard: the job runs on the keyboard worker, and what the keyboard holds afterwards is what was backed up.
#include "CTesselDlgTestPeer.h"

#include "AppTestSupport.h"
#include "app/KeyPicture.h"
#include "model/KeyAction.h"
#include "model/ProfileFile.h"
#include "skin/MainIds.h"
#include "storage/FormatText.h"
#include "storage/Localisation.h"

#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The slot that Record uses for key A, in the window's key records.
constexpr int kSlotA = 0x1E;
// Each entry in the keyboard's key table is three bytes, so A's entry starts at byte 3 × 64 = 192.
constexpr int kIndexA = 64;  // A's place in the keyboard's key table
// The three bytes expected at A's entry once the key is mapped to B.
const QByteArray kDescriptorOfB = QByteArray::fromHex("020205");

class WholeKeyboardBackupTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        StartKeyboard();
        StartWindow(true);
        ASSERT_TRUE(WaitStartedWith(1));
        // The window must be shown. Over a hidden window, the series' messages would be held back
        // and never reach the prompts.
        window->OnOpen();  // the menu button is on the shown window, which shows the series' messages
        // Opening the menu once creates its actions. Hiding it keeps them available to trigger()
        // without waiting for input.
        window->OnCommand(MainId::kMenu);
        CTesselDlgTestPeer::ButtonMenu(*window).hide();
    }

    void Restore(const QString& path)
    {
        // The queued path answers the file dialog that the restore action (action 0) opens.
        prompts.QueueFile(path);
        CTesselDlgTestPeer::ButtonMenu(*window).actions()[0]->trigger();
        ASSERT_TRUE(WaitSeriesDone());
    }

    // For example, profile 2 gives mid(192, 3), A's three bytes in that profile's table.
    QByteArray DescriptorOfA(int profile) const { return DumpKeyTable(profile).mid(3 * kIndexA, 3); }
    // The dump's list is joined with spaces, so two states compare as single strings.
    QString Lighting() const { return Dump().value("lighting").toVariant().toStringList().join(u' '); }
    QString KeyColours() const { return Dump().value("key_colours").toVariant().toStringList().join(u' '); }

    QTemporaryDir files;
};

TEST_F(WholeKeyboardBackupTest, TheDocumentBringsBackKeysLightingAndColours)
{
    // Changes the lighting so that the back-up carries a value of its own.
    ASSERT_TRUE(Control({"poke", "lighting", "1", "0", "0b0305"}));
    const QString lighting = Lighting();
    // An edit in the window only. The document is expected to show it as A mapped to B.
    Record(2, kSlotA) = {kActionSingleKey, 0, 0x30, 0, 0};
    window->Picture().RefreshAllKeys();
    const QString document = files.filePath("whole.json");
    prompts.QueueFile(document);
    CTesselDlgTestPeer::ButtonMenu(*window).actions()[1]->trigger();
    ASSERT_TRUE(WaitSeriesDone());
    QFile written(document);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    EXPECT_TRUE(text.contains(R"("A": { "action": "key", "key": "B" })"));
    EXPECT_TRUE(text.contains(R"("mode": 11,)"));

    // Both the lighting and the key are changed back, so the restore has to bring back each of
    // them.
    ASSERT_TRUE(Control({"poke", "lighting", "1", "0", "010101"}));
    ASSERT_NE(Lighting(), lighting);
    Record(2, kSlotA) = {};
    Restore(document);
    EXPECT_EQ(Lighting(), lighting);
    EXPECT_EQ(DescriptorOfA(2), kDescriptorOfB) << "the restore writes every profile's keys";
    EXPECT_EQ(Record(2, kSlotA).type, kActionSingleKey) << "and the window shows them";
    // After a restore nothing is left unsaved, and every queued answer was used.
    EXPECT_FALSE(Profiles().HasPendingChanges());
    EXPECT_EQ(prompts.UnusedAnswers(), 0u);
}

TEST_F(WholeKeyboardBackupTest, ADocumentWithAMistakeIsNamedAndNothingIsSent)
{
    const QString document = files.filePath("broken.json");
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\n  \"format\": \"tx90-keyboard\",\n  \"version\": 7\n}\n");
    file.close();
    const QString lighting = Lighting();
    const QString colours = KeyColours();
    const int reports = Dump().value("reports").toInt();

    Restore(document);
    ASSERT_FALSE(prompts.ShownPrompts().empty());
    EXPECT_EQ(prompts.ShownPrompts().back().text,
              FormatText(LoadText(u"DOCUMENT_RESTORE_REFUSED"),
                         QStringLiteral("line 3, version: must be 1, the version this program reads")));
    // The report count is unchanged, so nothing at all was sent to the keyboard.
    EXPECT_EQ(Dump().value("reports").toInt(), reports);
    EXPECT_EQ(Lighting(), lighting);
    EXPECT_EQ(KeyColours(), colours);
}

TEST_F(WholeKeyboardBackupTest, AProfileFileRestoreSaysTheLightingStaysAsItWas)
{
    auto image = std::make_unique<ProfileImage>();
    NewProfileImage(*image);
    // A profile file holds keys only. It restores A in bank 1 and leaves the lighting as it was,
    // which the message says.
    image->keyImage.Bank(1)[kSlotA] = {kActionSingleKey, 0, 0x30, 0, 0};
    const QString path = files.filePath("keys.tsp");
    ASSERT_EQ(WriteProfileFile(path, *image), 1);
    const QString lighting = Lighting();

    Restore(path);
    EXPECT_EQ(DescriptorOfA(1), kDescriptorOfB);
    ASSERT_FALSE(prompts.ShownPrompts().empty());
    EXPECT_EQ(prompts.ShownPrompts().back().text, LoadText(u"RESTORE_KEEPS_LIGHTING"));
    EXPECT_EQ(Lighting(), lighting);
}

}  // namespace
