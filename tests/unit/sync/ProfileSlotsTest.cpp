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
#include <optional>
#include <string>

namespace {

// Exercises ProfileSlots, which ties the working profile file ($Profile0 in the temporary
// directory) to the Models and the FakeKeyboard. Import applies a file to all three profiles,
// export writes one, and LoadWorkingFile rebuilds the edit model from the keyboard or falls back.
// PlanSwitch decides what happens to pending edits before a switch, and SwitchKeyboardProfile
// writes the active profile. RecordingProfileWindow stands in for the window: it holds the pending
// flag that ProfileSlots reads and clears, and whether the key editor is open. Cases check the
// returned enums, the messages ScriptedPrompts records, the edit model and the file's bytes.
class RecordingProfileWindow final : public ProfileWindow {
public:
    bool HasPendingChanges() const override { return pending; }
    void SetPendingChanges(bool value) override { pending = value; }
    bool KeyEditorOpen() const override { return editorOpen; }

    bool pending = false;
    bool editorOpen = false;
};

// A missing or unreadable file reads as empty bytes.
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
        // Imports and applies need a macro capacity, and no arrival read sets one here.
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
        // Texts are indexed by bank * kBankSize + slot, so bank 0's F1 is just kSlotF1.
        image->texts.Set(kSlotF1, u"/usr/bin/calc");
        image->macros.records = {MakeMacro(1, u"Hi", 1, {Down(0x23, 10), Up(0x23, 0)})};
        EXPECT_EQ(WriteProfileFile(Path(name), *image), 1);
        return Path(name);
    }

    // The text of each prompt shown so far, in the order shown.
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
    // Declared last, so dir, models, prompts and window are built before it binds to them and
    // calls Path.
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

    // Ten key-table chunks for each of profiles 0, 1 and 2: the import wrote every table.
    std::vector<int> chunks;
    for (int profile : {0, 1, 2})
        chunks.insert(chunks.end(), 10, profile);
    EXPECT_EQ(keyboard.KeyTableWrites(), chunks);
    const FakeKeyboard::Memory memory = keyboard.Contents();
    EXPECT_EQ(ToHex(std::span(memory.tables[2]).subspan(3 * kIndexA, 3)), "050100");  // the first macro
    // After the apply, the working file holds exactly the imported file's bytes.
    EXPECT_EQ(ReadAll(Path("$Profile0")), ReadAll(file));
}

