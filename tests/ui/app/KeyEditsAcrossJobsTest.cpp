// The key editor and the window's edits while the keyboard worker reads, imports and applies, against the
// emulated keyboard: no editor copies a model that a queued job is about to replace or stores its copy
// over a newer one, a deleted macro leaves every profile's keys on the macros they played, and edits the
// keyboard did not take survive it being pulled out and plugged in again. Each ends with what the keyboard
// holds.
#include "BusyIndicatorTestPeer.h"
#include "CTesselDlgTestPeer.h"
#include "KeyEditorFixture.h"
#include "Tessel_DlgCompositeTestPeer.h"

#include "app/BusyIndicator.h"
#include "device/CommandSet.h"
#include "model/KeyDescriptor.h"
#include "model/MacroBuffer.h"
#include "model/PresenceThread.h"
#include "model/ProfileFile.h"
#include "model/ProfileFileFormat.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

constexpr int kSlotB = 0x30;

MacroRecord Macro(uint16_t id, std::u16string_view name, KeyCode key)
{
    MacroRecord macro{};
    macro.id = id;
    macro.cycles = 1;
    SetMacroName(macro, name);
    macro.count = 2;
    macro.actions[0] = {10, key, 0};
    macro.actions[1] = {0, key, 1};
    return macro;
}

KeyAction Plays(uint16_t id)
{
    return {kActionMacro, 1, id, 0, 0};
}

class KeyEditsAcrossJobsTest : public KeyEditorFixture {
protected:
    void SetUp() override
    {
        // 20 ms a reply: a series lasts long enough to pull the keyboard out in the middle of it.
        StartKeyboard({"--latency-us", "20000"});
        StartWindow(true);
        ASSERT_TRUE(WaitStartedWith(1));
        ASSERT_EQ(CachedCurrentProfile(), 0);
        MakeEditor();
    }

    void MakeEditor()
    {
        const AppPaths paths = ComputeAppPaths(QStringLiteral(TESSEL_BIN_DIR "/tessel"));
        editor =
            std::make_unique<Tessel_DlgComposite>(window.get(), paths, prompts, shell, keyboard->ModelsOf(), recorder);
        link = std::make_unique<KeyEditorLink>(*window, *editor);
        window->SetSecondaryDialogs(nullptr, editor.get());
    }

    // The program started again on the same keyboard. At 20 ms a reply, the read of the keyboard's arrival
    // lasts over a second; the window counts it as running until its outcome has been handled on this thread,
    // so what the test does between seeing it run and handling events again happens during the read.
    void Restart()
    {
        link.reset();
        editor.reset();
        window.reset();
        keyboard.reset();
        keyboard = std::make_unique<KeyboardService>();
        window = std::make_unique<CTesselDlg>(ComputeAppPaths(QStringLiteral(TESSEL_BIN_DIR "/tessel")), prompts, shell,
                                              *keyboard, true);
        window->Initialise();
        MakeEditor();
    }

    // Three macros played by keys of all three profiles, put on the keyboard by the window's restore.
    void ImportThreeMacros()
    {
        auto image = std::make_unique<ProfileImage>();
        NewProfileImage(*image);
        image->macros.records = {Macro(1, u"M1", kA), Macro(2, u"M2", kB), Macro(3, u"M3", kA)};
        image->keyImage.Bank(0)[kSlotG1] = Plays(2);
        image->keyImage.Bank(0)[kSlotA] = Plays(3);
        image->keyImage.Bank(1)[kSlotB] = Plays(1);
        image->keyImage.Bank(1)[kSlotA] = Plays(2);
        image->keyImage.Bank(2)[kSlotA] = Plays(3);
        image->keyImage.Bank(2)[kSlotG1] = Plays(1);
        Import(*image);
    }
    void Import(ProfileImage& image)
    {
        const QString path = files.filePath(QStringLiteral("import%1.tsp").arg(++imports));
        ASSERT_EQ(WriteProfileFile(path, image), 1);
        prompts.QueueFile(path);
        Profiles().ImportProfile();
        ASSERT_TRUE(WaitSeriesDone());
        ASSERT_TRUE(Settle());
    }

