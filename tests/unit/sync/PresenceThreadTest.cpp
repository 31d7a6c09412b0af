// Presence changes handled one at a time in the order reported: what the window is told, what is read
// from the keyboard, and what a removal forgets.
#include "FakeKeyboard.h"
#include "RecordingWindow.h"
#include "ScriptedPrompts.h"
#include "SerialWorkerTestPeer.h"
#include "SyncTestSupport.h"
#include "UnansweredPrompts.h"

#include "model/ConfigBlock.h"
#include "model/PresenceThread.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives PresenceThread, which takes device counts through Report and handles each change on its
// own worker. The tests check a RecordingWindow that logs the calls it receives, and a
// FakeKeyboard whose command log shows what was read. SerialWorkerTestPeer::WaitIdle blocks until
// the worker has nothing left to do, so checks made after it see every reported change handled.
// Expected logs are built with Join from kArrival, kRemoval and the window's "open" call. TearDown
// detaches the link's event sink before the keyboard goes away, then forgets the cached profile.
class PresenceHandling : public testing::Test {
protected:
    void SetUp() override
    {
        UseTestLanguage(dir);
        ForgetCurrentProfile();
    }
    void TearDown() override
    {
        keyboard.Link().SetEventSink(nullptr);
        ForgetCurrentProfile();
        SetLanguageFolder(QString());
    }

    // Counts how often a command appears in the fake's log since the last MarkReports; each
    // arrival's default-table read shows up as 10.
    int Reads(uint8_t command) const
    {
        const std::vector<uint8_t> commands = keyboard.Commands();
        return static_cast<int>(std::count(commands.begin(), commands.end(), command));
    }

    QTemporaryDir dir;
    // Built with 2 and 8: after an arrival, the tests expect profile 2 and a capacity of 8 * 128.
    FakeKeyboard keyboard{2, 8};
    ScriptedPrompts prompts;
    std::unique_ptr<Models> models = std::make_unique<Models>();
    RecordingWindow window{*models};
};

