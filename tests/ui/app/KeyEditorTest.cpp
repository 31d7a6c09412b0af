// The key editor from the window against the emulated keyboard: a click on a key opens it, its widgets
// build an assignment or a macro, OK puts it into the edit model, and the window's Apply sends it to the
// keyboard. Also what the window refuses or does while the editor is open.
#include "CPngButtonTestPeer.h"
#include "CTesselDlgTestPeer.h"
#include "KeyEditorFixture.h"
#include "MacroTabTestPeer.h"
#include "Tessel_DlgCompositeTestPeer.h"

#include "editors/OnScreenKeyboard.h"

namespace {

using namespace std::chrono_literals;
using KeyEditorTest = KeyEditorFixture;

// What a newcomer does first: A sends B, and G1 plays three keystrokes with their pauses, three times.
TEST_F(KeyEditorTest, NewcomerRemapsAKeyAndPutsAMacroOnG1)
{
    OpenFor(kButtonA);
    EXPECT_EQ(editor->Edited().slot, kSlotA);
    TypeKey(kKeyB);
    EXPECT_EQ(Tessel_DlgCompositeTestPeer::Controls(*editor).Edit(kKeyName).text(), KeyName(kB));
    ClickEditor(kOk);
    ASSERT_FALSE(editor->isVisible());
    EXPECT_EQ(MainWindowTest::Record(0, kSlotA).type, kActionSingleKey);
    EXPECT_EQ(MainWindowTest::Record(0, kSlotA).value, kB);
    EXPECT_TRUE(Profiles().HasPendingChanges());
    EXPECT_TRUE(window->Button(kButtonA)->IsChecked());

    OpenFor(kButtonG1);
    AddMacro();
    EXPECT_EQ(Tessel_DlgCompositeTestPeer::Controls(*editor).Combo(kMacroList).currentText(),
              LoadText(u"MACRO_NEW_PREFIX") + "1");
    SetRecordDelays(true);
    ClickEditor(kRecord);
    now += 900ms;
    Type(QEvent::KeyPress, kKeyA);
    now += 120ms;
    Type(QEvent::KeyRelease, kKeyA);
    now += 80ms;
    Type(QEvent::KeyPress, kKeyB);
    ClickEditor(kRecord);
    Type(QEvent::KeyRelease, kKeyB);  // let go after the recording stopped
    ASSERT_EQ(Actions().rowCount(), 3);
    TypeDelay(0, QStringLiteral("250"));
    TypeDelay(2, QStringLiteral("12345"));
    EXPECT_EQ(Actions().GetItemText(2, 2), QStringLiteral("12340"));
    TypeInto(Cycles(), QStringLiteral("3"));
    ClickEditor(kOk);
    ASSERT_FALSE(editor->isVisible());
    EXPECT_EQ(MainWindowTest::Record(0, kSlotG1).type, kActionMacro);
    EXPECT_EQ(MainWindowTest::Record(0, kSlotG1).parameter, 3);

    Click(MainId::kApply);
    ASSERT_TRUE(WaitSeriesDone());
    EXPECT_FALSE(Profiles().HasPendingChanges());
    EXPECT_TRUE(prompts.ShownPrompts().empty());
    EXPECT_EQ(Descriptor(kIndexA), QByteArray::fromHex("020205"));
    EXPECT_EQ(Descriptor(kIndexG1), QByteArray::fromHex("050100"));
    const QByteArray memory = MacroMemory();
    ASSERT_GE(memory.size(), 18 + 4 + 12);
    EXPECT_EQ(Word(memory, 0), 0x55AA);
    EXPECT_EQ(Word(memory, 4), 1);
    const int entry = Word(memory, 16);
    EXPECT_EQ(Word(memory, entry), 3);
    EXPECT_EQ(uint8_t(memory[entry + 2]), 3) << "cycles";
    // Down A 250 ms, up A 80 ms, down B 12340 ms: kind 2, A and B by usage.
    EXPECT_EQ(memory.mid(entry + 4, 12).toHex(), QByteArray("19a0020408200204d2a40205"));
}

TEST_F(KeyEditorTest, KeyStandsOutWhileItsEditorIsOpen)
{
    CPngButton& key = *window->Button(kButtonA);
    OpenFor(kButtonA);
    key.grab();
    EXPECT_EQ(CPngButtonTestPeer::ShownSheet(key), &CTesselDlgTestPeer::Sheets(*window).hover);
    ClickEditor(kCancel);
    ASSERT_FALSE(editor->isVisible());
    key.grab();
    EXPECT_EQ(CPngButtonTestPeer::ShownSheet(key), &CTesselDlgTestPeer::Sheets(*window).normal);
    EXPECT_EQ(editor->OpenCount(), 0);
}

TEST_F(KeyEditorTest, EnterAndEscapeNeitherConfirmNorCloseAndF1OpensHelp)
{
    OpenFor(kButtonA);
    editor->CaptureKey(kB);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(editor.get(), key);
        EXPECT_TRUE(editor->isVisible()) << key;
    }
    EXPECT_EQ(MainWindowTest::Record(0, kSlotA).type, kActionDefault);
    QTest::keyClick(editor.get(), Qt::Key_F1);
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_TRUE(shell.opened[0].endsWith(QStringLiteral("Help/index.html"))) << shell.opened[0].toStdString();
}

