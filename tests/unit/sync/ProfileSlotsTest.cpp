// The working profile file, switching the keyboard's profile, import and export, against a keyboard in
// memory and a window that records what it is asked.
#include "FakeKeyboard.h"
#include "MacroFixtures.h"
#include "ScriptedPrompts.h"
#include "SyncTestSupport.h"

#include "device/CommandSet.h"
#include "model/ConfigBlock.h"
#include "model/ProfileFile.h"
#include "model/ProfileSlots.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class RecordingProfileWindow final : public ProfileWindow {
public:
    bool HasPendingChanges() const override { return pending; }
    void SetPendingChanges(bool value) override
    {
        pending = value;
        calls.push_back(value ? "pending" : "no pending");
    }
    void ApplyPendingChanges() override { calls.push_back("apply"); }
    bool KeyEditorOpen() const override { return editorOpen; }
    void ProfileManagerSelected(int slot) override { calls.push_back("manager " + std::to_string(slot)); }
    void RedrawKeyAssignments() override { calls.push_back("redraw"); }
    void RefreshProfileCaption() override { calls.push_back("caption"); }

    bool pending = false;
    bool editorOpen = false;
    std::vector<std::string> calls;
};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ProfileSlotsTest : public testing::Test {
protected:
    void SetUp() override
    {
        UseTestLanguage(dir);
        ForgetCurrentProfile();
        models->presence.SetMacroCapacity(1024);
    }
    void TearDown() override
    {
        ForgetCurrentProfile();
        SetLanguageFolder(QString());
    }

    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // A file whose profile 2 plays a macro on A and whose profile 0 launches a program from F1.
    QString WriteImportFile(const char* name)
    {
        auto image = std::make_unique<ProfileImage>();
        NewProfileImage(*image);
        image->keyImage.Bank(2)[kSlotA] = {kActionMacro, 1, 1, 0, 0};
        image->keyImage.Bank(0)[kSlotF1].type = kActionLaunch;
        image->texts.Set(kSlotF1, u"/usr/bin/calc");
        image->macros.records = {MakeMacro(1, u"Hi", 1, {Down(0x23, 10), Up(0x23, 0)})};
        EXPECT_EQ(WriteProfileFile(Path(name), *image), 1);
        return Path(name);
    }

    std::vector<QString> Messages() const
    {
        std::vector<QString> texts;
        for (const ScriptedPrompts::Shown& shown : prompts.ShownPrompts())
            texts.push_back(shown.text);
        return texts;
    }

    QTemporaryDir dir;
    FakeKeyboard keyboard{1, 8};
    ScriptedPrompts prompts;
    RecordingProfileWindow window;
    std::unique_ptr<Models> models = std::make_unique<Models>();
    ProfileSlots profiles{*models, prompts, window, Path("$Profile0")};
};

TEST_F(ProfileSlotsTest, ImportAppliesAllThreeProfilesThenRewritesTheWorkingFile)
{
    ASSERT_EQ(NewProfileFile(Path("$Profile0")), 1);
    const QString file = WriteImportFile("import.tsp");
    keyboard.MarkReports();

    EXPECT_EQ(profiles.ImportFile(file), ProfileSlots::ImportResult::Done);
    EXPECT_TRUE(prompts.ShownPrompts().empty());
    EXPECT_EQ(models->edit.keyImage.Bank(2)[kSlotA].type, kActionMacro);
    EXPECT_EQ(models->edit.texts.Text(kSlotF1), std::u16string_view(u"/usr/bin/calc"));

    std::vector<int> chunks;
    for (int profile : {0, 1, 2})
        chunks.insert(chunks.end(), 10, profile);
    EXPECT_EQ(keyboard.KeyTableWrites(), chunks);
    const FakeKeyboard::Memory memory = keyboard.Contents();
    EXPECT_EQ(ToHex(std::span(memory.tables[2]).subspan(3 * kIndexA, 3)), "050100");  // the first macro
    EXPECT_EQ(ReadAll(Path("$Profile0")), ReadAll(file));
    EXPECT_EQ(window.calls, (std::vector<std::string>{"redraw", "no pending"}));
}