TEST_F(ProfileSlotsTest, ImportFailuresAndWhatTheyLeave)
{
    const QString good = WriteImportFile("good.tsp");
    // A copy of the good file with one header byte changed, so only the header check fails.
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
    } cases[] = {
        {"a header check fails: both messages",
         "header.tsp",
         -1,
         ProfileSlots::ImportResult::Invalid,
         {"bad header: " + Path("header.tsp"), "import failed"},
         false},
        {"no such file", "missing.tsp", -1, ProfileSlots::ImportResult::Invalid, {"import failed"}, false},
        {"the keyboard refuses the key tables",
         "good.tsp",
         kCmdWriteKeyTable,
         ProfileSlots::ImportResult::ApplyFailed,
         {"import failed"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh working file whose bytes every outcome must keep.
        ASSERT_EQ(NewProfileFile(Path("$Profile0")), 1);
        const QByteArray workingBefore = ReadAll(Path("$Profile0"));
        auto held = std::make_unique<Models>();
        held->presence.SetMacroCapacity(1024);
        // A marker edit: it survives a rejected file and is lost once the model is replaced by the
        // import.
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
        // A header failure shows a message naming the file before the general one; a missing file
        // or a refused write shows only the general one.
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(held->edit.keyImage.Bank(1)[kSlotB].type, c.modelReplaced ? kActionDefault : kActionDisabled);
        // Even with the model replaced, a refused apply leaves the working file untouched.
        EXPECT_EQ(ReadAll(Path("$Profile0")), workingBefore);
        if (!c.modelReplaced) {
            // A rejected file never reaches the keyboard.
            EXPECT_TRUE(keyboard.Commands().empty());
        }
    }
}

TEST_F(ProfileSlotsTest, ImportWithoutAWorkingFileDoesNotCreateOne)
{
    // The import applies without a working file but creates none, and a later save reports success
    // without creating one either.
    EXPECT_EQ(profiles.ImportFile(WriteImportFile("import.tsp")), ProfileSlots::ImportResult::Done);
    EXPECT_FALSE(QFileInfo::exists(Path("$Profile0")));
    EXPECT_TRUE(profiles.SaveWorkingFile());
    EXPECT_FALSE(QFileInfo::exists(Path("$Profile0")));
}

TEST_F(ProfileSlotsTest, ExportKeepsTheTextsThatImportRestores)
{
    // Text keys in two banks, each text at bank * kBankSize + slot.
    models->edit.keyImage.Bank(1)[kSlotF1].type = kActionTextBlock;
    models->edit.texts.Set(kBankSize + kSlotF1, u"Dear Sir or Madam,");
    models->edit.keyImage.Bank(2)[kSlotF1].type = kActionLaunch;
    models->edit.texts.Set(2 * kBankSize + kSlotF1, u"/opt/tool --flag");
    ASSERT_EQ(profiles.ExportFile(Path("export.tsp")), 1);
    EXPECT_EQ(ProfileFileDialog().defaultSuffix, QStringLiteral("tsp"));

    auto other = std::make_unique<Models>();
    other->presence.SetMacroCapacity(1024);
    ScriptedPrompts otherPrompts;
    RecordingProfileWindow otherWindow;
    ProfileSlots importer(*other, otherPrompts, otherWindow, Path("$Profile0"));
    ASSERT_EQ(importer.ImportFile(Path("export.tsp")), ProfileSlots::ImportResult::Done);
    EXPECT_EQ(other->edit.texts.Text(kBankSize + kSlotF1), std::u16string_view(u"Dear Sir or Madam,"));
    EXPECT_EQ(other->edit.texts.Text(2 * kBankSize + kSlotF1), std::u16string_view(u"/opt/tool --flag"));
    EXPECT_EQ(other->edit.keyImage.Bank(1)[kSlotF1].type, kActionTextBlock);
}

TEST_F(ProfileSlotsTest, LoadingTheWorkingFileRebuildsItFromTheKeyboardOrKeepsIt)
{
    FakeKeyboard::Memory memory = keyboard.Contents();
    memory.tables[0][3 * kIndexA + 2] = 0x05;  // A sends B in profile 0
    keyboard.SetContents(memory);

    // What the working file held before: a disabled F1 that the keyboard does not have.
    auto saved = std::make_unique<ProfileImage>();
    NewProfileImage(*saved);
    saved->keyImage.Bank(0)[kSlotF1].type = kActionDisabled;

    const struct {
        const char* what;
        int failingCommand;
        bool workingFileBefore;
        ProfileSlots::WorkingFileLoad expected;
        uint16_t expectedA;
        uint16_t expectedF1;
    } cases[] = {
        {"the keyboard's tables", -1, true, ProfileSlots::WorkingFileLoad::FromKeyboard, kActionSingleKey,
         kActionDefault},
        {"a table that cannot be read keeps the working file", kCmdReadKeyTable, true,
         ProfileSlots::WorkingFileLoad::KeptWorkingFile, kActionDefault, kActionDisabled},
        {"an unknown profile keeps the working file", kCmdReadConfigBlock, true,
         ProfileSlots::WorkingFileLoad::KeptWorkingFile, kActionDefault, kActionDisabled},
        {"nothing read and no working file: a default image", kCmdReadKeyTable, false,
         ProfileSlots::WorkingFileLoad::Blank, kActionDefault, kActionDefault},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts either with the saved working file or with none.
        QFile::remove(Path("$Profile0"));
        if (c.workingFileBefore) {
            ASSERT_EQ(WriteProfileFile(Path("$Profile0"), *saved), 1);
        }
        const QByteArray before = ReadAll(Path("$Profile0"));
        // Every outcome overwrites this edit, including Blank.
        models->edit.keyImage.Bank(0)[kSlotA].type = kActionTextBlock;  // an edit the load replaces
        // The profile must be learned again, so a failed config read leaves it unknown.
        ForgetCurrentProfile();
        keyboard.FailCommand(c.failingCommand);

        EXPECT_EQ(profiles.LoadWorkingFile(), c.expected);
        // FromKeyboard takes A from the keyboard and gives F1 the default, losing the file's
        // disabled F1; the fallbacks take both from the file or from a new image.
        EXPECT_EQ(models->edit.keyImage.Bank(0)[kSlotA].type, c.expectedA);
        EXPECT_EQ(models->edit.keyImage.Bank(0)[kSlotF1].type, c.expectedF1);
        if (c.expected != ProfileSlots::WorkingFileLoad::FromKeyboard) {
            EXPECT_EQ(ReadAll(Path("$Profile0")), before) << "the working file is left as it was";
        }
        // After any outcome, no file named with .read is left beside the working file.
        EXPECT_FALSE(QFileInfo::exists(Path("$Profile0.read")));
    }
}

// A replug after an apply that did not get through: the user's edits stay over what the keyboard now holds,
// which another program may have changed meanwhile.
TEST_F(ProfileSlotsTest, EditsTheKeyboardHasNotTakenAreLaidOverARead)
{
    using Load = ProfileSlots::WorkingFileLoad;
    using Pending = ProfileSlots::PendingEdits;
    const KeyAction sendsB{kActionSingleKey, 0, 0x30, 0, 0};
    const KeyAction launches{kActionLaunch, 0, 0, 0, 0};
    const struct {
        const char* what;
        Pending pending;
        std::optional<KeyAction> edit;  // of profile 0's A
        bool addMacro;
        int failingCommand;
        Load expected;
        bool editKept;
        int macros;
    } cases[] = {
        {"an edited key is laid over the read", Pending::Keep, sendsB, false, -1, Load::EditsOverKeyboard, true, 0},
        {"an edited program key comes with its text", Pending::Keep, launches, false, -1, Load::EditsOverKeyboard, true,
         0},
        {"an edited macro list is laid over the read", Pending::Keep, std::nullopt, true, -1, Load::EditsOverKeyboard,
         false, 1},
        {"nothing edited: the read alone", Pending::Keep, std::nullopt, false, -1, Load::FromKeyboard, false, 0},
        {"dropped edits give way to the read", Pending::Drop, sendsB, true, -1, Load::FromKeyboard, false, 0},
        {"a read that fails leaves the edits", Pending::Keep, sendsB, true, kCmdReadKeyTable, Load::KeptEdits, true, 1},
    };
    ASSERT_EQ(NewProfileFile(Path("$Profile0")), 1);
    const FakeKeyboard::Memory factory = keyboard.Contents();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        keyboard.SetContents(factory);
        keyboard.FailCommand(-1);
        ForgetCurrentProfile();
        // A first load from the factory contents gives a clean baseline before the case's edits.
        ASSERT_EQ(profiles.LoadWorkingFile(), Load::FromKeyboard);
        if (c.edit) {
            models->edit.keyImage.Bank(0)[kSlotA] = *c.edit;
            if (c.edit->type == kActionLaunch)
                models->edit.texts.Set(kSlotA, u"/usr/bin/calc");
        }
        if (c.addMacro)
            models->edit.macros.records = {MakeMacro(1, u"Hi", 1, {Down(0x23, 10)})};
        FakeKeyboard::Memory changed = factory;
        changed.tables[2][3 * kIndexA + 2] = 0x05;  // another program made profile 2's A send B
        keyboard.SetContents(changed);
        keyboard.FailCommand(c.failingCommand);
        ForgetCurrentProfile();
        // editGeneration must rise by exactly one when a read replaced the edit model, and stay
        // put otherwise.
        const uint64_t generation = models->editGeneration;

        EXPECT_EQ(profiles.LoadWorkingFile(c.pending), c.expected);
        const uint16_t editedType = c.edit ? c.edit->type : uint16_t(kActionDefault);
        EXPECT_EQ(models->edit.keyImage.Bank(0)[kSlotA].type, c.editKept ? editedType : uint16_t(kActionDefault));
        // A launch key keeps its text only when its edit was kept.
        EXPECT_EQ(models->edit.texts.Text(kSlotA).has_value(), c.editKept && editedType == kActionLaunch);
        EXPECT_EQ(models->edit.macros.Count(), c.macros);
        // A negative failing command means nothing failed and the keyboard was read.
        const bool read = c.failingCommand < 0;
        EXPECT_EQ(models->edit.keyImage.Bank(2)[kSlotA].type, read ? kActionSingleKey : kActionDefault)
            << "the keyboard's own change comes in with the read";
        EXPECT_EQ(models->editGeneration, generation + (read ? 1 : 0));
        auto file = std::make_unique<ProfileImage>();
        ASSERT_EQ(ReadProfileFile(Path("$Profile0"), *file), 1);
        // Whatever edits are kept, the working file holds the keyboard's profile 0 A, which is the
        // default.
        EXPECT_EQ(file->keyImage.Bank(0)[kSlotA].type, kActionDefault) << "the working file mirrors the keyboard";
    }
}

