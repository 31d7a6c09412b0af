// The lighting panel against the emulated keyboard: what it shows of the records read, where the direction
// controls go, the re-read on the keyboard's change event, writes through the keyboard worker, the lighting
// switch, and the status line of a change the keyboard did not take.
#include "CBitmapSliderTestPeer.h"
#include "LightingPanelFixture.h"

#include "app/KeyPicture.h"
#include "lighting/panel/LightingPanel.h"
#include "skin/MainIds.h"
#include "skin/CPngButton.h"
#include "lighting/LightingRecord.h"
#include "skin/CBitmapSlider.h"
#include "storage/AppPaths.h"
#include "storage/CIniFile.h"
#include "storage/LayoutRect.h"
#include "storage/Localisation.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Ids of the window's lighting controls as Control() takes them; controls used only once or twice
// are named by their bare ids in the tests below.
constexpr int kSwitch = 1167;
constexpr int kModeList = 1146;
constexpr int kBrightness = 1178;
constexpr int kSpeed = 1179;
constexpr int kDirectionCaption = 1148;
constexpr int kFirstDirection = 1149;
constexpr int kSecondDirection = 1150;

// Counts the times a widget is shown.
class ShowCounter : public QObject {
public:
    int shows = 0;

protected:
    // Returns false so the widget still gets every event. Qt sends Show only when a hidden widget
    // becomes shown, so a status line that stays up through several refusals counts once.
    bool eventFilter(QObject*, QEvent* event) override
    {
        shows += event->type() == QEvent::Show ? 1 : 0;
        return false;
    }
};

// An empty subclass gives these tests their own fixture name while all helpers come from
// LightingPanelFixture.
class LightingPanelTest : public LightingPanelFixture {};

struct SliderCase {
    // Two bytes poked from kLightingBrightnessOffset: the first is the brightness, the second the
    // keyboard's speed.
    const char* hex;  // brightness, speed
    int brightnessPosition;
    const char* brightnessFace;
    int speedPosition;
    const char* speedFace;
};

TEST_F(LightingPanelTest, SlidersShowTheRecordRead)
{
    Start(true);
    // Brightness position and face follow the byte (3 gives 3.bmp). The speed position is 5 minus
    // the byte and its face is 6 plus the position: "0301" gives position 4 and 10.bmp, "0005"
    // gives 0 and 6.bmp, "0500" gives 5 and 11.bmp.
    const SliderCase cases[] = {
        {"0301", 3, "3.bmp", 4, "10.bmp"},
        {"0005", 0, "0.bmp", 0, "6.bmp"},
        {"0500", 5, "5.bmp", 5, "11.bmp"},
    };
    // Each case pokes a different mode (2, 3, 4), so ChangeEventShowing cannot be satisfied by the
    // mode left from the previous case.
    int mode = 2;
    for (const SliderCase& c : cases) {
        SCOPED_TRACE(c.hex);
        // A new mode each time tells when the panel has read the record.
        ASSERT_TRUE(Poke(0, kLightingBrightnessOffset, c.hex));
        // The mode as two hex digits: 2 gives "02", and 10 would give "0a".
        ASSERT_TRUE(Poke(0, kLightingModeOffset, QByteArray::number(mode, 16).rightJustified(2, '0').constData()));
        ASSERT_TRUE(ChangeEventShowing(mode));
        EXPECT_EQ(CBitmapSliderTestPeer::Pos(Slider(kBrightness)), c.brightnessPosition);
        EXPECT_EQ(Face(kBrightness), SkinPicture(c.brightnessFace));
        EXPECT_EQ(CBitmapSliderTestPeer::Pos(Slider(kSpeed)), c.speedPosition);
        EXPECT_EQ(Face(kSpeed), SkinPicture(c.speedFace));
        // Which end is fast, with the number tesselctl uses for this position.
        EXPECT_EQ(Slider(kSpeed).toolTip(), FormatText(LoadText(u"LIGHT_SPEED_TIP"), c.speedPosition));
        ++mode;
    }
}