TEST_F(PresenceHandling, WhatTheWindowIsToldForEachSeriesOfChanges)
{
    const struct {
        const char* what;
        std::vector<int> counts;
        bool autoOpenSuppressed;
        Calls expected;
        int presence;
    } cases[] = {
        {"an arrival opens the window once", {1}, false, Join({kArrival, {"open"}}), 1},
        {"the same count twice runs the arrival once", {1, 1}, false, Join({kArrival, {"open"}}), 1},
        {"no keyboard at start-up changes nothing", {0}, false, {}, 0},
        {"a removal after an arrival", {1, 0}, false, Join({kArrival, {"open"}, kRemoval}), 0},
        {"a replug does not open the window again",
         {1, 0, 1},
         false,
         Join({kArrival, {"open"}, kRemoval, kArrival}),
         1},
        {"started hidden: never opens by itself", {1}, true, kArrival, 1},
        {"a second keyboard is an arrival too", {1, 2}, false, Join({kArrival, {"open"}, kArrival}), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh model, recorder and thread per case, so the open-once state never carries over
        // between cases.
        auto held = std::make_unique<Models>();
        RecordingWindow recorder(*held);
        PresenceThread presence(*held, prompts, recorder);
        // Suppressing auto-open drops the "open" call but still runs the arrival.
        if (c.autoOpenSuppressed)
            presence.SuppressAutoOpen();
        // Each change handled before the next is reported: how changes that come together fold is below.
        for (int count : c.counts) {
            presence.Report(count);
            SerialWorkerTestPeer::WaitIdle(presence);
        }
        EXPECT_EQ(recorder.Log(), c.expected);
        EXPECT_EQ(presence.Presence(), c.presence);
    }
}

// While one change is handled, the ones reported meanwhile fold into the latest count and whether the
// keyboard went away in between: a burst costs one removal and one arrival, not one of each per plug.
TEST_F(PresenceHandling, ChangesReportedWhileOneIsHandledFoldIntoTheLatestState)
{
    const struct {
        const char* what;
        std::vector<int> meanwhile;
        Calls afterFirst;
        int presence;
    } cases[] = {
        {"unplugged and plugged back many times", {0, 1, 0, 1, 0, 1, 0, 1}, Join({kRemoval, kArrival}), 1},
        {"a replug to the same count is still a new arrival", {0, 1}, Join({kRemoval, kArrival}), 1},
        {"a burst that ends unplugged", {0, 1, 0, 1, 0}, kRemoval, 0},
        {"counts that never reach 0", {2, 3, 2}, kArrival, 2},
        {"back to the count in hand without a removal", {2, 1}, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto held = std::make_unique<Models>();
        RecordingWindow recorder(*held);
        PresenceThread presence(*held, prompts, recorder);
        // The recorder blocks the worker inside the first arrival's version check, so every Report
        // below queues while the worker is busy.
        recorder.HoldVersionCheck();
        presence.Report(1);
        ASSERT_TRUE(recorder.WaitUntilHeld());
        // For example, 0 then 1 folds to count 1 with a removal seen in between: one removal, then
        // one arrival, even though 1 is already the count in hand.
        for (int count : c.meanwhile)
            presence.Report(count);
        recorder.Release();
        SerialWorkerTestPeer::WaitIdle(presence);

        EXPECT_EQ(recorder.Log(), Join({kArrival, {"open"}, c.afterFirst}));
        // The worker never handled two changes at once.
        EXPECT_EQ(recorder.MostAtOnce(), 1);
        EXPECT_EQ(presence.Presence(), c.presence);
    }
}

TEST_F(PresenceHandling, ArrivalReadsTheKeyboardBeforeTheProfileMessageAndRemovalForgetsTheProfile)
{
    PresenceThread presence(*models, prompts, window);
    FakeKeyboard::Memory memory = keyboard.Contents();
    memory.defaults[0] = 0x42;
    keyboard.SetContents(memory);
    keyboard.MarkReports();

    presence.Report(1);
    SerialWorkerTestPeer::WaitIdle(presence);
    // The capacity as it stood when the window got the profile message: 8 * 128 shows the config
    // block was read before that message.
    EXPECT_EQ(window.capacityAtProfile.load(), 8 * 128);
    EXPECT_EQ(models->presence.DefaultKeyTable(), memory.defaults);
    // One default-table read costs 10 reports.
    EXPECT_EQ(Reads(kCmdReadDefaultKeyTable), 10);
    EXPECT_EQ(CurrentProfile(), 2);

    // Gone: the cached profile must not survive, so nothing can be read while the keyboard is away.
    keyboard.Library().SetDeviceCount(0);
    presence.Report(0);
    SerialWorkerTestPeer::WaitIdle(presence);
    EXPECT_EQ(CurrentProfile(), -1);

    // Back, with other contents: everything is learned again.
    memory.config[10] = 1;
    memory.config[11] = 16;
    memory.defaults[0] = 0x43;
    // Config bytes 10 and 11 now give profile 1 and a capacity of 16 * 128.
    keyboard.SetContents(memory);
    keyboard.Library().SetDeviceCount(1);
    presence.Report(1);
    SerialWorkerTestPeer::WaitIdle(presence);
    EXPECT_EQ(window.capacityAtProfile.load(), 16 * 128);
    EXPECT_EQ(models->presence.DefaultKeyTable(), memory.defaults);
    // The log was not restarted, so the second arrival's 10 reads bring the total to 20.
    EXPECT_EQ(Reads(kCmdReadDefaultKeyTable), 20);
    EXPECT_EQ(CurrentProfile(), 1);
    EXPECT_TRUE(prompts.ShownPrompts().empty());
}

// Nobody answers a prompt here: one shown for an arrival would hold up every change after it, and the
// keyboard would never be read again.
TEST_F(PresenceHandling, ABurstOfChangesEndsInAFreshReadOfTheKeyboardPluggedBackIn)
{
    constexpr int kFlaps = 12;
    // These prompts stay unanswered until the guard below releases them.
    UnansweredPrompts unanswered;
    PresenceThread presence(*models, unanswered, window);
    keyboard.Link().SetEventSink(&presence);
    // Declared after presence, so it runs before presence's destructor: it detaches the sink and
    // releases any waiting prompt before the worker is destroyed.
    const auto beforeTheWorkerEnds = qScopeGuard([&] {
        keyboard.Link().SetEventSink(nullptr);
        unanswered.Release();
    });
    presence.Report(1);
    ASSERT_TRUE(window.WaitForCall("open"));

    // Pulled while the first arrival of the burst reads the default table; every later arrival of the
    // burst finds no keyboard.
    keyboard.UnplugAfter(kCmdReadDefaultKeyTable);
    keyboard.Library().RaiseStatusChange(0);
    keyboard.Library().RaiseStatusChange(1);
    // Waits for the first arrival, its "open", the removal, and the "ver" and "prof" calls of the
    // next arrival.
    ASSERT_TRUE(window.WaitForCallCount(Join({kArrival, {"open"}, kRemoval, {"ver", "prof"}}).size()));
    for (int i = 0; i < kFlaps; ++i) {
        keyboard.Library().RaiseStatusChange(0);
        keyboard.Library().RaiseStatusChange(1);
    }
    keyboard.Library().RaiseStatusChange(0);
    keyboard.Library().WaitIdle();
    SerialWorkerTestPeer::WaitIdle(presence);
    ASSERT_TRUE(unanswered.Shown().empty()) << "a read cut short by the keyboard leaving says nothing of its table";
    ASSERT_EQ(presence.Presence(), 0);
    // However the burst folded, it ended in the removal.
    Calls expected = window.Log();
    ASSERT_GE(expected.size(), kRemoval.size());
    EXPECT_EQ(Calls(expected.end() - std::ptrdiff_t(kRemoval.size()), expected.end()), kRemoval);

    FakeKeyboard::Memory memory = keyboard.Contents();
    memory.config[11] = 16;
    memory.defaults[0] = 0x43;
    keyboard.SetContents(memory);
    keyboard.MarkReports();
    // Reconnect the fake with new contents: a capacity of 16 * 128 and a new first default byte.
    keyboard.Library().SetRefuseWrites(false);
    keyboard.Library().SetDeviceCount(1);
    keyboard.Library().RaiseStatusChange(1);
    expected = Join({expected, kArrival});
    ASSERT_TRUE(window.WaitForCallCount(expected.size()));
    SerialWorkerTestPeer::WaitIdle(presence);

    EXPECT_EQ(window.Log(), expected);
    // MarkReports at the reconnect makes these counts cover only the final arrival: one table read
    // and two config reads.
    EXPECT_EQ(Reads(kCmdReadDefaultKeyTable), 10);
    EXPECT_EQ(Reads(kCmdReadConfigBlock), 2) << "the firmware version, then the macro memory";
    EXPECT_EQ(models->presence.DefaultKeyTable(), memory.defaults);
    EXPECT_EQ(window.capacityAtProfile.load(), 16 * 128);
    EXPECT_EQ(presence.Presence(), 1);
    EXPECT_TRUE(unanswered.Shown().empty()) << "a read cut short by the keyboard leaving says nothing of its table";
}

TEST_F(PresenceHandling, TheTrayAndTheCountWaitForTheWindowToBeInitialised)
{
    // An uninitialised window holds the worker after the "ver" and "prof" calls.
    window.initialised = false;
    PresenceThread presence(*models, prompts, window);
    presence.Report(1);
    ASSERT_TRUE(window.WaitForCall("prof"));
    EXPECT_EQ(window.Log(), (Calls{"ver", "prof"}));
    // The count is not updated until the arrival is done with the window.
    EXPECT_EQ(presence.Presence(), 0);

    window.initialised = true;
    SerialWorkerTestPeer::WaitIdle(presence);
    EXPECT_EQ(window.Log(), Join({kArrival, {"open"}}));
    EXPECT_EQ(presence.Presence(), 1);
}

TEST_F(PresenceHandling, StopEndsAWaitForTheWindowAndDropsWhatIsQueued)
{
    window.initialised = false;
    PresenceThread presence(*models, prompts, window);
    presence.Report(1);
    ASSERT_TRUE(window.WaitForCall("prof"));
    presence.Report(0);
    // Stop must return even though the worker is still waiting; neither the queued 0 nor the one
    // reported after Stop reaches the window.
    presence.Stop();
    presence.Report(0);

    EXPECT_EQ(window.Log(), (Calls{"ver", "prof"}));
    EXPECT_EQ(presence.Presence(), 0);
}

// Passed to the presence thread as its fourth argument. The mutex exists because events arrive on
// the library's thread while the test reads them on its own thread.
class EventRecorder final : public LinkEventSink {
public:
    void OnKeyboardEvent(uint16_t code) override
    {
        const std::lock_guard lock(mutex);
        events.push_back(code);
    }
    void OnPresenceChange(int) override { ADD_FAILURE() << "presence changes stop at the presence handling"; }
    std::mutex mutex;
    std::vector<uint16_t> events;
};

TEST_F(PresenceHandling, TheLinkHandsOnItsStatusChangesAndKeyboardEvents)
{
    EventRecorder events;
    // The link sends status changes to presence, which handles them itself and passes keyboard
    // events on to events.
    PresenceThread presence(*models, prompts, window, &events);
    keyboard.Link().SetEventSink(&presence);
    keyboard.Library().RaiseStatusChange(1);
    keyboard.Library().RaiseKeyboardEvent(0x02FF);
    keyboard.Library().WaitIdle();
    SerialWorkerTestPeer::WaitIdle(presence);
    keyboard.Link().SetEventSink(nullptr);

    EXPECT_EQ(window.Log(), Join({kArrival, {"open"}}));
    const std::lock_guard lock(events.mutex);
    EXPECT_EQ(events.events, std::vector<uint16_t>{0x02FF});
}

}  // namespace
