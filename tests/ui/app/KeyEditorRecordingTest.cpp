// Recording a macro and capturing the single key through the key editor, with keys typed as the desktop
// delivers them (xkb keycodes) and the recorder on the test's clock.
#include "KeyEditorFixture.h"
#include "RecordedRow.h"
#include "Tessel_DlgCompositeTestPeer.h"

#include "editors/RecordDelayOption.h"
#include "model/Models.h"

#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr KeyCode kF1 = 0x3B;
constexpr KeyCode kEscape = 0x01;
constexpr KeyCode kLeftWindows = 0x15B;

class KeyEditorRecordingTest : public KeyEditorFixture {
protected:
    std::vector<Row> Rows() const
    {
        std::vector<Row> rows;
        const MacroActionRows& actions = editor->Macros().Rows();
        for (int row = 0; row < actions.Count(); ++row)
            rows.push_back({actions.Row(row).key, actions.Row(row).release, actions.Row(row).delay});
        return rows;
    }
    CPngButton& RecordButton() const { return *Tessel_DlgCompositeTestPeer::Controls(*editor).Button(kRecord); }
    // Add, Delete and the macro list: off while a recording runs, so its macro stays the current one.
    bool MacroChoiceOpen() const
    {
        return EditorControl(kMacroAdd)->isEnabled() && EditorControl(kMacroDelete)->isEnabled() &&
               EditorControl(kMacroList)->isEnabled();
    }
    void ExpectNotRecording() const
    {
        EXPECT_FALSE(recorder.IsRecording());
        EXPECT_EQ(RecordButton().text(), LoadText(u"MACRO_ACTION_RECORD"));
        EXPECT_FALSE(RecordButton().IsChecked());
        EXPECT_TRUE(MacroChoiceOpen());
    }
};

// Press A, 300 ms, release A, 200 ms, press B: each row holds the pause after it, the time before the first
// key is dropped, and without the delay option every pause is 50 ms.
TEST_F(KeyEditorRecordingTest, TypedKeysBecomeRowsHoldingThePauseAfterThem)
{
    struct Case {
        bool recordDelays;
        std::vector<Row> rows;
    } const cases[] = {
        {true, {{kA, 0, 300}, {kA, 1, 200}, {kB, 0, 0}}},
        {false, {{kA, 0, 50}, {kA, 1, 50}, {kB, 0, 0}}},
    };
    OpenFor(kButtonG1);
    ClickEditor(kTabMacro);
    for (const Case& c : cases) {
        ClickEditor(kMacroAdd);
        SetRecordDelays(c.recordDelays);
        ClickEditor(kRecord);
        ASSERT_TRUE(recorder.IsRecording());
        EXPECT_EQ(RecordButton().text(), LoadText(u"MACRO_ACTION_STOP_RECORD"));
        EXPECT_TRUE(RecordButton().IsChecked());
        EXPECT_FALSE(MacroChoiceOpen());

        now += 700ms;
        Type(QEvent::KeyPress, kKeyA);
        now += 300ms;
        Type(QEvent::KeyRelease, kKeyA);
        now += 200ms;
        Type(QEvent::KeyPress, kKeyB);
        ClickEditor(kRecord);
        Type(QEvent::KeyRelease, kKeyB);

        ExpectNotRecording();
        EXPECT_EQ(Rows(), c.rows) << "option " << c.recordDelays;
        EXPECT_EQ(Actions().GetItemText(0, 2), QString::number(c.rows[0].delay));
        EXPECT_EQ(ReadRecordDelayOption(), c.recordDelays) << "kept for the next opening";
    }
}

TEST_F(KeyEditorRecordingTest, AnotherTabOrADelayEditEndsTheRecording)
{
    OpenFor(kButtonG1);
    AddMacro();
    ClickEditor(kRecord);
    TypeKey(kKeyA);
    ASSERT_TRUE(WaitUntil([&] { return Rows().size() == 2; }));
    ClickEditor(kTabMedia);
    EXPECT_FALSE(recorder.IsRecording());
    TypeKey(kKeyB);
    ClickEditor(kTabMacro);
    ExpectNotRecording();
    EXPECT_EQ(Rows(), (std::vector<Row>{{kA, 0, 50}, {kA, 1, 0}})) << "nothing typed on another tab";

    ClickEditor(kRecord);
    ASSERT_TRUE(recorder.IsRecording());
    TypeDelay(0, QStringLiteral("10"));
    ExpectNotRecording();
    EXPECT_EQ(Rows().front().delay, 10u);
}