// The red, green and blue numbers go with the lighting: with it off there is no colour for them to be about,
// and shown they carry their caption rather than standing as three unlabelled boxes.
TEST_F(LightingPanelTest, ARefreshWithTheSwitchOffHidesTheEffectControlsAndTheColourNumbersButNotTheReportRate)
{
    // Off is written as DengCheck "0" before the window starts, so the window opens with the
    // lighting switch off.
    Start(false);
    ASSERT_TRUE(Poke(0, kLightingModeOffset, "01"));
    ASSERT_TRUE(ChangeEventShowing(1));
    // Effect controls, direction pictures and the colour caption and numbers (1207 to 1210) all go
    // with the lighting.
    for (int id : {kModeList, 1172, kBrightness, 1166, kSpeed, kDirectionCaption, kFirstDirection, 1155, 1156, 1207,
                   1208, 1209, 1210})
        EXPECT_FALSE(Visible(id)) << id;
    // The switch and the report rate controls (1169 among them) stay, since they do not depend on
    // an effect.
    for (int id : {kSwitch, 1171, 1204, 1147, 1168, 1169, 1170})
        EXPECT_TRUE(Visible(id)) << id;
    // dengup.bmp is the switch's off picture; the on picture, dengdown.bmp, is checked after
    // switching on further down.
    EXPECT_EQ(Shown(kSwitch), SkinPicture("dengup.bmp"));
}

TEST_F(LightingPanelTest, TheColourNumbersShowWithTheirCaptionWhileTheLightingIsOn)
{
    Start(true);
    ASSERT_TRUE(Poke(0, kLightingModeOffset, "01"));
    ASSERT_TRUE(ChangeEventShowing(1));
    for (int id : {1207, 1208, 1209, 1210})
        EXPECT_TRUE(Visible(id)) << id;
    EXPECT_EQ(qobject_cast<QLabel*>(window->Control(1207))->text(), "RGB");
    // Clicking the switch while the lighting is on turns it off, and the colour numbers go with
    // it.
    ClickPicture(kSwitch);
    for (int id : {1207, 1208, 1209, 1210})
        EXPECT_FALSE(Visible(id)) << "switched off: " << id;
}

struct DirectionCase {
    int mode;
    const char* modeHex;
    const char* layoutSuffix;  // of the layout keys that place the direction controls
    const char* firstPressed;
    const char* secondReleased;
};

TEST_F(LightingPanelTest, DirectionControlsMoveAndChangePicturesWithTheMode)
{
    Start(true);
    // A direction byte of ff is set once for all cases, so only the mode decides the direction
    // pictures shown.
    ASSERT_TRUE(Poke(0, kLightingDirectionOffset, "ff"));
    const DirectionCase cases[] = {
        {12, "0c", "3", "updown.bmp", "downup.bmp"},
        {18, "12", "", "kuosandown.bmp", "julong.bmp"},
        {1, "01", "2", "leftdown.bmp", "rightup.bmp"},
    };
    for (const DirectionCase& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(Poke(0, kLightingModeOffset, c.modeHex));
        ASSERT_TRUE(ChangeEventShowing(c.mode));
        const QString suffix = QString::fromLatin1(c.layoutSuffix);
        // Each control's position must match the x and y of its BUTTONINFO rect in the main layout
        // file for that mode.
        EXPECT_EQ(window->Control(kDirectionCaption)->pos(), LayoutCorner("CONTROL_BLFXStatic" + suffix));
        EXPECT_EQ(window->Control(kFirstDirection)->pos(), LayoutCorner("CONTROL_BLFXLStaPic" + suffix));
        EXPECT_EQ(window->Control(kSecondDirection)->pos(), LayoutCorner("CONTROL_BLFXRStaPic" + suffix));
        EXPECT_EQ(Shown(kFirstDirection), SkinPicture(c.firstPressed));
        EXPECT_EQ(Shown(kSecondDirection), SkinPicture(c.secondReleased));
        EXPECT_TRUE(Visible(kFirstDirection));
        EXPECT_TRUE(Visible(kSecondDirection));
        EXPECT_EQ(qobject_cast<QComboBox*>(window->Control(kModeList))->currentText(), LoadModeName(c.mode));
    }
}

