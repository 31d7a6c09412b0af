// The apply, the read-back and the presence handling against the emulated keyboard, checked in the
// keyboard's own memory and in the trace of the reports it received.
#include "KeyboardSession.h"
#include "MacroFixtures.h"
#include "RecordingWindow.h"
#include "ScriptedPrompts.h"
#include "SerialWorkerTestPeer.h"
#include "UnansweredPrompts.h"

#include "device/CommandSet.h"
#include "model/ConfigBlock.h"
#include "model/KeyboardSync.h"
#include "model/PresenceThread.h"
#include "model/ProfileFile.h"
#include "storage/Localisation.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSlotA = 0x1E;
constexpr int kSlotB = 0x30;
constexpr int kSlotM = 0x32;
constexpr int kIndexA = 64;

// Decodes one profile's key table from the hex string at that index of the dump's "key_tables"
// array; each key's entry there takes three bytes, which is why reads below use 3 * index.
QByteArray DumpTable(const QJsonObject& dump, int profile)
{
    return QByteArray::fromHex(dump.value("key_tables").toArray().at(profile).toString().toLatin1());
}

// The reports the keyboard answered with status 0 since it was last plugged in, as "command@address".
std::vector<std::string> AnsweredSinceTheLastPlug(const EmulatorProcess& emulator)
{
    // A "plug" line empties the list, so only answers after the last plug remain; each "out" line
    // is remembered as the question that the next matching "in" line answers.
    std::vector<std::string> answered;
    QByteArray asked;
    for (const QJsonObject& line : emulator.Trace()) {
        const QString kind = line.value("kind").toString();
        const QByteArray bytes = QByteArray::fromHex(line.value("hex").toString().toLatin1());
        if (kind == u"plug") {
            answered.clear();
        } else if (kind == u"out") {
            asked = bytes;
        } else if (kind == u"in" && bytes.size() > 7 && asked.size() > 6 && bytes.at(3) == asked.at(3) &&
                   bytes.at(7) == 0) {
            // The address is little-endian in bytes 5 and 6 of the sent report; bytes 0x38 and
            // 0x00 give 56.
            const int address = static_cast<uint8_t>(asked.at(5)) | (static_cast<uint8_t>(asked.at(6)) << 8);
            answered.push_back(std::to_string(static_cast<uint8_t>(asked.at(3))) + "@" + std::to_string(address));
        }
    }
    return answered;
}

class SyncE2e : public testing::Test {
protected:
    void SetUp() override
    {
        // The cached profile is forgotten before the arrival read, so the read starts without one
        // and the models hold the keyboard's state before any test body runs.
        ASSERT_TRUE(session.Ready());
        ForgetCurrentProfile();
        ASSERT_TRUE(ReadKeyboardOnArrival(models->presence, prompts));
    }
    void TearDown() override
    {
        // Clears any event sink a test body installed, so the link keeps no pointer to a worker
        // that test owned.
        session.Link().SetEventSink(nullptr);
        ForgetCurrentProfile();
    }

    // The reports the keyboard received since the trace was cleared, without the configuration reads
    // that learning the current profile takes.
    std::vector<QByteArray> Writes() const
    {
        std::vector<QByteArray> reports = session.ReportsOut();
        // Dropping the configuration reads leaves the writes and bracket commands, so begin and
        // end sit at the front and back.
        std::erase_if(reports, [](const QByteArray& report) { return report.at(3) == kCmdReadConfigBlock; });
        return reports;
    }

    KeyboardSession session;
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    std::unique_ptr<Models> models = std::make_unique<Models>();
};