    // The macro each macro key of each profile plays on the keyboard, by name, keyed by profile and place in
    // the key table; "default" for a key that does what the keyboard's default table says.
    std::map<std::pair<int, int>, std::string> PlayedOnTheKeyboard() const
    {
        const QByteArray memory = MacroMemory();
        MacroList macros;
        static_cast<void>(DecodeMacroBuffer(
            std::span(reinterpret_cast<const uint8_t*>(memory.data()), std::size_t(memory.size())), macros));
        const QByteArray defaults = QByteArray::fromHex(Dump().value("default_key_table").toString().toLatin1());
        std::map<std::pair<int, int>, std::string> played;
        for (int profile = 0; profile < kProfileCount; ++profile) {
            const QByteArray table = DumpKeyTable(profile);
            for (int index = 0; 3 * index + 2 < table.size(); ++index) {
                const QByteArray entry = table.mid(3 * index, 3);
                if (uint8_t(entry[0]) == kDescriptorProgram && uint8_t(entry[1]) == kProgramMacro) {
                    const int position = uint8_t(entry[2]);
                    played[{profile, index}] =
                        position < macros.Count()
                            ? QString::fromStdU16String(
                                  std::u16string(MacroName(macros.records[std::size_t(position)])))
                                  .toStdString()
                            : "past the last macro";
                } else if (entry == defaults.mid(3 * index, 3)) {
                    played[{profile, index}] = "default";
                }
            }
        }
        return played;
    }
    int MacrosOnTheKeyboard() const
    {
        const QByteArray memory = MacroMemory();
        return Word(memory, 0) == 0x55AA ? Word(memory, 4) : 0;
    }
    // The messages and questions, without the restore's file dialogs.
    std::vector<QString> Said() const
    {
        std::vector<QString> texts;
        for (const auto& shown : prompts.ShownPrompts()) {
            if (shown.kind == ScriptedPrompts::Kind::Message || shown.kind == ScriptedPrompts::Kind::YesNo)
                texts.push_back(shown.text);
        }
        return texts;
    }
    bool SeriesBegun() const
    {
        for (const QJsonObject& line : emulator->Trace()) {
            const QByteArray report = QByteArray::fromHex(line.value("hex").toString().toLatin1());
            if (line.value("kind").toString() == u"out" && report.size() > 3 && report[3] == kCmdBegin)
                return true;
        }
        return false;
    }

    QTemporaryDir files;
    int imports = 0;
};

// Started with the window in the tray, the user clicks a key and the Macros button while the keyboard's
// arrival is still being read; had an editor opened and OK stored its copy, Apply would write that copy.
TEST_F(KeyEditsAcrossJobsTest, AClickDuringTheArrivalReadOpensNoEditorAndTheMacrosStay)
{
    ImportThreeMacros();
    const auto before = PlayedOnTheKeyboard();
    ASSERT_EQ(MacrosOnTheKeyboard(), 3);
    Restart();
    EXPECT_EQ(keyboard->ModelsOf().edit.macros.Count(), 3) << "the working file is loaded before the window can show";
    EXPECT_EQ(MainWindowTest::Record(1, kSlotB).type, kActionMacro);
    ASSERT_TRUE(WaitUntil([&] { return Profiles().KeySeriesRunning(); })) << "the arrival's read is queued";

    ClickKey(kButtonG1);
    EXPECT_FALSE(editor->isVisible());
    Click(MainId::kMacro);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(BusyIndicatorTestPeer::Showing(CTesselDlgTestPeer::Busy(*window)))
        << "the busy picture says why nothing opened";
    ASSERT_TRUE(WaitSeriesDone());
    ASSERT_TRUE(Settle());
    // What a user does with an editor that did open: OK once the read has ended, then Apply.
    if (editor->isVisible())
        ClickEditor(kOk);
    Click(MainId::kApply);
    ASSERT_TRUE(WaitSeriesDone());
    EXPECT_EQ(MacrosOnTheKeyboard(), 3);
    EXPECT_EQ(PlayedOnTheKeyboard(), before);

    ClickKey(kButtonG1);
    EXPECT_TRUE(editor->isVisible()) << "once the read has ended the editor opens";
    EXPECT_EQ(editor->Macros().Items().Count(), 3);
}

// The editor was open when a restore replaced the model: its OK must not put its older copy back.
TEST_F(KeyEditsAcrossJobsTest, AnEditorOpenedBeforeAnImportFinishedCannotStoreItsCopy)
{
    OpenFor(kButtonA);
    AddMacro();
    ASSERT_TRUE(Tessel_DlgCompositeTestPeer::HasChanges(*editor));
    ImportThreeMacros();
    const auto imported = PlayedOnTheKeyboard();
    ASSERT_EQ(MacrosOnTheKeyboard(), 3);

    ClickEditor(kOk);
    EXPECT_TRUE(editor->isVisible()) << "refused";
    EXPECT_EQ(Said(), std::vector<QString>{LoadText(u"KEY_EDITOR_MODEL_REPLACED_PROMPT")});
    EXPECT_EQ(editor->Macros().Items().Count(), 1) << "the edits stay in the editor";
    EXPECT_TRUE(Tessel_DlgCompositeTestPeer::HasChanges(*editor));
    EXPECT_EQ(keyboard->ModelsOf().edit.macros.Count(), 3);
    EXPECT_EQ(MainWindowTest::Record(0, kSlotA).value, 3u);
    EXPECT_FALSE(Profiles().HasPendingChanges());

    ClickEditor(kCancel);
    OpenFor(kButtonA);
    EXPECT_EQ(editor->Macros().Items().Count(), 3) << "opened again, the editor shows the imported macros";
    ClickEditor(kCancel);
    Click(MainId::kApply);
    ASSERT_TRUE(WaitSeriesDone());
    EXPECT_EQ(MacrosOnTheKeyboard(), 3);
    EXPECT_EQ(PlayedOnTheKeyboard(), imported);
}