TEST_F(KeyEditorTest, ProfileButtonsAndTheLightingSwitchAreRefusedWhileItIsOpen)
{
    OpenFor(kButtonA);
    Click(MainId::kProfile3);
    QTest::mouseClick(window->Control(kLightingSwitch), Qt::LeftButton);
    const QString refusal = LoadText(u"PROFILE_SEELCT_PROMPT2");
    EXPECT_EQ(ShownTexts(), (std::vector<QString>{refusal, refusal}));
    EXPECT_FALSE(window->Picture().LightingSwitch());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Dump().value("active_profile").toInt(-1), 0);

    ClickEditor(kCancel);
    Click(MainId::kProfile3);
    ASSERT_TRUE(WaitSeriesDone());
    EXPECT_EQ(Dump().value("active_profile").toInt(-1), 2);
}

// The keyboard's profiles are read again (replugged, or changed by another program): the editor's private
// copies must not be applied over them later.
TEST_F(KeyEditorTest, ProfileMessageClosesTheEditorAndSaysItsEditsWereDropped)
{
    OpenFor(kButtonA);
    editor->CaptureKey(kB);
    AddMacro();
    ASSERT_TRUE(Tessel_DlgCompositeTestPeer::HasChanges(*editor));
    window->SyncProfileFromKeyboard();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(ShownTexts(), std::vector<QString>{LoadText(u"MAIN_KEY_EDITOR_DROPPED_PROMPT")});
    ASSERT_TRUE(WaitSeriesDone());
    EXPECT_EQ(MainWindowTest::Record(0, kSlotA).type, kActionDefault);
    EXPECT_EQ(keyboard->ModelsOf().edit.macros.Count(), 0);
}

TEST_F(KeyEditorTest, DelaysTypedIntoTheActionList)
{
    OpenFor(kButtonG1);
    AddMacro();
    Record({{500, kA, 0}, {0, kA, 1}});
    struct Case {
        const char* typed;
        uint32_t stored;
        bool told;
    } const cases[] = {{"12345", 12340, false}, {"50000", 40000, true}, {"", 40000, false}, {"30", 30, false}};
    for (const Case& c : cases) {
        const std::size_t before = prompts.ShownPrompts().size();
        TypeDelay(0, QString::fromLatin1(c.typed));
        EXPECT_EQ(editor->Macros().Rows().Row(0).delay, c.stored) << c.typed;
        EXPECT_EQ(Actions().GetItemText(0, 2), QString::number(c.stored)) << c.typed;
        EXPECT_EQ(prompts.ShownPrompts().size(), before + (c.told ? 1 : 0)) << c.typed;
    }
    EXPECT_EQ(prompts.ShownPrompts().back().text, FormatText(LoadText(u"MACRO_ACTION_ERR_DELAY_MAX"), 40000));
}