TEST_F(SyncE2e, ApplyOfTheCurrentProfileWritesItsTableAloneInsideOneBracket)
{
    SetCurrentProfile(1);
    ASSERT_EQ(CurrentProfile(), 1);
    const QJsonObject before = session.Emulator().Dump();
    // Bank 0 is edited too, but only bank 1, the current profile, may reach the keyboard; the dump
    // checks below show tables 0 and 2 unchanged.
    models->edit.keyImage.Bank(1)[kSlotA] = {kActionSingleKey, 0, kSlotB, 0, 0};
    models->edit.keyImage.Bank(0)[kSlotA] = {kActionDisabled, 0, 0, 0, 0};
    models->edit.macros.records = {MakeMacro(1, u"Go", 1, {Down(0x1E, 10), Up(0x1E, 0)})};
    // As after a read of a keyboard that holds the same macro: no table needs renumbering.
    models->keyboard.macros = models->edit.macros;
    models->keyboardKnown = true;

    session.Emulator().ClearTrace();
    ASSERT_EQ(ApplyToKeyboard(*models, prompts, false), KeyboardWrite::Written);
    const std::vector<QByteArray> writes = Writes();
    // Begin, at least one macro buffer report, ten table chunks and end make the thirteen reports
    // this needs.
    ASSERT_GE(writes.size(), 13u);
    EXPECT_EQ(writes.front().at(3), kCmdBegin);
    EXPECT_EQ(writes.back().at(3), kCmdEnd);
    EXPECT_EQ(writes[1].at(3), kCmdWriteMacroBuffer);
    int tableChunks = 0;
    for (std::size_t i = 1; i + 1 < writes.size(); ++i) {
        const QByteArray& report = writes[i];
        ASSERT_TRUE(report.at(3) == kCmdWriteMacroBuffer || report.at(3) == kCmdWriteKeyTable) << "report " << i;
        if (report.at(3) == kCmdWriteKeyTable) {
            // Each table spans 512 bytes of address space, so address / 512 names the table; a
            // chunk at 0x0238 (568) gives 1.
            const int address = static_cast<uint8_t>(report.at(5)) | (static_cast<uint8_t>(report.at(6)) << 8);
            EXPECT_EQ(address / 512, 1) << "chunk at " << address;
            ++tableChunks;
        } else {
            // A macro buffer report after the first table chunk would leave tableChunks above zero
            // and fail here.
            EXPECT_EQ(tableChunks, 0) << "the macro buffer goes before the table";
        }
    }
    EXPECT_EQ(tableChunks, 10);

    const QJsonObject after = session.Emulator().Dump();
    EXPECT_EQ(DumpTable(after, 0), DumpTable(before, 0));
    EXPECT_EQ(DumpTable(after, 2), DumpTable(before, 2));
    // Entry kIndexA of table 1 starts at byte 3 * 64 = 192 and takes its three bytes from the new
    // action in slot A.
    EXPECT_EQ(DumpTable(after, 1).mid(3 * kIndexA, 3).toHex(), "020205");
    EXPECT_TRUE(prompts.ShownPrompts().empty());
}

TEST_F(SyncE2e, ReadBackGivesBackWhatWasApplied)
{
    models->edit.keyImage.Bank(0)[kSlotA] = {kActionMacro, 1, 2, 0, 0};
    models->edit.keyImage.Bank(1)[kSlotM] = {kActionMultimedia, 0, 6, 0, 0};
    models->edit.keyImage.Bank(2)[kSlotB] = {kActionFunction, 0, 4, 0, 0};
    models->edit.keyImage.Bank(2)[kSlotA] = {kActionDisabled, 0, 0, 0, 0};
    models->edit.macros.records = {MakeMacro(1, u"First", 1, {Down(0x2A, 20), Up(0x2A, 0)}),
                                   MakeMacro(2, u"Second", 3, {Down(0x171, 100), Up(0x171, 10)})};
    ASSERT_EQ(ApplyToKeyboard(*models, prompts, true), KeyboardWrite::Written);

    const QString path = dir.filePath("readback.tsp");
    // Both the read-back and the parse of the written file are expected to return 1 before any
    // field is compared.
    ASSERT_EQ(ReadBackToFile(models->presence, path), 1);
    auto image = std::make_unique<ProfileImage>();
    ASSERT_EQ(ReadProfileFile(path, *image), 1);
    // Only the three slots the test set are compared, in every bank, by type and value.
    for (int bank = 0; bank < 3; ++bank) {
        for (int slot : {kSlotA, kSlotB, kSlotM}) {
            const KeyAction& sent = models->edit.keyImage.Bank(bank)[static_cast<std::size_t>(slot)];
            const KeyAction& read = image->keyImage.Bank(bank)[static_cast<std::size_t>(slot)];
            EXPECT_EQ(read.type, sent.type) << "bank " << bank << " slot " << slot;
            EXPECT_EQ(read.value, sent.value) << "bank " << bank << " slot " << slot;
        }
    }
    ASSERT_EQ(image->macros.Count(), 2);
    for (std::size_t i = 0; i < 2; ++i) {
        const MacroRecord& sent = models->edit.macros.records[i];
        const MacroRecord& read = image->macros.records[i];
        EXPECT_EQ(MacroName(read), MacroName(sent));
        EXPECT_EQ(read.cycles, sent.cycles);
        // The count must match before the actions are walked, or the loop could index past what
        // was read.
        ASSERT_EQ(read.count, sent.count);
        for (int a = 0; a < sent.count; ++a) {
            EXPECT_EQ(read.actions[static_cast<std::size_t>(a)].key, sent.actions[static_cast<std::size_t>(a)].key);
            EXPECT_EQ(read.actions[static_cast<std::size_t>(a)].delay, sent.actions[static_cast<std::size_t>(a)].delay);
            EXPECT_EQ(read.actions[static_cast<std::size_t>(a)].release,
                      sent.actions[static_cast<std::size_t>(a)].release);
        }
    }
}