// Key tables name macros by position. Profile 2's keys play M1 and M2; with profile 1 active the user
// deletes M1: the keys of every profile must go on playing what they played, or fall back to their default.
TEST_F(KeyEditsAcrossJobsTest, ADeletedMacroLeavesEveryProfilesKeysOnTheirMacrosOrDefault)
{
    ImportThreeMacros();
    const auto before = PlayedOnTheKeyboard();
    ASSERT_EQ((before.at({1, kIndexA})), "M2");
    ASSERT_EQ(std::count_if(before.begin(), before.end(), [](const auto& played) { return played.second == "M1"; }), 2);

    OpenFor(kButtonG1);
    ASSERT_EQ(editor->Macros().Items().Current(), 1) << "G1 plays M2";
    editor->Macros().SelectMacro(0);
    prompts.QueueYesNo(true);
    ClickEditor(kMacroDelete);
    EXPECT_EQ(Said(), std::vector<QString>{LoadText(u"MACRO_DELETE_CONFIRM_OF_KEYS")})
        << "a key of another profile plays it";
    ASSERT_EQ(editor->Macros().Items().Count(), 2);
    editor->Macros().SelectMacro(0);  // G1 keeps M2
    ClickEditor(kOk);
    ASSERT_FALSE(editor->isVisible());
    Click(MainId::kApply);
    ASSERT_TRUE(WaitSeriesDone());
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Profiles().HasPendingChanges());

    EXPECT_EQ(MacrosOnTheKeyboard(), 2);
    const auto after = PlayedOnTheKeyboard();
    for (const auto& [key, macro] : before) {
        if (macro == "default")
            continue;
        const auto found = after.find(key);
        ASSERT_NE(found, after.end()) << "profile " << key.first << " index " << key.second;
        if (macro == "M1")
            EXPECT_EQ(found->second, "default") << "profile " << key.first << " index " << key.second;
        else
            EXPECT_EQ(found->second, macro) << "profile " << key.first << " index " << key.second;
    }
}

// Pulled out while Apply was sending: the message promises the edits are kept, so the read of the keyboard
// when it comes back must not replace them, and the message waits for the hidden window to be opened.
TEST_F(KeyEditsAcrossJobsTest, EditsTheKeyboardDidNotTakeSurviveAReplugAndASecondApplySendsThem)
{
    OpenFor(kButtonA);
    editor->CaptureKey(kB);
    ClickEditor(kOk);
    ASSERT_TRUE(Profiles().HasPendingChanges());
    emulator->ClearTrace();
    Click(MainId::kApply);
    ASSERT_TRUE(WaitUntil([&] { return SeriesBegun(); }));
    ASSERT_TRUE(Control({"unplug"}));
    ASSERT_TRUE(WaitSeriesDone());
    ASSERT_TRUE(WaitUntil([&] { return keyboard->Presence().Presence() == 0; }));
    ASSERT_TRUE(Control({"plug"}));
    ASSERT_TRUE(WaitStartedWith(1));
    ASSERT_TRUE(WaitSeriesDone());
    EXPECT_TRUE(Said().empty()) << "nothing pops up over the tray";

    EXPECT_TRUE(Profiles().HasPendingChanges());
    EXPECT_TRUE(window->Button(MainId::kApply)->isEnabled());
    EXPECT_EQ(MainWindowTest::Record(0, kSlotA).type, kActionSingleKey);
    EXPECT_EQ(MainWindowTest::Record(0, kSlotA).value, kB);

    window->OnOpen();
    EXPECT_TRUE(WaitUntil([&] { return Said() == std::vector<QString>{LoadText(u"MAIN_APPLY_FAILED_PROMPT")}; }))
        << "the message shows once the window does";
    Click(MainId::kApply);
    ASSERT_TRUE(WaitSeriesDone());
    EXPECT_FALSE(Profiles().HasPendingChanges());
    EXPECT_EQ(Descriptor(kIndexA), QByteArray::fromHex("020205"));
}

}  // namespace