TEST_F(LightingPanelTest, ARefreshSendsNothingToTheKeyboard)
{
    Start(true);
    // Every control changes with this read.
    ASSERT_TRUE(Poke(0, 0, "0c0204000110203000"));
    // Taken before the read, so a write during either the read or the refresh would show up as a
    // difference.
    const QByteArray before = Record(0);
    ASSERT_TRUE(ChangeEventShowing(12));
    ASSERT_EQ(CBitmapSliderTestPeer::Pos(Slider(kBrightness)), 2);
    Lighting().Refresh();
    ASSERT_TRUE(WaitLighting());
    // WriteReports counts out reports whose fourth byte is 6. Start cleared the trace, so any
    // count above zero is a write made by this test.
    EXPECT_EQ(WriteReports(), 0);
    EXPECT_EQ(Record(0), before);
}

TEST_F(LightingPanelTest, ASliderMoveReachesTheKeyboardThroughTheWorker)
{
    Start(true);
    ASSERT_TRUE(Poke(0, kLightingBrightnessOffset, "0100"));
    ASSERT_TRUE(Poke(0, kLightingModeOffset, "02"));
    ASSERT_TRUE(ChangeEventShowing(2));
    CBitmapSlider& brightness = Slider(kBrightness);
    CBitmapSlider& speed = Slider(kSpeed);
    // End takes brightness to its top position 5. Home takes speed to position 0, which the
    // keyboard stores as 5, shown as 6.bmp with tooltip number 0.
    QTest::keyClick(&brightness, Qt::Key_End);
    QTest::keyClick(&speed, Qt::Key_Home);
    ASSERT_TRUE(WaitLighting());
    EXPECT_EQ(Record(0).at(kLightingBrightnessOffset), 5);
    EXPECT_EQ(Record(0).at(kLightingSpeedOffset), 5) << "the slowest speed is the keyboard's 5";
    EXPECT_EQ(Lighting().State().brightness, 5);
    EXPECT_EQ(Face(kBrightness), SkinPicture("5.bmp"));
    EXPECT_EQ(Face(kSpeed), SkinPicture("6.bmp"));
    EXPECT_EQ(Slider(kSpeed).toolTip(), FormatText(LoadText(u"LIGHT_SPEED_TIP"), 0));
}

struct ClickCase {
    int control;
    int offset;
    int written;
};

TEST_F(LightingPanelTest, PictureAndReportRateClicksReachTheKeyboard)
{
    Start(true);
    // Mode 1 shows the direction and multicolour controls; a mode-17 colour of 9 shows as red.
    ASSERT_TRUE(Poke(0, kLightingModeOffset, "01ff"));
    ASSERT_TRUE(Poke(0, kLightingMode17ColourOffset, "09"));
    ASSERT_TRUE(ChangeEventShowing(1));
    EXPECT_EQ(Shown(1194), SkinPicture("hongok.bmp"));
    // Each click writes one byte: the second direction gives 0, picture 1196 gives mode-17 colour
    // 2, and button 1169 gives report rate 2.
    const ClickCase cases[] = {
        {kSecondDirection, kLightingDirectionOffset, 0},
        {1196, kLightingMode17ColourOffset, 2},
        {1169, kLightingReportRateOffset, 2},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.control);
        // Picture controls are labels and take a mouse click on the label; the others are window
        // buttons, driven by Click.
        if (qobject_cast<QLabel*>(window->Control(c.control)) != nullptr)
            ClickPicture(c.control);
        else
            Click(c.control);
        ASSERT_TRUE(WaitLighting());
        EXPECT_EQ(Record(0).at(c.offset), c.written);
    }
    EXPECT_EQ(Shown(kSecondDirection), SkinPicture("rightdown.bmp"));
    EXPECT_EQ(Shown(1196), SkinPicture("lvok.bmp"));
    EXPECT_TRUE(window->Button(1169)->IsChecked());
}

