/*
 * Drives MacroRecorder with key events sent as the platform delivers them to a KeyCountingWindow,
 * and checks the rows it hands over. The fixture gives the recorder a clock that reads the member
 * now, so tests set pauses by adding to now instead of waiting. Each sent event gets a stamp from
 * eventTime unless a test passes one. StartRecording routes finished actions into MacroTabRows and
 * answers the delay option from recordDelays. InstallCapture ties capture to keyboardBoxChecked
 * and the captured list. The window's key count shows which keys the recorder let through.
 */
#include "RecordedRow.h"
#include "RecorderTestSupport.h"

#include "editors/MacroRecorder.h"

#include <gtest/gtest.h>

#include <QTest>

#include <chrono>
#include <optional>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Keeps only key, release flag and delay of each action, so EXPECT_EQ compares just those fields.
std::vector<Row> RowsOf(const std::vector<MacroAction>& actions)
{
    std::vector<Row> rows;
    for (const MacroAction& action : actions)
        rows.push_back({action.key, action.release, action.delay});
    return rows;
}

constexpr KeyCode kCodeA = 0x1E;
constexpr KeyCode kCodeB = 0x30;
constexpr KeyCode kCodePrint = 0x137;

class MacroRecorderTest : public testing::Test {
protected:
    // The window is shown and exposed first, so the events Send delivers reach a window on screen.
    void SetUp() override
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void StartRecording()
    {
        // The first callback appends each finished action to tab; the second answers from
        // recordDelays whether measured delays are wanted.
        recorder.StartRecording(
            {[this](const MacroAction& action) { tab.Insert(action); }, [this] { return recordDelays; }});
    }

    void InstallCapture()
    {
        // Capture asks keyboardBoxChecked whether ordinary presses may be taken, and adds each
        // taken code to captured.
        recorder.InstallCapture(
            {[this] { return keyboardBoxChecked; }, [this](KeyCode code) { captured.push_back(code); }});
    }

    // Each event a time stamp of its own unless one is given (the halves of an X11 auto-repeat share one).
    void Press(const TestKey& key, std::optional<uint64_t> time = {}, bool autoRepeat = false)
    {
        window.Send(QEvent::KeyPress, key, time.value_or(++eventTime), autoRepeat);
    }
    void Release(const TestKey& key, std::optional<uint64_t> time = {}, bool autoRepeat = false)
    {
        window.Send(QEvent::KeyRelease, key, time.value_or(++eventTime), autoRepeat);
    }

    // Tests only ever add to this clock, so each recorded pause equals the amount added.
    std::chrono::milliseconds now{100000};
    MacroRecorder recorder{[this] { return now; }};
    KeyCountingWindow window;
    MacroTabRows tab;
    bool recordDelays = true;
    bool keyboardBoxChecked = true;
    std::vector<KeyCode> captured;
    // Incremented before use, so the first default stamp is 7001; explicit stamps such as 7100 do
    // not move it.
    uint64_t eventTime = 7000;
};

TEST_F(MacroRecorderTest, HeldKeyRecordsOnePressAndOneReleaseWhateverRepeatsItSends)
{
    StartRecording();
    Press(kKeyA);
    // A repeat the platform marks, a second press of a key that is down, and X11's release and press
    // pair with one time stamp that Qt did not get to mark.
    Press(kKeyA, {}, true);
    Press(kKeyA);
    // The release and press sharing 7100 form an X11-style repeat pair. The final default release
    // gets 7004, because explicit stamps never advanced eventTime, and it still ends the hold.
    Release(kKeyA, 7100);
    Press(kKeyA, 7100);
    Release(kKeyA, 7200, true);
    Press(kKeyA, 7200, true);
    Release(kKeyA);
    recorder.StopRecording();

    // Both delays are 0 because now is never advanced.
    EXPECT_EQ(RowsOf(tab.inserted), (std::vector<Row>{{kCodeA, 0, 0}, {kCodeA, 1, 0}}));
    EXPECT_EQ(window.keysReceived, 0) << "recorded keys are swallowed, repeats too";
}