TEST_F(ProfileSlotsTest, ReadBackKeepsTheTextsOfKeysThatAreStillLaunchOrTextKeys)
{
    // F1's index in a raw table, as kIndexA is A's; its third byte sits at 3 * 2 + 2 = 8.
    constexpr int kIndexF1 = 2;
    // The keyboard keeps no texts: the working file's texts survive a rebuild where the key kept its kind.
    ASSERT_EQ(profiles.ImportFile(WriteImportFile("import.tsp")), ProfileSlots::ImportResult::Done);
    // Replaces the working file with a new one; the save below then writes the imported model into
    // it, launch text included.
    ASSERT_EQ(NewProfileFile(Path("$Profile0")), 1);
    ASSERT_TRUE(profiles.SaveWorkingFile());
    ASSERT_EQ(models->edit.keyImage.Bank(0)[kSlotF1].type, kActionLaunch);

    ForgetCurrentProfile();
    // The rebuild reads F1 back as a launch key and restores its text from the working file.
    ASSERT_EQ(profiles.LoadWorkingFile(), ProfileSlots::WorkingFileLoad::FromKeyboard);
    ASSERT_EQ(models->edit.keyImage.Bank(0)[kSlotF1].type, kActionLaunch);
    EXPECT_EQ(models->edit.texts.Text(kSlotF1), std::u16string_view(u"/usr/bin/calc"));
    auto reread = std::make_unique<ProfileImage>();
    ASSERT_EQ(ReadProfileFile(Path("$Profile0"), *reread), 1);
    EXPECT_EQ(reread->texts.Text(kSlotF1), std::u16string_view(u"/usr/bin/calc")) << "and the working file keeps it";

    // A key that is another kind of key on the keyboard now takes no text.
    FakeKeyboard::Memory memory = keyboard.Contents();
    // Sets F1's third byte in profile 0 to 0x05, the value that makes A send B in the other tests,
    // so F1 is no longer a launch key.
    memory.tables[0][3 * kIndexF1 + 2] = 0x05;
    keyboard.SetContents(memory);
    ForgetCurrentProfile();
    ASSERT_EQ(profiles.LoadWorkingFile(), ProfileSlots::WorkingFileLoad::FromKeyboard);
    EXPECT_NE(models->edit.keyImage.Bank(0)[kSlotF1].type, kActionLaunch);
    EXPECT_FALSE(models->edit.texts.Text(kSlotF1).has_value());
}