// The key and the press or release of a row are chosen from a drop-down list over the cell; the move
// buttons carry a row with its delay.
TEST_F(KeyEditorTest, RowsAreChangedInTheirCellsAndMovedWithTheButtons)
{
    OpenFor(kButtonG1);
    AddMacro();
    Record({{0, kA, 0}, {30, kA, 1}, {20, kB, 0}});
    const auto choose = [&](int row, int column, int steps) {
        CReportCtrl& list = Actions();
        const QPoint cell = list.visualRect(list.model()->index(row, column)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell);
        auto* choice = list.viewport()->findChild<QComboBox*>();
        if (choice == nullptr || !choice->isVisible()) {
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell);
            choice = list.viewport()->findChild<QComboBox*>();
        }
        ASSERT_NE(choice, nullptr);
        for (int i = 0; i < steps; ++i)
            QTest::keyClick(choice->view(), Qt::Key_Down);
        QTest::keyClick(choice->view(), Qt::Key_Return);
        ASSERT_TRUE(WaitUntil([&] { return list.viewport()->findChild<QComboBox*>() == nullptr; }));
    };
    choose(0, 1, 1);  // the first row becomes a release
    choose(2, 0, 1);  // B's row takes the key after B in key-number order
    const MacroActionRows& rows = editor->Macros().Rows();
    EXPECT_EQ(rows.Row(0).release, 1);
    EXPECT_EQ(Actions().GetItemText(0, 1), QStringLiteral("  ↑"));
    EXPECT_EQ(rows.Row(2).key, CodeOfKeyNumber(KeyNumberOfCode(kB) + 1));
    EXPECT_EQ(Actions().GetItemText(2, 0), KeyName(rows.Row(2).key));

    ClickEditor(kRowTop);
    EXPECT_EQ(rows.Row(0).delay, 0u) << "the selected third row went to the top";
    EXPECT_EQ(MacroTabTestPeer::SelectedRow(editor->Macros()), 0);
    ClickEditor(kRowDown);
    ClickEditor(kRowBottom);
    EXPECT_EQ(rows.Row(2).delay, 0u);
    EXPECT_EQ(Actions().GetItemText(2, 2), QStringLiteral("0"));
    EXPECT_EQ(Actions().GetNextItem(CReportCtrl::kSelected, -1), 2);
    ClickEditor(kRowDelete);
    EXPECT_EQ(rows.Count(), 2);
    EXPECT_EQ(Actions().rowCount(), 2);
}

// What the keystroke capture and the recorder are told: capture while the single-key page shows, and a
// recording stops on a tab change, a delay edit, the apply and the closing.
TEST_F(KeyEditorTest, CaptureAndRecordingAreToldWhenToStop)
{
    QSignalSpy capture(editor.get(), &Tessel_DlgComposite::SingleKeyCaptureChanged);
    QSignalSpy stop(&editor->Macros(), &MacroTab::RecordingMustStop);
    OpenFor(kButtonG1);
    ASSERT_EQ(capture.count(), 1);
    EXPECT_TRUE(capture.takeFirst().at(0).toBool());
    AddMacro();
    ASSERT_EQ(capture.count(), 1);
    EXPECT_FALSE(capture.takeFirst().at(0).toBool());
    stop.clear();  // opening on the single-key page stops any recording too

    Record({{0, kA, 0}});
    TypeDelay(0, QStringLiteral("10"));
    EXPECT_EQ(stop.count(), 1) << "a delay edit";
    ClickEditor(kTabMedia);
    EXPECT_EQ(stop.count(), 2) << "another tab";
    EXPECT_EQ(capture.count(), 0) << "the multimedia page takes no keystrokes";
    ClickEditor(kOk);
    EXPECT_GE(stop.count(), 4) << "the apply, then the closing";
}

TEST_F(KeyEditorTest, CyclesTypedOutsideOneTo255AreCorrected)
{
    OpenFor(kButtonG1);
    AddMacro();
    const std::pair<const char*, const char*> cases[] = {{"0", "1"}, {"300", "255"}, {"42", "42"}};
    for (const auto& [typed, shown] : cases) {
        TypeInto(Cycles(), QString::fromLatin1(typed));
        EXPECT_EQ(Cycles().text(), QString::fromLatin1(shown)) << typed;
    }
}

TEST_F(KeyEditorTest, TypingIntoTheEmptyMacroListMakesAMacroThatOkStores)
{
    OpenFor(kButtonG1);
    ClickEditor(kTabMacro);
    ASSERT_FALSE(editor->Macros().HasCurrent());
    TypeInto(MacroNameEdit(), QStringLiteral("Jump"));
    ASSERT_EQ(editor->Macros().Items().Count(), 1);
    ClickEditor(kMacroAdd);
    TypeInto(MacroNameEdit(), QStringLiteral("J"));
    EXPECT_EQ(MacroNameEdit().text(), QStringLiteral("J")) << "a typed name is never completed";
    EXPECT_EQ(editor->Macros().Items().Name(1), QStringLiteral("J"));
    Tessel_DlgCompositeTestPeer::Controls(*editor).Combo(kMacroList).setCurrentIndex(0);
    ClickEditor(kOk);
    const MacroList& stored = keyboard->ModelsOf().edit.macros;
    ASSERT_EQ(stored.Count(), 2);
    EXPECT_EQ(QString::fromStdU16String(std::u16string(MacroName(stored.records[0]))), QStringLiteral("Jump"));
    EXPECT_EQ(stored.records[0].isNew, 0);
    EXPECT_EQ(MainWindowTest::Record(0, kSlotG1).value, stored.records[0].id);
}

