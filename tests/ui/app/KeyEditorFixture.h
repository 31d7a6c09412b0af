// The key editor opened from the window on the emulated keyboard, with the program's recorder on a clock
// the test sets: clicks on its widgets, keys typed as the desktop delivers them, and what the keyboard got.
#pragma once

#include "AppTestSupport.h"
#include "CReportCtrlTestPeer.h"
#include "Tessel_DlgCompositeTestPeer.h"

#include "NativeKeyEvents.h"

#include "app/KeyEditorLink.h"
#include "app/KeyPicture.h"
#include "skin/MainIds.h"
#include "app/MainSheets.h"
#include "editors/CompositeIds.h"
#include "editors/MacroRecorder.h"
#include "editors/Tessel_DlgComposite.h"
#include "model/ConfigBlock.h"
#include "model/KeyLookup.h"
#include "model/KeyName.h"
#include "skin/CPngButton.h"
#include "skin/CReportCtrl.h"
#include "storage/Localisation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

using namespace CompositeId;

inline constexpr int kButtonA = 1058;
inline constexpr int kButtonG1 = 1000;
inline constexpr int kLightingSwitch = 1167;
inline constexpr int kSlotA = 0x1E;
inline constexpr int kSlotG1 = 256;
inline constexpr int kSlotG9 = 264;
inline constexpr KeyCode kA = 0x1E;
inline constexpr KeyCode kB = 0x30;
inline constexpr int kIndexA = 64;   // A's place in the keyboard's key table
inline constexpr int kIndexG1 = 40;  // G1's

class KeyEditorFixture : public MainWindowTest {
protected:
    void SetUp() override
    {
        StartKeyboard();
        StartWindow(true);
        ASSERT_TRUE(WaitStartedWith(1));
        ASSERT_EQ(CachedCurrentProfile(), 0);
        const AppPaths paths = ComputeAppPaths(QStringLiteral(TESSEL_BIN_DIR "/tessel"));
        editor =
            std::make_unique<Tessel_DlgComposite>(window.get(), paths, prompts, shell, keyboard->ModelsOf(), recorder);
        link = std::make_unique<KeyEditorLink>(*window, *editor);
        window->SetSecondaryDialogs(nullptr, editor.get());
    }
    void TearDown() override
    {
        link.reset();
        editor.reset();
        MainWindowTest::TearDown();
    }

    void ClickKey(int controlId) { QTest::mouseClick(window->Button(controlId), Qt::LeftButton); }
    QWidget* EditorControl(int id) const { return Tessel_DlgCompositeTestPeer::Controls(*editor).Control(id); }
    void ClickEditor(int id) { QTest::mouseClick(EditorControl(id), Qt::LeftButton); }
    CReportCtrl& Actions() const { return Tessel_DlgCompositeTestPeer::Controls(*editor).ActionList(); }
    QLineEdit& Cycles() const { return Tessel_DlgCompositeTestPeer::Controls(*editor).Edit(kCycles); }
    QLineEdit& MacroNameEdit() const
    {
        return *Tessel_DlgCompositeTestPeer::Controls(*editor).Combo(kMacroList).lineEdit();
    }

    // Opens the key's editor with a click on its button in the picture.
    void OpenFor(int controlId)
    {
        ClickKey(controlId);
        ASSERT_TRUE(editor->isVisible());
        ASSERT_EQ(editor->Edited().controlId, controlId);
    }
    // Types into a delay cell as a user does: a click selects the row, a click on the selected row opens the
    // cell's edit box, Enter ends the edit.
    void TypeDelay(int row, const QString& text)
    {
        CReportCtrl& list = Actions();
        const QPoint cell = list.visualRect(list.model()->index(row, 2)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell);
        if (CReportCtrlTestPeer::EditBox(list) == nullptr || !CReportCtrlTestPeer::EditBox(list)->isVisible())
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell);
        ASSERT_NE(CReportCtrlTestPeer::EditBox(list), nullptr);
        ASSERT_TRUE(CReportCtrlTestPeer::EditBox(list)->isVisible());
        QTest::keyClick(CReportCtrlTestPeer::EditBox(list), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(CReportCtrlTestPeer::EditBox(list), Qt::Key_Delete);
        QTest::keyClicks(CReportCtrlTestPeer::EditBox(list), text);
        QTest::keyClick(CReportCtrlTestPeer::EditBox(list), Qt::Key_Return);
    }
    void TypeInto(QLineEdit& edit, const QString& text)
    {
        QTest::mouseClick(&edit, Qt::LeftButton);
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&edit, text);
    }
    // A key of the keyboard pressed or let go while the editor has the focus; each event its own time stamp.
    void Type(QEvent::Type type, const TestKey& key)
    {
        ASSERT_NE(editor->windowHandle(), nullptr);
        SendNativeKey(*editor->windowHandle(), type, key, ++eventTime);
    }
    void TypeKey(const TestKey& key)
    {
        Type(QEvent::KeyPress, key);
        Type(QEvent::KeyRelease, key);
    }
    // The record-delay check box clicked until it shows `on`.
    void SetRecordDelays(bool on)
    {
        QCheckBox& box = Tessel_DlgCompositeTestPeer::Controls(*editor).Check(kRecordDelay);
        if (box.isChecked() != on)
            QTest::mouseClick(&box, Qt::LeftButton);
        ASSERT_EQ(box.isChecked(), on);
    }
    // Rows inserted as a recording inserts them, without typing their keys.
    void Record(std::initializer_list<MacroAction> actions)
    {
        for (const MacroAction& action : actions)
            ASSERT_TRUE(editor->Macros().InsertActionRow(action, true));
    }
    // A new macro on the macro tab of the open editor.
    void AddMacro()
    {
        ClickEditor(kTabMacro);
        ClickEditor(kMacroAdd);
        ASSERT_TRUE(editor->Macros().HasCurrent());
    }
    QByteArray Descriptor(int index) const { return DumpKeyTable(0).mid(3 * index, 3); }
    QByteArray MacroMemory() const { return QByteArray::fromHex(Dump().value("macro_buffer").toString().toLatin1()); }
    std::vector<QString> ShownTexts() const
    {
        std::vector<QString> texts;
        for (const auto& shown : prompts.ShownPrompts())
            texts.push_back(shown.text);
        return texts;
    }

    std::chrono::milliseconds now{100000};
    uint64_t eventTime = 5000;
    MacroRecorder recorder{[this] { return now; }};
    std::unique_ptr<Tessel_DlgComposite> editor;
    std::unique_ptr<KeyEditorLink> link;
};

inline uint16_t Word(const QByteArray& bytes, int offset)
{
    return uint16_t(uint8_t(bytes[offset]) | (uint8_t(bytes[offset + 1]) << 8));
}