TEST_F(ProfileSlotsTest, PlanningAProfileSwitch)
{
    ASSERT_EQ(NewProfileFile(Path("$Profile0")), 1);
    const struct {
        const char* what;
        int slot;
        bool editorOpen;
        bool pending;
        bool answerYes;
        ProfileSlots::SwitchPlan expected;
        bool pendingAfter;
        std::vector<QString> messages;
    } cases[] = {
        {"no pending changes", 2, false, false, false, ProfileSlots::SwitchPlan::Switch, false, {}},
        {"a negative slot is no slot", -1, false, false, false, ProfileSlots::SwitchPlan::Refused, false, {}},
        {"the key editor is open", 2, true, true, false, ProfileSlots::SwitchPlan::Refused, true, {"close the editor"}},
        {"pending, answered yes: applied first",
         2,
         false,
         true,
         true,
         ProfileSlots::SwitchPlan::SwitchAfterApply,
         true,
         {"apply first?"}},
        {"pending, answered no: dropped",
         0,
         false,
         true,
         false,
         ProfileSlots::SwitchPlan::SwitchAfterDiscard,
         false,
         {"apply first?"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPrompts shown;
        // The queued answer is used only if the question is asked.
        shown.QueueYesNo(c.answerYes);
        RecordingProfileWindow recorder;
        recorder.editorOpen = c.editorOpen;
        recorder.pending = c.pending;
        ProfileSlots switcher(*models, shown, recorder, Path("$Profile0"));
        keyboard.MarkReports();

        // A negative slot is refused without asking, and an open editor refuses with its own
        // message and leaves pending set.
        EXPECT_EQ(switcher.PlanSwitch(c.slot), c.expected);
        EXPECT_EQ(recorder.pending, c.pendingAfter);
        std::vector<QString> messages;
        for (const ScriptedPrompts::Shown& prompt : shown.ShownPrompts())
            messages.push_back(prompt.text);
        EXPECT_EQ(messages, c.messages);
        EXPECT_TRUE(keyboard.Commands().empty()) << "the questions never reach the keyboard";
    }
}

TEST_F(ProfileSlotsTest, SwitchingTheKeyboardsProfile)
{
    const struct {
        int slot;
        bool expected;
        int activeAfter;
    } cases[] = {{2, true, 2}, {5, true, 0}, {-1, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        FakeKeyboard::Memory memory = keyboard.Contents();
        // Every case starts with the keyboard on profile 1 and no cached profile.
        memory.config[10] = 1;
        keyboard.SetContents(memory);
        ForgetCurrentProfile();
        EXPECT_EQ(profiles.SwitchKeyboardProfile(c.slot), c.expected);
        EXPECT_EQ(keyboard.Contents().config[10], c.activeAfter);
    }
    // With the config write refused, the call reports failure and profile 1 stays active.
    keyboard.FailCommand(kCmdWriteConfigBlock);
    EXPECT_FALSE(profiles.SwitchKeyboardProfile(2)) << "a write the keyboard refused is no switch";
    EXPECT_EQ(keyboard.Contents().config[10], 1);
}

TEST_F(ProfileSlotsTest, AnsweringNoReloadsTheModelFromTheWorkingFileOrKeepsTheEditsPending)
{
    ASSERT_EQ(NewProfileFile(Path("$Profile0")), 1);
    models->edit.keyImage.Bank(1)[kSlotA].type = kActionDisabled;
    window.pending = true;
    prompts.QueueYesNo(false);
    // Answering no reloads the model from the working file, where A is the default, and clears the
    // pending flag.
    EXPECT_EQ(profiles.PlanSwitch(1), ProfileSlots::SwitchPlan::SwitchAfterDiscard);
    EXPECT_EQ(models->edit.keyImage.Bank(1)[kSlotA].type, kActionDefault);
    EXPECT_FALSE(window.pending);

    // Without a working file to go back to, the edits are not dropped and not taken for the keyboard's.
    ASSERT_TRUE(QFile::remove(Path("$Profile0")));
    models->edit.keyImage.Bank(1)[kSlotA].type = kActionDisabled;
    window.pending = true;
    prompts.QueueYesNo(false);
    EXPECT_EQ(profiles.PlanSwitch(1), ProfileSlots::SwitchPlan::SwitchAfterDiscard);
    // With no file to reload from, the plan still says discard, but the edit and the pending flag
    // both stay.
    EXPECT_EQ(models->edit.keyImage.Bank(1)[kSlotA].type, kActionDisabled);
    EXPECT_TRUE(window.pending);

    // The question is asked again after it ended, whichever way.
    prompts.QueueYesNo(true);
    EXPECT_EQ(profiles.PlanSwitch(2), ProfileSlots::SwitchPlan::SwitchAfterApply);
}

// An apply saves the working file before it writes the keyboard; when the keyboard did not take the
// writes, the file holds edits the keyboard never had, and a discard must not bring them back as if they
// were on it.
TEST_F(ProfileSlotsTest, DiscardingAfterAnApplyCutShortGoesBackToWhatTheKeyboardHolds)
{
    ASSERT_EQ(NewProfileFile(Path("$Profile0")), 1);
    // Loading from the keyboard first establishes that the keyboard's A is the default.
    ASSERT_EQ(profiles.LoadWorkingFile(), ProfileSlots::WorkingFileLoad::FromKeyboard);
    models->edit.keyImage.Bank(1)[kSlotA].type = kActionDisabled;
    // The working file now holds an edit the keyboard never took, as an apply cut short would
    // leave it.
    ASSERT_TRUE(profiles.SaveWorkingFile());
    window.pending = true;

    prompts.QueueYesNo(false);
    EXPECT_EQ(profiles.PlanSwitch(1), ProfileSlots::SwitchPlan::SwitchAfterDiscard);
    // The discard goes back to the keyboard's default A, not to the disabled A saved in the file.
    EXPECT_EQ(models->edit.keyImage.Bank(1)[kSlotA].type, kActionDefault);
    EXPECT_FALSE(window.pending);
    auto file = std::make_unique<ProfileImage>();
    ASSERT_EQ(ReadProfileFile(Path("$Profile0"), *file), 1);
    EXPECT_EQ(file->keyImage.Bank(1)[kSlotA].type, kActionDefault) << "the working file follows the keyboard";
}

}  // namespace