TEST_F(SyncE2e, PresenceFollowsTheKeyboardBeingPulledAndPluggedBackIn)
{
    RecordingWindow window(*models);
    PresenceThread presence(*models, prompts, window);
    session.Link().SetEventSink(&presence);
    presence.Report(session.Link().DeviceCount());  // as at start-up
    // The start-up report is handled on the worker; waiting for it to go idle lets the log be
    // compared whole.
    SerialWorkerTestPeer::WaitIdle(presence);
    ASSERT_EQ(window.Log(), Join({kArrival, {"open"}}));
    SetCurrentProfile(2);
    ASSERT_EQ(CurrentProfile(), 2);

    ASSERT_EQ(session.Emulator().Control({"unplug"}).exitCode, 0);
    ASSERT_TRUE(window.WaitForCall("tray absent"));
    SerialWorkerTestPeer::WaitIdle(presence);
    EXPECT_EQ(presence.Presence(), 0);
    // After removal the current profile reads as -1 rather than the 2 set before the unplug.
    EXPECT_EQ(CurrentProfile(), -1);  // the cache is gone, and nothing can be read

    ASSERT_EQ(session.Emulator().Control({"plug"}).exitCode, 0);
    // The window must have logged ten calls in all before the final log is compared.
    ASSERT_TRUE(window.WaitForCallCount(10));
    SerialWorkerTestPeer::WaitIdle(presence);
    // The sink is cleared before the local presence worker goes out of scope while the session
    // lives on.
    session.Link().SetEventSink(nullptr);
    EXPECT_EQ(window.Log(), Join({kArrival, {"open"}, kRemoval, kArrival}));
    EXPECT_EQ(presence.Presence(), 1);
    EXPECT_EQ(CurrentProfile(), 2);
    EXPECT_EQ(window.MostAtOnce(), 1);
}

// Unplugged and plugged back in as fast as a script can: whatever the presence worker met on the way, the
// last plug is followed by a whole fresh read. Nobody answers a prompt here, as in a program nobody watches.
TEST_F(SyncE2e, AFlappingKeyboardIsReadAfreshAfterItsLastPlug)
{
    constexpr int kFlaps = 30;
    RecordingWindow window(*models);
    UnansweredPrompts unanswered;
    PresenceThread presence(*models, unanswered, window);
    session.Link().SetEventSink(&presence);
    // Declared after the worker, so the guard runs before the worker's destructor, including when
    // an ASSERT returns early; the sink is cleared and the unanswered prompts released first.
    const auto beforeTheWorkerEnds = qScopeGuard([&] {
        session.Link().SetEventSink(nullptr);
        unanswered.Release();
    });
    presence.Report(session.Link().DeviceCount());  // as at start-up
    ASSERT_TRUE(window.WaitForCall("open"));

    // Each unplug and plug is a separate control command, with no wait between flaps for the
    // worker to catch up.
    for (int i = 0; i < kFlaps; ++i) {
        ASSERT_EQ(session.Emulator().Control({"unplug"}).exitCode, 0);
        ASSERT_EQ(session.Emulator().Control({"plug"}).exitCode, 0);
    }
    // However the flaps folded, the last one ends in an arrival.
    const QDeadlineTimer deadline(20000);
    // Polls every 10 ms, for up to 20000 ms, until the keyboard is present and the last logged
    // call is the last call of an arrival.
    while (presence.Presence() != 1 || window.Log().back() != kArrival.back()) {
        ASSERT_FALSE(deadline.hasExpired())
            << "the worker is stuck in its " << unanswered.Shown().size() << " prompt(s)";
        QThread::msleep(10);
    }
    SerialWorkerTestPeer::WaitIdle(presence);

    const Calls log = window.Log();
    // The last kArrival.size() calls in the log must be exactly one whole arrival.
    EXPECT_EQ(Calls(log.end() - std::ptrdiff_t(kArrival.size()), log.end()), kArrival);
    EXPECT_EQ(session.Link().DeviceCount(), 1);
    EXPECT_TRUE(unanswered.Shown().empty());
    std::vector<std::string> lastArrival;
    // The default key table is read in 56-byte steps from 0 to 504, ten reads, and the
    // configuration block read at 0 follows them.
    for (int address = 0; address < 512; address += 56)
        lastArrival.push_back(std::to_string(kCmdReadDefaultKeyTable) + "@" + std::to_string(address));
    lastArrival.push_back(std::to_string(kCmdReadConfigBlock) + "@0");
    const std::vector<std::string> answered = AnsweredSinceTheLastPlug(session.Emulator());
    // This keeps the subtraction below inside the answered list before its tail is compared with
    // the expected reads.
    ASSERT_GE(answered.size(), lastArrival.size());
    EXPECT_EQ(std::vector(answered.end() - static_cast<std::ptrdiff_t>(lastArrival.size()), answered.end()),
              lastArrival);
}

}  // namespace