TEST_F(MacroRecorderTest, QuickTapsAreNotRepeats)
{
    struct Taps {
        const char* what;
        uint64_t times[4];
    };
    // In the first case the stamps 20 and 21 are one apart but not equal, so they form no repeat
    // pair. In the second case all stamps are 0, and these taps are still read as four separate
    // events.
    const Taps cases[] = {
        {"each event its own time stamp", {10, 20, 21, 30}},
        {"synthesised events without time stamps", {0, 0, 0, 0}},
    };
    for (const Taps& c : cases) {
        // Clears the previous case's rows; the recorder is started afresh in each round.
        tab = {};
        StartRecording();
        Press(kKeyA, c.times[0]);
        Release(kKeyA, c.times[1]);
        Press(kKeyA, c.times[2]);
        Release(kKeyA, c.times[3]);
        recorder.StopRecording();

        EXPECT_EQ(RowsOf(tab.inserted),
                  (std::vector<Row>{{kCodeA, 0, 0}, {kCodeA, 1, 0}, {kCodeA, 0, 0}, {kCodeA, 1, 0}}))
            << c.what;
    }
}

struct DelayCase {
    const char* what;
    bool recordDelays;
    std::vector<Row> inserted;
    std::vector<Row> rows;
};

// Press A, 300 ms, release A, 200 ms, press B; the recording started 700 ms before the first press.
TEST_F(MacroRecorderTest, DelaysFollowTheOptionAndEachRowHoldsThePauseAfterIt)
{
    // Measured: each handed-over action holds the pause before it (700, 300, 200). Insert shifts
    // these so each row holds the pause after it: A down 300, A up 200, B down 0, and the 700 is
    // dropped. Fixed: every action carries 50, and the last row again gets 0.
    const DelayCase cases[] = {
        {"measured",
         true,
         {{kCodeA, 0, 700}, {kCodeA, 1, 300}, {kCodeB, 0, 200}},
         {{kCodeA, 0, 300}, {kCodeA, 1, 200}, {kCodeB, 0, 0}}},
        {"fixed",
         false,
         {{kCodeA, 0, 50}, {kCodeA, 1, 50}, {kCodeB, 0, 50}},
         {{kCodeA, 0, 50}, {kCodeA, 1, 50}, {kCodeB, 0, 0}}},
    };
    for (const DelayCase& c : cases) {
        tab = {};
        recordDelays = c.recordDelays;
        StartRecording();
        now += 700ms;
        Press(kKeyA);
        now += 300ms;
        Release(kKeyA);
        now += 200ms;
        Press(kKeyB);
        recorder.StopRecording();

        EXPECT_EQ(RowsOf(tab.inserted), c.inserted) << c.what;
        EXPECT_EQ(RowsOf(tab.rows), c.rows) << c.what;
    }
}

TEST_F(MacroRecorderTest, PauseOfTwoMinutesIsStoredAs40000Ms)
{
    StartRecording();
    Press(kKeyA);
    // A 120000 ms pause after the press ends up as 40000 in the row.
    now += 2min;
    Release(kKeyA);
    recorder.StopRecording();

    EXPECT_EQ(RowsOf(tab.rows), (std::vector<Row>{{kCodeA, 0, 40000}, {kCodeA, 1, 0}}));
}

TEST_F(MacroRecorderTest, PrintScreenReleaseAloneRecordsAPressInFront)
{
    StartRecording();
    now += 40ms;
    Release(kKeyPrint);
    recorder.StopRecording();
    // Only the release was reported, so the recorder puts a press in front. That press carries 2,
    // and the release carries the 40 ms since the start.
    EXPECT_EQ(RowsOf(tab.inserted), (std::vector<Row>{{kCodePrint, 0, 2}, {kCodePrint, 1, 40}}));

    // Where the platform does report the press, the release needs none in front.
    tab = {};
    StartRecording();
    Press(kKeyPrint);
    Release(kKeyPrint);
    recorder.StopRecording();
    // now never moves here, so both rows hold 0.
    EXPECT_EQ(RowsOf(tab.inserted), (std::vector<Row>{{kCodePrint, 0, 0}, {kCodePrint, 1, 0}}));
}

TEST_F(MacroRecorderTest, MediaKeysPassOnAndEveryOtherKeyIsSwallowed)
{
    StartRecording();
    Press(kKeyMute);
    Release(kKeyMute);
    // Both halves of Mute reached the window while recording.
    EXPECT_EQ(window.keysReceived, 2);
    Press(kKeyEscape);
    Release(kKeyEscape);
    Press(kKeyLeftWindows);
    Release(kKeyLeftWindows);
    recorder.StopRecording();

    // Escape and the left Windows key were recorded and swallowed, so the count stays 2 and their
    // rows follow in the order pressed.
    EXPECT_EQ(window.keysReceived, 2);
    EXPECT_EQ(RowsOf(tab.inserted), (std::vector<Row>{{0x01, 0, 0}, {0x01, 1, 0}, {0x15B, 0, 0}, {0x15B, 1, 0}}));
}

