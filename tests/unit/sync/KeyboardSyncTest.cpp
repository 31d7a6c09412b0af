// The apply, the read-back into a profile file and what is read when a keyboard arrives, against a
// keyboard in memory.
#include "FakeKeyboard.h"
#include "MacroFixtures.h"
#include "ScriptedPrompts.h"
#include "SyncTestSupport.h"
#include "TextTableBytes.h"

#include "device/CommandSet.h"
#include "model/ConfigBlock.h"
#include "model/KeyboardSeriesLock.h"
#include "model/KeyboardSync.h"
#include "model/PendingEdits.h"
#include "model/ProfileFile.h"

#include <gtest/gtest.h>

#include <thread>

#include <cstring>
#include <memory>
#include <optional>

namespace {

// Runs the apply, the read-back and the arrival read against a FakeKeyboard whose memory each case
// sets through Contents and SetContents, and whose FailCommand makes one command fail (-1 fails
// none). Each case then checks one of several results: what landed in the fake's memory, the
// command log since the last MarkReports, a profile file read back with ReadProfileFile, or the
// Models the code under test updates. SetUp and TearDown forget the cached current profile, so no
// test inherits one, and point the language folder at the temporary directory and back. The last
// test checks the series lock across threads and within one.
class KeyboardSync : public testing::Test {
protected:
    void SetUp() override
    {
        UseTestLanguage(dir);
        ForgetCurrentProfile();
    }
    void TearDown() override
    {
        ForgetCurrentProfile();
        SetLanguageFolder(QString());
    }

    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    FakeKeyboard keyboard{1, 8};
    ScriptedPrompts prompts;
    std::unique_ptr<Models> models = std::make_unique<Models>();
};

void SetEntry(KeyTable& table, int keyIndex, uint8_t b0, uint8_t b1, uint8_t b2)
{
    // Each key takes three bytes in a raw table, so key index 2 fills bytes 6, 7 and 8.
    const std::size_t entry = 3 * static_cast<std::size_t>(keyIndex);
    table[entry] = b0;
    table[entry + 1] = b1;
    table[entry + 2] = b2;
}

TEST_F(KeyboardSync, ReadBackDecodesTheTablesAndTheMacrosWhenTheBufferIsMarked)
{
    // One macro with id 1, named Go, with two events; it is encoded into the fake's macro memory
    // only in the marked case.
    const MacroList keyboardMacros{{MakeMacro(1, u"Go", 2, {Down(0x1E, 10), Up(0x1E, 0)})}};
    const struct {
        const char* what;
        bool marked;
        int expectedMacros;
    } cases[] = {
        {"macro memory without the buffer mark", false, 0},
        {"a marked buffer of one macro", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeKeyboard::Memory memory = keyboard.Contents();
        // Each case starts from erased macro memory, so a buffer written by the marked case cannot
        // leak into a later unmarked one.
        memory.macros.assign(memory.macros.size(), 0xFF);
        if (c.marked) {
            // Only as many bytes as the encoder needs, names included, are handed to it; the rest
            // stays 0xFF.
            const std::size_t size = MacroBufferSize(keyboardMacros).withNames;
            ASSERT_TRUE(EncodeMacroBuffer(keyboardMacros, std::span(memory.macros).first(size), true));
        }
        SetEntry(memory.tables[1], kIndexA, 2, 2, 0x05);  // B
        SetEntry(memory.tables[2], kIndexA, 0, 0, 0);     // no function
        keyboard.SetContents(memory);

        ASSERT_EQ(ReadBackToFile(models->presence, Path("readback.tsp")), 1);
        auto image = std::make_unique<ProfileImage>();
        ASSERT_EQ(ReadProfileFile(Path("readback.tsp"), *image), 1);
        // Profile 0's table was left equal to the defaults, so its A reads back as the default
        // action.
        EXPECT_EQ(image->keyImage.Bank(0)[kSlotA].type, kActionDefault);
        EXPECT_EQ(image->keyImage.Bank(1)[kSlotA].type, kActionSingleKey);
        EXPECT_EQ(image->keyImage.Bank(1)[kSlotA].value, static_cast<uint32_t>(kSlotB));
        // An all-zero entry decodes as disabled, not as default.
        EXPECT_EQ(image->keyImage.Bank(2)[kSlotA].type, kActionDisabled);
        EXPECT_EQ(image->keyImage.descriptorBlock, kNewDescriptorBlock);
        const std::vector<KeyAction> zeroBank(kBankSize, KeyAction{});
        // The keyboard's tables fill banks 0 to 2; bank 3 is expected to come back entirely
        // zeroed.
        EXPECT_EQ(std::memcmp(image->keyImage.Bank(3).data(), zeroBank.data(), kBankSize * sizeof(KeyAction)), 0);
        // The keyboard holds no texts, so a read-back file has an empty text pool.
        EXPECT_EQ(TextPoolBytes(image->texts), 0u);
        // Without the mark, the macro bytes yield zero macros rather than a failed read-back.
        ASSERT_EQ(image->macros.Count(), c.expectedMacros);
        if (c.expectedMacros == 1) {
            EXPECT_EQ(MacroName(image->macros.records[0]), std::u16string_view(u"Go"));
            EXPECT_EQ(image->macros.records[0].count, 2);
        }
    }
}

TEST_F(KeyboardSync, ReadBackThatFailsPartWayLeavesTheFileAsItWas)
{
    // A fresh working file is the baseline that every failing case must leave byte for byte.
    ASSERT_EQ(NewProfileFile(Path("working")), 1);
    QFile file(Path("working"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    const struct {
        const char* what;
        int failingCommand;
        uint8_t profileByte;
    } cases[] = {
        {"the profile cannot be learned", kCmdReadConfigBlock, 1},
        {"the keyboard names no profile of ours", -1, 3},
        {"a key table read fails", kCmdReadKeyTable, 1},
        {"the macro buffer's header cannot be read", kCmdReadMacroBuffer, 1},
    };
    for (const auto& c : cases) {
        // Forgetting the cached profile makes each case learn it again through the config block,
        // which is where the first case fails.
        ForgetCurrentProfile();
        FakeKeyboard::Memory memory = keyboard.Contents();
        // Byte 10 of the config block is the profile the keyboard reports; 3 is not one the
        // read-back accepts.
        memory.config[10] = c.profileByte;
        keyboard.SetContents(memory);
        keyboard.FailCommand(c.failingCommand);
        // Wherever in the sequence the failure happens, the result is 0 and the file's bytes stay
        // as they were.
        EXPECT_EQ(ReadBackToFile(models->presence, Path("working")), 0) << c.what;
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before) << c.what;
        file.close();
    }
}

TEST_F(KeyboardSync, ApplyWritesTheMacrosAndTheChosenTablesInOneBracket)
{
    // Ten key-table chunks per profile, in profile order 0, 1, 2, is what writing every table
    // looks like in KeyTableWrites.
    const std::vector<int> allThree = [] {
        std::vector<int> chunks;
        for (int profile : {0, 1, 2})
            chunks.insert(chunks.end(), 10, profile);
        return chunks;
    }();
    const std::vector<int> currentOnly(10, 1);
    // Key tables name macros by position: whenever the ids the keyboard holds, position by position, are
    // not the model's, every table goes with the buffer.
    const struct {
        const char* what;
        bool all;
        std::optional<std::vector<uint16_t>> keyboardIds;  // nullopt: nothing known of the keyboard
        std::vector<int> tableChunks;
    } cases[] = {
        {"the current profile only", false, std::vector<uint16_t>{1}, currentOnly},
        {"all three profiles", true, std::vector<uint16_t>{1}, allThree},
        {"a macro added", false, std::vector<uint16_t>{}, allThree},
        {"a macro deleted", false, std::vector<uint16_t>{1, 2}, allThree},
        {"another macro at the position", false, std::vector<uint16_t>{2}, allThree},
        {"nothing known of the keyboard", false, std::nullopt, allThree},
    };
    // Capacity is set by hand because no arrival read has learned it here.
    models->presence.SetMacroCapacity(1024);
    // Bank 1 is the current profile's, the one written alone in currentOnly; its A is set to send
    // B.
    models->edit.keyImage.Bank(1)[kSlotA] = {kActionSingleKey, 0, kSlotB, 0, 0};
    models->edit.macros.records = {MakeMacro(1, u"Go", 1, {Down(0x1E, 10)})};
    const FakeKeyboard::Memory factory = keyboard.Contents();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With keyboardKnown false, nothing is assumed about the keyboard's macros and every table
        // must go.
        models->keyboardKnown = c.keyboardIds.has_value();
        models->keyboard.macros.records.clear();
        // The keyboard's list gets one empty macro per id, so only which id sits at which position
        // differs from the edit list's single id 1.
        for (uint16_t id : c.keyboardIds.value_or(std::vector<uint16_t>{}))
            models->keyboard.macros.records.push_back(MakeMacro(id, u"", 1, {}));
        // Each case starts from the factory memory, and MarkReports restarts the log that
        // KeyTableWrites and Commands read.
        keyboard.SetContents(factory);
        keyboard.MarkReports();
        std::vector<std::pair<int, int>> told;
        EXPECT_EQ(ApplyToKeyboard(*models, prompts, c.all,
                                  [&told](int sent, int planned) { told.emplace_back(sent, planned); }),
                  KeyboardWrite::Written);
        EXPECT_EQ(keyboard.KeyTableWrites(), c.tableChunks);

        std::vector<uint8_t> commands = keyboard.Commands();
        // Config-block reads are dropped before counting, because the progress callback is
        // expected once for every other command.
        commands.erase(std::remove(commands.begin(), commands.end(), kCmdReadConfigBlock), commands.end());
        ASSERT_GE(commands.size(), 3u);
        const int reports = static_cast<int>(commands.size());
        EXPECT_EQ(told.size(), commands.size()) << "told once a report";
        // The last progress call pairs the sent count with an equal planned count, both the number
        // of reports left after the filter.
        EXPECT_EQ(told.back(), std::make_pair(reports, reports)) << "the plan is what was sent";
        // The macro buffer goes out right after Begin, before any key table that names macros by
        // position, and End closes the bracket.
        EXPECT_EQ(commands.front(), kCmdBegin);
        EXPECT_EQ(commands[1], kCmdWriteMacroBuffer);
        EXPECT_EQ(commands.back(), kCmdEnd);

        const FakeKeyboard::Memory memory = keyboard.Contents();
        EXPECT_EQ(memory.macros[0], 0xAA);
        EXPECT_EQ(memory.macros[1], 0x55);
        // Byte 2 of A's entry in profile 1's table is 0x05, the byte the read-back test decodes as
        // B.
        EXPECT_EQ(memory.tables[1][3 * kIndexA + 2], 0x05);
        // Profile 0 has no edits, so whether or not it was written, its table equals the defaults.
        EXPECT_EQ(memory.tables[0], memory.defaults);
        EXPECT_TRUE(models->keyboardKnown) << "a write taken whole is what the keyboard holds";
        EXPECT_TRUE(SameMacroPositions(models->keyboard.macros, models->edit.macros));
    }
    // None of these cases asks the user anything.
    EXPECT_TRUE(prompts.ShownPrompts().empty());

    // Once taken, the same macros again need only the current profile's table.
    keyboard.MarkReports();
    ASSERT_EQ(ApplyToKeyboard(*models, prompts, false), KeyboardWrite::Written);
    EXPECT_EQ(keyboard.KeyTableWrites(), currentOnly);
}

TEST_F(KeyboardSync, AnApplyWhoseMacrosAreNotTakenFailsBeforeAnyKeyTable)
{
    models->presence.SetMacroCapacity(1024);
    models->edit.keyImage.Bank(1)[kSlotA] = {kActionSingleKey, 0, kSlotB, 0, 0};
    // The macro write is the first write inside the bracket, and it fails.
    keyboard.FailCommand(kCmdWriteMacroBuffer);
    keyboard.MarkReports();
    EXPECT_EQ(ApplyToKeyboard(*models, prompts, false), KeyboardWrite::Failed);
    // No key table follows the failed macro write, yet End is still the last command, so the
    // bracket is closed.
    EXPECT_TRUE(keyboard.KeyTableWrites().empty());
    EXPECT_EQ(keyboard.Commands().back(), kCmdEnd);
}

TEST_F(KeyboardSync, ApplyCopiesTheEditModelWithItsTextOffsets)
{
    models->presence.SetMacroCapacity(1024);
    // Profile 2's F1 launches a program; its text is keyed by bank * kBankSize + slot.
    models->edit.keyImage.Bank(2)[kSlotF1] = {kActionLaunch, 0, 77, 0, 0};
    models->edit.texts.Set(2 * kBankSize + kSlotF1, u"/bin/x");
    // Two macros, so the header below counts 2.
    models->edit.macros.records = {MakeMacro(1, u"Go", 1, {Down(0x1E, 10)}), MakeMacro(2, u"", 1, {})};

    ASSERT_EQ(ApplyToKeyboard(*models, prompts, false), KeyboardWrite::Written);
    EXPECT_EQ(models->edit.keyImage.Bank(2)[kSlotF1].value, 0u);  // where its text starts in the pool
    const KeyImageHeader& header = models->applied.keyImage.header;
    EXPECT_EQ(header.macroCount, 2);
    // The one text takes 14 bytes of pool.
    EXPECT_EQ(header.textPoolLength, 14u);
    // The total is 32832, plus 16512 for each of the two macros, plus the 14-byte pool.
    EXPECT_EQ(header.totalLength, 32832u + 2 * 16512 + 14);
    // The check byte must match one recomputed from the finished header.
    EXPECT_EQ(header.checkByte, HeaderCheckByte(header));
    // The apply rewrote the edit's offsets, and the applied copy's records are expected to equal
    // them byte for byte.
    EXPECT_EQ(std::memcmp(&models->applied.keyImage.records, &models->edit.keyImage.records,
                          sizeof(models->edit.keyImage.records)),
              0);
    ASSERT_EQ(models->applied.macros.Count(), 2);
    EXPECT_EQ(models->applied.texts.Text(2 * kBankSize + kSlotF1), std::u16string_view(u"/bin/x"));
}

TEST_F(KeyboardSync, ArrivalLearnsTheDefaultTableAndTheMacroMemory)
{
    const struct {
        const char* what;
        int failingCommand;
        bool tableLearned;
        bool capacityLearned;
    } cases[] = {
        {"both read", -1, true, true},
        {"the default table cannot be read", kCmdReadDefaultKeyTable, false, true},
        {"the configuration cannot be read", kCmdReadConfigBlock, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto held = std::make_unique<Models>();
        // A stale table of 0x11 bytes and a capacity of 256 show, for each value, whether it was
        // replaced or left alone.
        KeyTable oldTable{};
        oldTable.fill(0x11);
        held->presence.SetDefaultKeyTable(oldTable);
        held->presence.SetMacroCapacity(256);
        FakeKeyboard::Memory memory = keyboard.Contents();
        // A changed first byte makes the learned table distinguishable from the factory one.
        memory.defaults[0] = 0x77;
        keyboard.SetContents(memory);
        keyboard.FailCommand(c.failingCommand);
        ScriptedPrompts shown;

        // True only when both reads succeed.
        EXPECT_EQ(ReadKeyboardOnArrival(held->presence, shown), c.tableLearned && c.capacityLearned);
        EXPECT_EQ(held->presence.DefaultKeyTable(), c.tableLearned ? memory.defaults : oldTable);
        // 8 * 128 = 1024 matches the 8 the fake was built with; a failed config read keeps the old
        // 256.
        EXPECT_EQ(held->presence.MacroCapacity(), c.capacityLearned ? 8 * 128 : 256);
        // Only a missing default table shows a prompt; a failed config read stays silent.
        ASSERT_EQ(shown.ShownPrompts().size(), c.tableLearned ? 0u : 1u);
        if (!c.tableLearned) {
            EXPECT_EQ(shown.ShownPrompts()[0].text, QStringLiteral("no default table"));
        }
    }
}

TEST_F(KeyboardSync, ASecondSeriesWaitsForTheFirstToEnd)
{
    // Tries the lock on another thread with a 50 ms wait and returns whether it got it; the
    // temporary lock is released at the end of its own statement.
    const auto heldElsewhere = [] {
        bool held = false;
        std::thread([&held] { held = KeyboardSeriesLock(std::chrono::milliseconds(50)).Held(); }).join();
        return held;
    };
    {
        const KeyboardSeriesLock first;
        ASSERT_TRUE(first.Held());
        // The other thread times out while first holds the series.
        EXPECT_FALSE(heldElsewhere());
        {
            // The holder's own nested series (a job running an apply) holds it without waiting...
            const KeyboardSeriesLock nested(std::chrono::milliseconds(0));
            EXPECT_TRUE(nested.Held());
        }
        EXPECT_FALSE(heldElsewhere()) << "...and ending it does not release the outer one";
    }
    // Once first is destroyed, another thread gets the lock at once.
    EXPECT_TRUE(heldElsewhere());
}

}  // namespace