// The recorder holds a release back until it knows it is no auto-repeat; OK must not lose it.
TEST_F(KeyEditorRecordingTest, OkRightAfterTheLastReleaseStoresIt)
{
    OpenFor(kButtonG1);
    AddMacro();
    ClickEditor(kRecord);
    TypeKey(kKeyA);
    ClickEditor(kOk);
    ASSERT_FALSE(editor->isVisible());
    EXPECT_FALSE(recorder.IsRecording());
    const MacroList& stored = keyboard->ModelsOf().edit.macros;
    ASSERT_EQ(stored.Count(), 1);
    ASSERT_EQ(stored.records[0].count, 2);
    EXPECT_EQ(stored.records[0].actions[1].key, kA);
    EXPECT_EQ(stored.records[0].actions[1].release, 1);

    // Cancel ends a recording too: keys typed afterwards reach the window again.
    OpenFor(kButtonG1);
    ClickEditor(kTabMacro);
    ClickEditor(kRecord);
    ASSERT_TRUE(recorder.IsRecording());
    ClickEditor(kCancel);
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_FALSE(recorder.IsCapturing());
}

// F1 is one more key of the macro while recording; only afterwards does it open the help page.
TEST_F(KeyEditorRecordingTest, F1IsRecordedAndOpensNoHelpWhileRecording)
{
    OpenFor(kButtonG1);
    AddMacro();
    ClickEditor(kRecord);
    TypeKey(kKeyF1);
    // Straight to the dialog, as a key event that did not come through the window would arrive.
    QTest::keyClick(editor.get(), Qt::Key_F1);
    ClickEditor(kRecord);
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_EQ(Rows(), (std::vector<Row>{{kF1, 0, 50}, {kF1, 1, 0}}));

    QTest::keyClick(editor.get(), Qt::Key_F1);
    EXPECT_EQ(shell.opened.size(), 1u);
}

// The single-key page takes the next key pressed, Escape too; with the mouse box checked only the Windows
// and application keys are taken; no other page takes keys.
TEST_F(KeyEditorRecordingTest, SingleKeyPageTakesThePressedKey)
{
    OpenFor(kButtonA);
    ASSERT_TRUE(recorder.IsCapturing());
    QLineEdit& keyName = Tessel_DlgCompositeTestPeer::Controls(*editor).Edit(kKeyName);
    TypeKey(kKeyB);
    EXPECT_EQ(keyName.text(), KeyName(kB));
    EXPECT_TRUE(Tessel_DlgCompositeTestPeer::HasChanges(*editor));

    QTest::mouseClick(&Tessel_DlgCompositeTestPeer::Controls(*editor).Check(kMouseMode), Qt::LeftButton);
    ASSERT_FALSE(Tessel_DlgCompositeTestPeer::Controls(*editor).Check(kKeyboardMode).isChecked());
    TypeKey(kKeyEscape);
    EXPECT_EQ(keyName.text(), KeyName(kB)) << "an ordinary key with the mouse box checked";
    EXPECT_TRUE(editor->isVisible());
    TypeKey(kKeyLeftWindows);
    EXPECT_EQ(keyName.text(), KeyName(kLeftWindows));

    ClickEditor(kTabMacro);
    EXPECT_FALSE(recorder.IsCapturing());
    ClickEditor(kTabKey);
    ASSERT_TRUE(recorder.IsCapturing());
    QCheckBox& keyboardBox = Tessel_DlgCompositeTestPeer::Controls(*editor).Check(kKeyboardMode);
    if (!keyboardBox.isChecked())
        QTest::mouseClick(&keyboardBox, Qt::LeftButton);
    ASSERT_TRUE(keyboardBox.isChecked());
    TypeKey(kKeyEscape);
    EXPECT_TRUE(editor->isVisible()) << "Escape is taken, not a close";
    ClickEditor(kOk);
    EXPECT_FALSE(recorder.IsCapturing());
    EXPECT_EQ(MainWindowTest::Record(0, kSlotA).type, kActionSingleKey);
    EXPECT_EQ(MainWindowTest::Record(0, kSlotA).value, kEscape);
}

// The Windows key is taken with the mouse box checked too: the key pressed, not the mouse button, is what
// OK stores, and the page shows it as a keyboard key.
TEST_F(KeyEditorRecordingTest, AWindowsKeyTakenWithTheMouseBoxCheckedIsWhatOkStores)
{
    OpenFor(kButtonA);
    QTest::mouseClick(&Tessel_DlgCompositeTestPeer::Controls(*editor).Check(kMouseMode), Qt::LeftButton);
    ASSERT_TRUE(Tessel_DlgCompositeTestPeer::Controls(*editor).Check(kMouseMode).isChecked());
    TypeKey(kKeyLeftWindows);
    EXPECT_TRUE(Tessel_DlgCompositeTestPeer::Controls(*editor).Check(kKeyboardMode).isChecked());
    EXPECT_FALSE(Tessel_DlgCompositeTestPeer::Controls(*editor).Check(kMouseMode).isChecked());
    ClickEditor(kOk);
    EXPECT_EQ(MainWindowTest::Record(0, kSlotA).type, kActionSingleKey);
    EXPECT_EQ(MainWindowTest::Record(0, kSlotA).value, kLeftWindows);
}

}  // namespace
