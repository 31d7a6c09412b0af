// The keyboard picture against the emulated keyboard: the G-key bank switch, switch marks kept per key and
// per bank, what a click does, and the flip between the two top rows.
#include "AppTestSupport.h"
#include "CPngButtonTestPeer.h"
#include "CTesselDlgTestPeer.h"
#include "KeyPictureTestPeer.h"

#include "app/KeyPicture.h"
#include "skin/MainIds.h"
#include "model/ConfigBlock.h"
#include "model/KeyName.h"
#include "model/Models.h"
#include "platform/SettingsStore.h"
#include "skin/CPngButton.h"
#include "skin/MainLayoutKeys.h"
#include "storage/LayoutRect.h"
#include "storage/Localisation.h"

#include <QJsonArray>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <mutex>

namespace {

// Control ids of the window's buttons, as window->Button and the KeyPicture take them; they are a
// different numbering from the kSlot values below.
constexpr int kG1 = 1000;
constexpr int kG2 = 1001;
constexpr int kG7 = 1141;
constexpr int kEsc = 1022;  // the first key button of the table
constexpr int kKeyA = 1058;
constexpr int kFn = 1174;
constexpr int kD1 = 1016;
constexpr int kRightWin = 1087;  // the keyboard has neither right Win nor a numeric pad
constexpr int kFirstPadKey = 1104;
constexpr int kLastPadKey = 1120;
// Slots index the key records that Record(profile, slot) returns; G1 has a slot for each bank,
// kSlotG1A for bank A and kSlotG1B for bank B, so its assignment and switch mark can differ
// between banks.
constexpr int kSlotEsc = 0x01;
constexpr int kSlotG1A = 256;
constexpr int kSlotG1B = 265;

class KeyPictureTest : public MainWindowTest {
protected:
    // Each test begins with the emulated keyboard attached, WaitStartedWith(1) seen, and profile 0
    // current, so Record(0, ...) below is the current profile's.
    void SetUp() override
    {
        StartKeyboard();
        StartWindow(true);
        ASSERT_TRUE(WaitStartedWith(1));
        ASSERT_EQ(CurrentProfile(), 0);
    }