TEST_F(ProfileSlotsTest, ImportFailuresAndWhatTheyLeave)
{
    const QString good = WriteImportFile("good.tsp");
    QByteArray badHeader = ReadAll(good);
    badHeader[4] = 2;
    QFile bad(Path("header.tsp"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly) && bad.write(badHeader) == badHeader.size());
    bad.close();

    const struct {
        const char* what;
        const char* file;
        int failingCommand;
        ProfileSlots::ImportResult expected;
        std::vector<QString> messages;
        bool modelReplaced;
        bool pending;
    } cases[] = {
        {"a header check fails: both messages", "header.tsp", -1, ProfileSlots::ImportResult::Invalid,
         {"bad header: " + Path("header.tsp"), "import failed"}, false, false},
        {"no such file", "missing.tsp", -1, ProfileSlots::ImportResult::Invalid, {"import failed"}, false, false},
        {"the keyboard refuses the key tables", "good.tsp", kCmdWriteKeyTable, ProfileSlots::ImportResult::ApplyFailed,
         {"import failed"}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(NewProfileFile(Path("$Profile0")), 1);
        const QByteArray workingBefore = ReadAll(Path("$Profile0"));
        auto held = std::make_unique<Models>();
        held->presence.SetMacroCapacity(1024);
        held->edit.keyImage.Bank(1)[kSlotB].type = kActionDisabled;
        ScriptedPrompts shown;
        RecordingProfileWindow recorder;
        ProfileSlots importer(*held, shown, recorder, Path("$Profile0"));
        keyboard.FailCommand(c.failingCommand);
        keyboard.MarkReports();

        EXPECT_EQ(importer.ImportFile(Path(c.file)), c.expected);
        std::vector<QString> messages;
        for (const ScriptedPrompts::Shown& prompt : shown.ShownPrompts())
            messages.push_back(prompt.text);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(held->edit.keyImage.Bank(1)[kSlotB].type, c.modelReplaced ? kActionDefault : kActionDisabled);
        EXPECT_EQ(ReadAll(Path("$Profile0")), workingBefore);
        EXPECT_EQ(recorder.pending, c.pending);
        if (!c.modelReplaced) {
            EXPECT_TRUE(keyboard.Commands().empty());
        }
    }
}

TEST_F(ProfileSlotsTest, ImportWithoutAWorkingFileDoesNotCreateOne)
{
    EXPECT_EQ(profiles.ImportFile(WriteImportFile("import.tsp")), ProfileSlots::ImportResult::Done);
    EXPECT_FALSE(QFileInfo::exists(Path("$Profile0")));
    EXPECT_TRUE(profiles.SaveWorkingFile());
    EXPECT_FALSE(QFileInfo::exists(Path("$Profile0")));
}

TEST_F(ProfileSlotsTest, ExportKeepsTheTextsThatImportRestores)
{
    models->edit.keyImage.Bank(1)[kSlotF1].type = kActionTextBlock;
    models->edit.texts.Set(kBankSize + kSlotF1, u"Dear Sir or Madam,");
    models->edit.keyImage.Bank(2)[kSlotF1].type = kActionLaunch;
    models->edit.texts.Set(2 * kBankSize + kSlotF1, u"/opt/tool --flag");
    prompts.QueueFile(Path("export.tsp"));
    profiles.ExportProfile();
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].dialog.defaultSuffix, QStringLiteral("tsp"));

    auto other = std::make_unique<Models>();
    other->presence.SetMacroCapacity(1024);
    ScriptedPrompts otherPrompts;
    RecordingProfileWindow otherWindow;
    ProfileSlots importer(*other, otherPrompts, otherWindow, Path("$Profile0"));
    otherPrompts.QueueFile(Path("export.tsp"));
    importer.ImportProfile();
    EXPECT_EQ(other->edit.texts.Text(kBankSize + kSlotF1), std::u16string_view(u"Dear Sir or Madam,"));
    EXPECT_EQ(other->edit.texts.Text(2 * kBankSize + kSlotF1), std::u16string_view(u"/opt/tool --flag"));
    EXPECT_EQ(other->edit.keyImage.Bank(1)[kSlotF1].type, kActionTextBlock);
}