TEST_F(MacroRecorderTest, ReleaseHeldForTheRepeatCheckIsRecordedWithoutAnotherKey)
{
    StartRecording();
    Press(kKeyA);
    now += 120ms;
    Release(kKeyA);
    // No further key arrives, so the held-back release has to come out on its own; the wait allows
    // up to 20000 ms, and recording goes on afterwards.
    ASSERT_TRUE(QTest::qWaitFor([this] { return tab.inserted.size() == 2; }, 20000));
    EXPECT_EQ(RowsOf(tab.inserted).back(), (Row{kCodeA, 1, 120}));
    EXPECT_TRUE(recorder.IsRecording());
}

TEST_F(MacroRecorderTest, KeysReachTheWindowAgainOnceStopped)
{
    StartRecording();
    Press(kKeyA);
    // Stopped between press and release: the release of A and the press of B both reach the
    // window, and only the first press became a row.
    recorder.StopRecording();
    EXPECT_FALSE(recorder.IsRecording());
    Release(kKeyA);
    Press(kKeyB);
    EXPECT_EQ(window.keysReceived, 2);
    EXPECT_EQ(tab.inserted.size(), 1u);
}

// QTest types through the platform's own delivery, with Qt keys and no native codes.
TEST_F(MacroRecorderTest, KeysWithoutNativeCodesAreKnownByTheirQtKeys)
{
    StartRecording();
    // keyClick sends a press and a release, so each key gives two rows.
    QTest::keyClick(window.windowHandle(), Qt::Key_A);
    QTest::keyClick(window.windowHandle(), Qt::Key_7, Qt::KeypadModifier);
    recorder.StopRecording();

    EXPECT_EQ(RowsOf(tab.inserted), (std::vector<Row>{{kCodeA, 0, 0}, {kCodeA, 1, 0}, {0x47, 0, 0}, {0x47, 1, 0}}));
    EXPECT_EQ(window.keysReceived, 0);
}

TEST_F(MacroRecorderTest, CaptureTakesPressesOnlyWhenTheKeyboardBoxIsChecked)
{
    InstallCapture();
    // The repeated press and A's release are not captured, while Print Screen's release is.
    Press(kKeyA);
    Press(kKeyA, {}, true);
    Release(kKeyA);
    Release(kKeyPrint);
    EXPECT_EQ(captured, (std::vector<KeyCode>{kCodeA, kCodePrint})) << "a press, and Print Screen from its release";

    captured.clear();
    // With the box unchecked, B is neither captured nor passed on. The left Windows press and the
    // application key's release are still captured.
    keyboardBoxChecked = false;
    Press(kKeyB);
    Press(kKeyLeftWindows);
    Release(kKeyApplication);
    EXPECT_EQ(captured, (std::vector<KeyCode>{0x15B, 0x15D})) << "the Windows and application keys regardless";

    // Mute is not captured and is the first key to reach the window.
    Press(kKeyMute);
    EXPECT_EQ(captured.size(), 2u);
    EXPECT_EQ(window.keysReceived, 1) << "only the media key passed on";

    // After removal, keys reach the window again and nothing more is captured.
    recorder.RemoveCapture();
    Press(kKeyB);
    EXPECT_EQ(captured.size(), 2u);
    EXPECT_EQ(window.keysReceived, 2);
}

TEST_F(MacroRecorderTest, RecordingAndCaptureEndEachOther)
{
    InstallCapture();
    // Starting a recording removes the capture: the A press becomes a row and captured stays
    // empty.
    StartRecording();
    EXPECT_FALSE(recorder.IsCapturing());
    Press(kKeyA);
    EXPECT_TRUE(captured.empty());
    EXPECT_EQ(tab.inserted.size(), 1u);

    // Removing a capture that is not installed leaves the recording alone.
    recorder.RemoveCapture();
    EXPECT_TRUE(recorder.IsRecording());
    // Installing a capture in turn stops the recording.
    InstallCapture();
    EXPECT_FALSE(recorder.IsRecording());
}

}  // namespace