TEST_F(LightingPanelTest, TheSwitchStaysOffWhileTheKeyEditorIsOpen)
{
    Start(false);
    // A shown dialog given as the second secondary dialog stands for the open key editor.
    QDialog editor;
    editor.show();
    window->SetSecondaryDialogs(nullptr, &editor);

    // The click is refused with a prompt, so neither the picture nor DengCheck ("0") changes.
    ClickPicture(kSwitch);
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].text, LoadText(u"PROFILE_SEELCT_PROMPT2"));
    EXPECT_FALSE(window->Picture().LightingSwitch());
    EXPECT_EQ(DengCheck(), "0");
    EXPECT_FALSE(Visible(kModeList));
}

TEST_F(LightingPanelTest, SwitchingOnRereadsTheLightingAloneAndKeepsTheKeyEdits)
{
    Start(false);
    // Pending key edits are set first, so the test can see that switching on neither asks about
    // them nor drops them.
    Profiles().SetPendingChanges(true);
    // The keyboard's mode 3 can only reach the panel through the read that switching on starts.
    ASSERT_TRUE(Poke(0, kLightingModeOffset, "03"));

    ClickPicture(kSwitch);
    ASSERT_TRUE(WaitLighting());
    EXPECT_TRUE(prompts.ShownPrompts().empty()) << "no question about the key edits";
    EXPECT_TRUE(Profiles().HasPendingChanges());
    EXPECT_TRUE(window->Picture().LightingSwitch());
    EXPECT_EQ(DengCheck(), "1");
    EXPECT_EQ(Lighting().State().mode, 3);
    EXPECT_TRUE(Visible(kModeList));
    EXPECT_EQ(Shown(kSwitch), SkinPicture("dengdown.bmp"));
    EXPECT_EQ(WriteReports(), 0);
}

TEST_F(LightingPanelTest, AProfileButtonShowsThatProfilesLightingAndTurnsTheSwitchOff)
{
    Start(true);
    // Only profile 1's brightness is 4, so a slider at 4 shows that profile 1's record is the one
    // on display.
    ASSERT_TRUE(Poke(1, kLightingBrightnessOffset, "04"));
    QDialog editor;
    editor.show();
    window->SetSecondaryDialogs(nullptr, &editor);

    Click(MainId::kProfile2);
    ASSERT_TRUE(WaitLighting());
    EXPECT_EQ(Dump().value("active_profile").toInt(-1), 0) << "the editor keeps the keyboard's profile";
    EXPECT_EQ(Lighting().State().currentProfile, 1);
    EXPECT_EQ(CBitmapSliderTestPeer::Pos(Slider(kBrightness)), 4);
    EXPECT_FALSE(window->Picture().LightingSwitch());
    EXPECT_EQ(DengCheck(), "0");
}