TEST_F(ProfileSlotsTest, LoadingTheWorkingFileRebuildsItFromTheKeyboard)
{
    FakeKeyboard::Memory memory = keyboard.Contents();
    memory.tables[0][3 * kIndexA + 2] = 0x05;  // A sends B in profile 0
    keyboard.SetContents(memory);
    models->edit.keyImage.Bank(0)[kSlotF1].type = kActionDisabled;

    const struct {
        const char* what;
        int failingCommand;
        bool keepPending;
        uint16_t expectedA;
        std::vector<std::string> calls;
    } cases[] = {
        {"the keyboard's tables", -1, false, kActionSingleKey, {"redraw", "no pending"}},
        {"pending changes kept when asked", -1, true, kActionSingleKey, {"redraw"}},
        {"profile unknown: a default image", kCmdReadConfigBlock, false, kActionDefault, {"redraw", "no pending"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ForgetCurrentProfile();
        keyboard.FailCommand(c.failingCommand);
        window.calls.clear();
        profiles.LoadWorkingFile(c.keepPending);
        EXPECT_EQ(models->edit.keyImage.Bank(0)[kSlotA].type, c.expectedA);
        EXPECT_EQ(models->edit.keyImage.Bank(0)[kSlotF1].type, kActionDefault);
        EXPECT_EQ(window.calls, c.calls);
    }
    EXPECT_TRUE(QFileInfo::exists(Path("$Profile0")));
}

TEST_F(ProfileSlotsTest, SelectingAProfile)
{
    const struct {
        const char* what;
        int slot;
        bool editorOpen;
        bool pending;
        bool answerYes;
        int expected;
        int activeAfter;
        std::vector<std::string> calls;
        std::vector<QString> messages;
    } cases[] = {
        {"no pending changes", 2, false, false, false, 1, 2, {"manager 2", "redraw", "caption"}, {}},
        {"a slot past 2 means 0", 5, false, false, false, 1, 0, {"manager 0", "redraw", "caption"}, {}},
        {"the key editor is open", 2, true, false, false, 0, 1, {}, {"close the editor"}},
        {"pending, answered yes: applied first", 2, false, true, true, 1, 2, {"apply", "redraw", "caption"},
         {"apply first?"}},
        {"pending, answered no: dropped", 0, false, true, false, 1, 0, {"no pending", "redraw", "caption"},
         {"apply first?"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeKeyboard::Memory memory = keyboard.Contents();
        memory.config[10] = 1;
        keyboard.SetContents(memory);
        ForgetCurrentProfile();
        ScriptedPrompts shown;
        shown.QueueYesNo(c.answerYes);
        RecordingProfileWindow recorder;
        recorder.editorOpen = c.editorOpen;
        recorder.pending = c.pending;
        ProfileSlots switcher(*models, shown, recorder, Path("$Profile0"));

        EXPECT_EQ(switcher.SelectDeviceProfile(c.slot), c.expected);
        EXPECT_EQ(keyboard.Contents().config[10], c.activeAfter);
        EXPECT_EQ(recorder.calls, c.calls);
        std::vector<QString> messages;
        for (const ScriptedPrompts::Shown& prompt : shown.ShownPrompts())
            messages.push_back(prompt.text);
        EXPECT_EQ(messages, c.messages);
    }
}

TEST_F(ProfileSlotsTest, AnsweringNoReloadsTheModelFromTheWorkingFile)
{
    ASSERT_EQ(NewProfileFile(Path("$Profile0")), 1);
    models->edit.keyImage.Bank(1)[kSlotA].type = kActionDisabled;
    window.pending = true;
    profiles.SelectDeviceProfile(1);
    EXPECT_EQ(models->edit.keyImage.Bank(1)[kSlotA].type, kActionDefault);
    EXPECT_FALSE(window.pending);
}

}  // namespace