    CPngButton& ButtonOf(int id) { return *window->Button(id); }
    // A control the picture keeps no switch mark for counts as unmarked through value_or(false),
    // so keys such as kD1 or kRightWin can be asked about without failing.
    bool Marked(int id) { return KeyPictureTestPeer::SwitchMark(window->Picture(), id).value_or(false); }
    // The sheet the button draws itself with now.
    const SkinSheet* Look(int id)
    {
        // Rendering the button first makes the peer report the sheet picked by the latest paint.
        ButtonOf(id).grab();
        return CPngButtonTestPeer::ShownSheet(ButtonOf(id));
    }
    // Hex of every trace line of kind "status", in the order the emulator logged them.
    QStringList StatusWrites() const
    {
        QStringList writes;
        for (const QJsonObject& line : emulator->Trace()) {
            if (line.value("kind").toString() == u"status")
                writes << line.value("hex").toString();
        }
        return writes;
    }
    // The event sent is the same for both directions, so only the wait uses toB; a caller must ask
    // for the bank opposite to the current one.
    bool SwitchBank(bool toB)
    {
        return Control({"event", "0x02FF"}) && WaitUntil([&] { return keyboard->Link().BankFlag() == toB; });
    }
};

TEST_F(KeyPictureTest, BankSwitchShowsTheOtherBanksGKeysAndTellsTheKeyboardEachTime)
{
    // The record is written straight into the model, so the picture is refreshed to draw G1 from
    // it; G2 and G7 keep no assignment and show only their name and bank.
    Record(0, kSlotG1B) = {kActionSingleKey, GKeyParameter(kSlotG1B), 0x30, 0, 0};
    window->Picture().RefreshAllKeys();
    EXPECT_FALSE(ButtonOf(kG1).IsChecked());
    EXPECT_EQ(ButtonOf(kG1).toolTip(), "G1 (bank A)");
    EXPECT_EQ(ButtonOf(kG7).toolTip(), "G7 (bank A)");

    ASSERT_TRUE(SwitchBank(true));
    // BankFlag changes on the link before the picture has followed it, so the checked state is
    // waited for on its own.
    ASSERT_TRUE(WaitUntil([&] { return ButtonOf(kG1).IsChecked(); }));
    // The tooltip names the bank whose assignment it shows, as the key's text does.
    EXPECT_EQ(ButtonOf(kG1).toolTip(),
              "G1 (bank B)" + LoadText(u"KEY_PROMPT_SET") + LoadText(u"KEY_PROMPT_SINGLE") + KeyName(0x30) + ")");
    EXPECT_EQ(ButtonOf(kG2).toolTip(), "G2 (bank B)");
    EXPECT_EQ(ButtonOf(kG7).toolTip(), "G7 (bank B)");
    EXPECT_EQ(ButtonOf(kG1).text(), "B1");
    EXPECT_EQ(ButtonOf(kG2).text(), "B2");
    EXPECT_EQ(Look(MainId::kBank), &CTesselDlgTestPeer::Sheets(*window).hover) << "bank B shows the hover look";

    ASSERT_TRUE(SwitchBank(false));
    ASSERT_TRUE(WaitUntil([&] { return !ButtonOf(kG1).IsChecked(); }));
    EXPECT_EQ(ButtonOf(kG1).toolTip(), "G1 (bank A)");
    EXPECT_EQ(ButtonOf(kG1).text(), "A1");
    EXPECT_EQ(Look(MainId::kBank), &CTesselDlgTestPeer::Sheets(*window).normal);
    // The picture follows the bank before the worker has told the keyboard: wait for the second write.
    EXPECT_TRUE(WaitUntil([&] { return StatusWrites().size() >= 2; }));
    // Exactly two writes, one per switch and in switch order; any other status write during the
    // test would fail this.
    EXPECT_EQ(StatusWrites(), (QStringList{"0503", "0502"}));
    EXPECT_TRUE(prompts.ShownPrompts().empty());
}

TEST_F(KeyPictureTest, SwitchMarksBelongToEachKeyAndToEachBankOfAGKey)
{
    // Entering switch mode changes no record, so nothing is pending until a key is clicked.
    Click(MainId::kSwitch);
    EXPECT_EQ(ButtonOf(MainId::kSwitch).text(), LoadText(u"MAIN_SWITCH_COLOR_TEXT"));
    EXPECT_FALSE(Profiles().HasPendingChanges());

    Click(kG1);
    EXPECT_TRUE(Marked(kG1));
    EXPECT_FALSE(Marked(kEsc)) << "G1 and the first key button have marks of their own";
    // The click marks only G1's bank A slot; slot 0 and Esc's slot stay at 0.
    EXPECT_EQ(Record(0, kSlotG1A).switchMark, 1u);
    EXPECT_EQ(Record(0, kSlotEsc).switchMark, 0u);
    EXPECT_EQ(Record(0, 0).switchMark, 0u);
    EXPECT_TRUE(Profiles().HasPendingChanges());
    EXPECT_EQ(Look(kG1), &CTesselDlgTestPeer::Sheets(*window).markOn);
    EXPECT_EQ(Look(kEsc), &CTesselDlgTestPeer::Sheets(*window).markOff);

    Click(kEsc);
    EXPECT_EQ(Record(0, kSlotEsc).switchMark, 1u);
    EXPECT_TRUE(Marked(kG1));

    ASSERT_TRUE(SwitchBank(true));
    // In bank B, G1 draws from its bank B record, whose mark is still off.
    ASSERT_TRUE(WaitUntil([&] { return Look(kG1) == &CTesselDlgTestPeer::Sheets(*window).markOff; }));
    EXPECT_FALSE(Marked(kG1)) << "bank B's G1 is not marked";
    Click(kG1);
    EXPECT_EQ(Record(0, kSlotG1B).switchMark, 1u);
    // A second click on the same key clears the mark again: a click toggles it.
    Click(kG1);
    EXPECT_EQ(Record(0, kSlotG1B).switchMark, 0u);
    EXPECT_EQ(Record(0, kSlotG1A).switchMark, 1u) << "bank A's mark is untouched";
    EXPECT_EQ(Record(1, kSlotG1A).switchMark, 0u) << "other profiles are untouched";

    // Leaving switch mode keeps the marks in the records, but draws a marked key with the normal
    // sheet.
    Click(MainId::kSwitch);
    EXPECT_EQ(ButtonOf(MainId::kSwitch).text(), LoadText(u"MAIN_SWITCH_FUNCTION_TEXT"));
    EXPECT_EQ(Look(kEsc), &CTesselDlgTestPeer::Sheets(*window).normal)
        << "out of switch mode a marked key looks as usual";
}

// One case of ClickTest: the control clicked, the two picture modes set before the click, and the
// one outcome expected; name becomes the case's name through the lambda given to
// INSTANTIATE_TEST_SUITE_P.
struct ClickRow {
    const char* name;
    int control;
    bool lightingSwitch;
    bool switchMode;
    enum { Nothing, Edit, Paint, Mark } outcome;
};

class ClickTest : public KeyPictureTest, public testing::WithParamInterface<ClickRow> {};

TEST_P(ClickTest, AClickEditsPaintsMarksOrDoesNothing)
{
    const ClickRow& row = GetParam();
    KeyPicture& picture = window->Picture();
    picture.SetLightingSwitch(row.lightingSwitch);
    picture.SetSwitchMode(row.switchMode);
    QSignalSpy edits(&picture, &KeyPicture::EditKeyRequested);
    QSignalSpy paints(&picture, &KeyPicture::PaintKeyRequested);
    // The click toggles a mark, so a mark is detected as a change from this value rather than as a
    // set mark.
    const bool markedBefore = Marked(row.control);

    picture.ClickKey(row.control);
    // All three effects are checked in every row, so a row proves its one outcome and the absence
    // of the other two; Nothing expects no edit, no paint and no change of mark.
    EXPECT_EQ(edits.size(), row.outcome == ClickRow::Edit ? 1 : 0);
    if (row.outcome == ClickRow::Edit) {
        EXPECT_EQ(edits[0][0].toInt(), row.control);
    }
    EXPECT_EQ(paints.size(), row.outcome == ClickRow::Paint ? 1 : 0);
    EXPECT_EQ(Marked(row.control) != markedBefore, row.outcome == ClickRow::Mark);
}

// The pairs that differ are the point: G2 paints with lighting on while G7 still edits, Fn acts
// only with lighting on, and right Win and the pad keys do nothing in any mode.
INSTANTIATE_TEST_SUITE_P(Rows, ClickTest,
                         testing::Values(ClickRow{"KeyOpensTheEditor", kKeyA, false, false, ClickRow::Edit},
                                         ClickRow{"KeyPaintsWithLightingOn", kKeyA, true, false, ClickRow::Paint},
                                         ClickRow{"KeyMarksInSwitchMode", kKeyA, false, true, ClickRow::Mark},
                                         ClickRow{"G2PaintsWithLightingOn", kG2, true, false, ClickRow::Paint},
                                         ClickRow{"G7EditsEvenWithLightingOn", kG7, true, false, ClickRow::Edit},
                                         ClickRow{"FnDoesNothingWithLightingOff", kFn, false, false, ClickRow::Nothing},
                                         ClickRow{"FnPaintsWithLightingOn", kFn, true, false, ClickRow::Paint},
                                         ClickRow{"D1HasNoKey", kD1, false, false, ClickRow::Nothing},
                                         ClickRow{"RightWinIsNotEdited", kRightWin, false, false, ClickRow::Nothing},
                                         ClickRow{"RightWinIsNotPainted", kRightWin, true, false, ClickRow::Nothing},
                                         ClickRow{"RightWinIsNotMarked", kRightWin, false, true, ClickRow::Nothing},
                                         ClickRow{"PadKeyIsNotEdited", kFirstPadKey, false, false, ClickRow::Nothing},
                                         ClickRow{"PadKeyIsNotPainted", kLastPadKey, true, false, ClickRow::Nothing}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyPictureTest, KeysTheKeyboardLacksSayItCannotChangeThem)
{
    const QString cannot = LoadText(u"MAIN_KEY_NOT_ON_KEYBOARD_TIP");
    // Without this check, a text missing from the localisation would make both sides of the
    // comparisons below equal to MissingText.
    ASSERT_NE(cannot, MissingText);
    // Every pad key from kFirstPadKey to kLastPadKey inclusive is checked, not only the two the
    // click rows use.
    for (int id = kFirstPadKey; id <= kLastPadKey; ++id)
        EXPECT_EQ(ButtonOf(id).toolTip(), cannot) << id;
    EXPECT_EQ(ButtonOf(kRightWin).toolTip(), cannot);
    EXPECT_NE(ButtonOf(kKeyA).toolTip(), cannot);
    EXPECT_NE(ButtonOf(kEsc).toolTip(), cannot);
}

TEST_F(KeyPictureTest, MacroButtonAsksForG9sEditor)
{
    QSignalSpy edits(window.get(), &CTesselDlg::KeyEditorRequested);
    Click(MainId::kMacro);
    ASSERT_EQ(edits.size(), 1);
    // The Macro button asks for the editor of control 1143, which the test's name calls G9.
    EXPECT_EQ(edits[0][0].toInt(), 1143);
}

TEST_F(KeyPictureTest, FlipIsStoredFromItsFirstClickAndKeptForTheNextStart)
{
    // The Flip setting does not exist before the first click; the default passed here makes an
    // absent key distinguishable from a stored value.
    EXPECT_EQ(GetProfileString(ProfilesSection, u"Flip", QStringLiteral("missing")), "missing");
    window->OnOpen();
    ASSERT_TRUE(WaitUntil([&] { return window->isVisible(); }));
    // The frame's top-left corner in the skin's layout file is what SheetOffset is compared with.
    const auto arrowFrame = [&](QStringView key) {
        const LayoutRect r = ReadLayoutRect(QStringLiteral(TESSEL_BIN_DIR "/Skins/Main.ini"), u"BUTTONINFO2", key);
        return QPoint(r.x, r.y);
    };
    ButtonOf(MainId::kFlipLeft).grab();
    EXPECT_TRUE(WaitUntil([&] {
        return CPngButtonTestPeer::SheetOffset(ButtonOf(MainId::kArrowLeft)) == arrowFrame(u"DOWN_ARROW_LEFT1");
    }));

    Click(MainId::kFlipLeft);
    // One click stores "1" at once; the flip disables F1 and enables D1.
    EXPECT_EQ(GetProfileString(ProfilesSection, u"Flip", {}), "1");
    EXPECT_FALSE(ButtonOf(MainId::kF1).isEnabled());
    EXPECT_TRUE(ButtonOf(kD1).isEnabled());
    EXPECT_TRUE(WaitUntil([&] {
        return CPngButtonTestPeer::SheetOffset(ButtonOf(MainId::kArrowLeft)) == arrowFrame(u"UP_ARROW_LEFT1");
    }));

    // A new window starts from the stored setting, so the flip must be read back at start.
    window.reset();
    StartWindow(true);
    ASSERT_TRUE(WaitStartedWith(1));
    EXPECT_FALSE(ButtonOf(MainId::kF1).isEnabled()) << "the flip outlives the window";
    EXPECT_TRUE(ButtonOf(kD1).isEnabled());

    Click(MainId::kFlipRight);
    // Flipping back stores "0" rather than removing the setting, and restores F1 while disabling
    // D1.
    EXPECT_EQ(GetProfileString(ProfilesSection, u"Flip", {}), "0");
    EXPECT_TRUE(ButtonOf(MainId::kF1).isEnabled());
    EXPECT_FALSE(ButtonOf(kD1).isEnabled());
}

// The keyboard picture makes the keys and indicators, the window's button table the rest: between them
// every image button the skin places is made, and made once.
TEST_F(KeyPictureTest, EveryImageButtonTheSkinPlacesIsMadeOnce)
{
    // Only image-button placements are checked; for each, exactly one CPngButton child carries the
    // control id as its object name, so a button made by both the picture and the window's table
    // would count 2.
    for (const LayoutKey& key : kMainLayoutKeys) {
        if (key.placement != Placement::ImageButton && key.placement != Placement::ImageButtonFrom)
            continue;
        EXPECT_NE(window->Button(key.controlId), nullptr) << key.key;
        EXPECT_EQ(window->findChildren<CPngButton*>(QString::number(key.controlId)).size(), 1) << key.key;
    }
}

}  // namespace