TEST_F(LightingPanelTest, AChangeTheKeyboardRefusesShowsTheStatusLineOnceAndNoBox)
{
    Start(true);
    ASSERT_TRUE(Poke(0, kLightingBrightnessOffset, "00"));
    ASSERT_TRUE(Poke(0, kLightingModeOffset, "02"));
    ASSERT_TRUE(ChangeEventShowing(2));
    ShowCounter shown;
    Lighting().StatusLine().installEventFilter(&shown);
    // From here the keyboard refuses the lighting writes, so each slider step below fails.
    ASSERT_TRUE(Control({"fault", "refuse", "1000"}));

    CBitmapSlider& brightness = Slider(kBrightness);
    // Five steps, each waited out. The status line goes up on the first failure and stays up, so
    // `shown` ends at 1.
    for (int step = 0; step < 5; ++step) {
        QTest::keyClick(&brightness, Qt::Key_Right);
        ASSERT_TRUE(WaitLighting()) << "each step's outcome came back";
    }
    EXPECT_EQ(shown.shows, 1);
    EXPECT_TRUE(Lighting().StatusLine().isVisible());
    EXPECT_EQ(Lighting().StatusLine().text(), LoadText(u"LIGHTING_WRITE_FAILED_STATUS"));
    EXPECT_TRUE(prompts.ShownPrompts().empty());
    // Nothing was taken, so record, panel state and slider all stay at brightness 0.
    EXPECT_EQ(Record(0).at(kLightingBrightnessOffset), 0);
    EXPECT_EQ(Lighting().State().brightness, 0) << "the panel shows what the keyboard holds";
    EXPECT_EQ(CBitmapSliderTestPeer::Pos(Slider(kBrightness)), 0);
}

struct RefusedChangeCase {
    const char* what;
    std::function<void()> change;
    int offset;
    int written;
    std::function<int()> shown;
};

// A change the keyboard did not take leaves the control at what the keyboard holds, with the status line
// saying so; the same change made again is sent, and the status line goes.
TEST_F(LightingPanelTest, AChangeTheKeyboardDidNotTakeShowsWhatItHoldsAndIsSentWhenMadeAgain)
{
    Start(true);
    // Mode 1 with multicolour shows the direction controls and both sliders; it is read once the panel
    // shows it after another mode.
    ASSERT_TRUE(Poke(0, kLightingModeOffset, "02"));
    ASSERT_TRUE(ChangeEventShowing(2));
    // Brightness 1, speed 0 and direction ff, so every case below changes a value away from what
    // the keyboard holds.
    ASSERT_TRUE(Poke(0, kLightingBrightnessOffset, "0100ff"));
    ASSERT_TRUE(Poke(0, kLightingModeOffset, "01ff"));
    ASSERT_TRUE(ChangeEventShowing(1));
    const RefusedChangeCase cases[] = {
        {"brightness", [&] { QTest::keyClick(&Slider(kBrightness), Qt::Key_End); }, kLightingBrightnessOffset, 5,
         [&] { return CBitmapSliderTestPeer::Pos(Slider(kBrightness)); }},
        {"speed", [&] { QTest::keyClick(&Slider(kSpeed), Qt::Key_Home); }, kLightingSpeedOffset, 5,
         [&] { return Lighting().State().speed; }},
        {"direction", [&] { ClickPicture(kSecondDirection); }, kLightingDirectionOffset, 0,
         [&] { return Lighting().State().direction; }},
        {"mode-17 colour", [&] { ClickPicture(1196); }, kLightingMode17ColourOffset, 2,
         [&] { return Lighting().State().mode17Colour; }},
        {"report rate", [&] { Click(1169); }, kLightingReportRateOffset, 2,
         [&] { return Lighting().State().reportRate; }},
        {"mode", [&] { ChooseMode(17); }, kLightingModeOffset, 17, [&] { return Lighting().State().mode; }},
    };
    for (const RefusedChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Read as unsigned so that a held byte of ff compares as 255 rather than -1.
        const int held = static_cast<uint8_t>(Record(0).at(c.offset));
        const int heldShown = c.shown();
        // Three refusals are the three attempts at the series' begin: nothing of it reaches the keyboard.
        ASSERT_TRUE(Control({"fault", "status-ff", "3"}));
        c.change();
        ASSERT_TRUE(WaitLighting());
        ASSERT_EQ(static_cast<uint8_t>(Record(0).at(c.offset)), held);
        EXPECT_EQ(c.shown(), heldShown) << "the panel shows what the keyboard holds";
        EXPECT_TRUE(Lighting().StatusLine().isVisible());

        // No fault is armed this time, so the same change goes through and the status line is
        // hidden again.
        c.change();
        ASSERT_TRUE(WaitLighting());
        EXPECT_EQ(static_cast<uint8_t>(Record(0).at(c.offset)), c.written) << "made again, it is sent";
        EXPECT_EQ(c.shown(), c.written);
        EXPECT_FALSE(Lighting().StatusLine().isVisible());
    }
}