// A macro deleted and another added in the same opening may take its id: a key that played the deleted
// one must not play the new one.
TEST_F(KeyEditorTest, KeysOfADeletedMacroFallBackWhenANewOneTakesItsId)
{
    OpenFor(kButtonG1);
    AddMacro();
    ClickEditor(kOk);
    ASSERT_EQ(MainWindowTest::Record(0, kSlotG1).value, 1u);

    OpenFor(kButtonA);
    ClickEditor(kTabMacro);
    ASSERT_TRUE(editor->Macros().HasCurrent()) << "a key without a value gets the first macro picked";
    prompts.QueueYesNo(true);
    ClickEditor(kMacroDelete);
    ClickEditor(kMacroAdd);
    ASSERT_EQ(editor->Macros().Records()[0].id, 1);
    ClickEditor(kOk);
    EXPECT_EQ(MainWindowTest::Record(0, kSlotG1).type, kActionDefault);
    EXPECT_EQ(MainWindowTest::Record(0, kSlotA).type, kActionMacro);
    EXPECT_EQ(MainWindowTest::Record(0, kSlotA).value, 1u);
}

TEST_F(KeyEditorTest, AKeyGivenItselfKeepsItsOwnFunction)
{
    MainWindowTest::Record(0, kSlotA) = KeyAction{kActionSingleKey, 0, kB, 0, 0};
    OpenFor(kButtonA);
    EXPECT_EQ(Tessel_DlgCompositeTestPeer::Controls(*editor).Edit(kKeyName).text(), KeyName(kB));
    editor->CaptureKey(kA);
    ClickEditor(kOk);
    EXPECT_EQ(MainWindowTest::Record(0, kSlotA).type, kActionDefault);
    EXPECT_FALSE(window->Button(kButtonA)->IsChecked());
}

TEST_F(KeyEditorTest, MacrosButtonEditsTheMacrosOfG9)
{
    Click(MainId::kMacro);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->Edited().macroEditMode);
    EXPECT_EQ(editor->Edited().slot, kSlotG9);
    EXPECT_FALSE(EditorControl(kTabKey)->isEnabled());
    EXPECT_TRUE(EditorControl(kMacroList)->isVisible());
    ClickEditor(kMacroAdd);
    ClickEditor(kOk);
    EXPECT_EQ(MainWindowTest::Record(0, kSlotG9).type, kActionMacro);
    EXPECT_EQ(MainWindowTest::Record(0, kSlotG9).value, 1u);
}

TEST_F(KeyEditorTest, WithoutAKnownProfileOkSaysSoAndKeepsTheEditorOpen)
{
    OpenFor(kButtonA);
    editor->CaptureKey(kB);
    ForgetCurrentProfile();
    ClickEditor(kOk);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(ShownTexts(), std::vector<QString>{LoadText(u"APPLY_PROMPT")});
    EXPECT_EQ(MainWindowTest::Record(0, kSlotA).type, kActionDefault);
    EXPECT_FALSE(Profiles().HasPendingChanges());
}

// The on-screen keyboard is whatever known one is on PATH when the button is clicked; without one, or when
// it does not start, a click says so.
TEST_F(KeyEditorTest, OnScreenKeyboardButtonFollowsWhatIsInstalled)
{
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir bin;
    qputenv("PATH", bin.path().toLocal8Bit());
    OpenFor(kButtonA);
    EXPECT_EQ(EditorControl(kOsk)->toolTip(), LoadText(u"COMPOSITE_PROMPT_NO_OSK"));
    ASSERT_TRUE(EditorControl(kOsk)->isEnabled());
    ClickEditor(kOsk);
    EXPECT_TRUE(shell.started.empty());
    ASSERT_EQ(ShownTexts().size(), 1u);
    EXPECT_EQ(ShownTexts()[0], FormatText(LoadText(u"COMPOSITE_NO_OSK_MESSAGE"), KnownOnScreenKeyboards()));
    EXPECT_TRUE(ShownTexts()[0].contains(u"onboard")) << "it names what to install";
    ClickEditor(kCancel);

    QFile program(bin.filePath(QStringLiteral("onboard")));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    program.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    OpenFor(kButtonA);
    ASSERT_TRUE(EditorControl(kOsk)->isEnabled());
    ClickEditor(kOsk);
    qputenv("PATH", path);
    ASSERT_EQ(shell.started.size(), 1u);
    EXPECT_EQ(shell.started[0].program, program.fileName());
    EXPECT_TRUE(shell.started[0].arguments.isEmpty());
    EXPECT_EQ(ShownTexts().size(), 1u) << "a start that worked says nothing";

    qputenv("PATH", bin.path().toLocal8Bit());
    shell.startResult = false;
    ClickEditor(kOsk);
    qputenv("PATH", path);
    ASSERT_EQ(ShownTexts().size(), 2u);
    EXPECT_EQ(ShownTexts()[1], FormatText(LoadText(u"COMPOSITE_OSK_START_FAILED"), program.fileName()));
}

// A launch-program or text-block key holds where its text starts, not a key: the editor must not take
// that number for a key when the keyboard box is ticked.
TEST_F(KeyEditorTest, AProgramOrTextKeyNeverBecomesTheKeyItsTextOffsetNames)
{
    constexpr uint32_t kTextOffset = 18;
    const struct {
        const char* what;
        uint16_t type;
        bool tickKeyboardBox;
        uint16_t expectedType;
    } cases[] = {
        {"a launch-program key left alone keeps its program", kActionLaunch, false, kActionLaunch},
        {"a launch-program key given the keyboard box", kActionLaunch, true, kActionDefault},
        {"a text-block key given the keyboard box", kActionTextBlock, true, kActionDefault},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindowTest::Record(0, kSlotA) = {c.type, 0, kTextOffset, 0, 0};
        keyboard->ModelsOf().edit.texts.Set(kSlotA, u"/usr/bin/calc");
        OpenFor(kButtonA);
        EXPECT_TRUE(Tessel_DlgCompositeTestPeer::Controls(*editor).Edit(kKeyName).text().isEmpty());
        if (c.tickKeyboardBox)
            QTest::mouseClick(&Tessel_DlgCompositeTestPeer::Controls(*editor).Check(kKeyboardMode), Qt::LeftButton);
        ClickEditor(kOk);
        ASSERT_FALSE(editor->isVisible());
        EXPECT_EQ(MainWindowTest::Record(0, kSlotA).type, c.expectedType);
        EXPECT_EQ(keyboard->ModelsOf().edit.texts.Text(kSlotA).has_value(), c.expectedType == c.type);
    }
}

// With the keyboard on G-key bank B the G keys are the second nine records of the bank, and what the
// editor stores there carries bank B's G-key parameter.
TEST_F(KeyEditorTest, GKeysOfBankBAreEditedInTheirOwnRecords)
{
    constexpr int kSlotG1B = 265;
    constexpr int kSlotG9B = 273;
    ASSERT_TRUE(Control({"event", "0x02FF"}));
    ASSERT_TRUE(WaitUntil([&] { return keyboard->Link().BankFlag(); }));
    ASSERT_TRUE(Settle());

    OpenFor(kButtonG1);
    EXPECT_EQ(editor->Edited().slot, kSlotG1B);
    editor->CaptureKey(kB);
    ClickEditor(kOk);
    const KeyAction stored = MainWindowTest::Record(0, kSlotG1B);
    EXPECT_EQ(stored.type, kActionSingleKey);
    EXPECT_EQ(stored.value, kB);
    EXPECT_EQ(stored.parameter, 0x1301);
    EXPECT_EQ(MainWindowTest::Record(0, kSlotG1).type, kActionDefault) << "bank A's G1 is left alone";

    Click(MainId::kMacro);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->Edited().slot, kSlotG9B);
    ClickEditor(kMacroAdd);
    ClickEditor(kOk);
    EXPECT_EQ(MainWindowTest::Record(0, kSlotG9B).type, kActionMacro);
    EXPECT_EQ(MainWindowTest::Record(0, kSlotG9).type, kActionDefault);
}

}  // namespace