TEST_F(LightingPanelTest, AModeChoiceAndASliderMoveMadeDuringAReadAreWhatThePanelShowsAfterIt)
{
    Start(true);
    ASSERT_TRUE(Poke(0, kLightingModeOffset, "0101"));
    ASSERT_TRUE(ChangeEventShowing(1));
    {
        // The held job keeps the change event's read waiting in the queue. The mode choice and the
        // slider move are made while it waits, and the closing brace releases it.
        HeldWorker held(keyboard->Worker());
        ASSERT_TRUE(Control({"event", "0x0401"}));
        ASSERT_TRUE(WaitUntil([&] { return LightingPanelTestPeer::Busy(Lighting()); })) << "the read is queued";
        ChooseMode(17);
        QTest::keyClick(&Slider(kBrightness), Qt::Key_End);
    }
    ASSERT_TRUE(WaitLighting());

    // The user's mode 17 and brightness 5 win over the read, which was started while the keyboard
    // held mode 1.
    EXPECT_EQ(qobject_cast<QComboBox*>(window->Control(kModeList))->currentText(), LoadModeName(17));
    EXPECT_EQ(Lighting().State().mode, 17);
    EXPECT_EQ(CBitmapSliderTestPeer::Pos(Slider(kBrightness)), 5);
    EXPECT_EQ(Face(kBrightness), SkinPicture("5.bmp"));
    EXPECT_EQ(Lighting().State().brightness, 5);
    // Mode 17 has its four colour pictures and no speed, direction or colour controls.
    for (int id : {1194, 1195, 1196, 1197})
        EXPECT_TRUE(Visible(id)) << id;
    for (int id : {kSpeed, kFirstDirection, 1155})
        EXPECT_FALSE(Visible(id)) << id;
    const QByteArray record = Record(0);
    EXPECT_EQ(record.at(kLightingModeOffset), 17);
    EXPECT_EQ(record.at(kLightingBrightnessOffset), 5);
}

TEST_F(LightingPanelTest, DefaultOnAKeyboardWithoutModeOneLeavesNoModeItemChosen)
{
    // The emulator is started offering only modes 2 and 3, so the mode list has no item for mode
    // 1.
    Start(true, {"--modes", "2,3"});
    ASSERT_TRUE(Poke(0, kLightingModeOffset, "03"));
    ASSERT_TRUE(ChangeEventShowing(3));
    // Answers yes to Default's question, so the default records are written.
    prompts.QueueYesNo(true);
    Click(MainId::kDefault);
    ASSERT_TRUE(WaitSeriesDone());
    ASSERT_TRUE(WaitLighting());
    EXPECT_EQ(Record(0).at(kLightingModeOffset), 1) << "the default record holds mode 1";
    EXPECT_EQ(Lighting().State().mode, 1);
    // The state holds mode 1 but the list has no such item, so no item is chosen (index -1).
    EXPECT_EQ(qobject_cast<QComboBox*>(window->Control(kModeList))->currentIndex(), -1);
}

TEST_F(LightingPanelTest, AColourNumberTakesDigitsOnlyUpTo255)
{
    Start(false);
    auto& red = *qobject_cast<QLineEdit*>(window->Control(1208));
    // Each pair is typed text and the text kept: 300 is capped at 255, a letter is dropped, and
    // leading zeros go.
    const std::pair<const char*, const char*> cases[] = {{"300", "255"}, {"12a", "12"}, {"007", "7"}, {"255", "255"}};
    for (const auto& [typed, shown] : cases) {
        // Cleared first so that each case's digits are not added to the previous case's text.
        red.clear();
        QTest::keyClicks(&red, typed);
        EXPECT_EQ(red.text(), shown) << typed;
    }
}

}  // namespace
