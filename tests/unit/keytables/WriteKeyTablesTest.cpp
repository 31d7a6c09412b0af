/*
 * Checks WriteKeyTables against a fake keyboard: the order and count of the reports it sends, the
 * macro buffer and key tables the keyboard ends up holding, the messages shown, and the result. A
 * write begins, sends the macro buffer in chunks, sends ten chunks per key table, and ends. With
 * all set to false, it first reads the configuration block to learn the current profile and writes
 * only that profile's table. Answer decodes each report, keeps what writes carry and fails chosen
 * reports, while MarkReports and Commands cut one case's share out of the report log. MacroInUse
 * is checked against the edit key image of the same Models.
 */
#include "FakeKorvid.h"
#include "MacroFixtures.h"
#include "ScriptedPrompts.h"

#include "device/DeviceLink.h"
#include "model/ConfigBlock.h"
#include "model/KeyTableCodec.h"
#include "model/KeyTables.h"
#include "storage/Localisation.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;
using Report = FakeKorvid::Report;

namespace {

constexpr int kSlotA = 0x1E;
constexpr KeyIndex kIndexA = 64;

// A keyboard in memory behind the fake library: it keeps what the key-table and macro writes (commands 8
// and 10) put into it, answers command 3 with its active profile, and can be told to fail a command. It
// answers at once; the long reply wait only keeps a loaded machine from causing retries.
class KeyTableWrites : public testing::Test {
protected:
    // ForgetCurrentProfile clears any profile remembered from an earlier test, and the 0xEE fill
    // makes a profile that was never written visible. The capacity is large enough that tests
    // which do not set it are never limited by it.
    KeyTableWrites() : link(fake.Api(), {1000ms, 10ms})
    {
        EXPECT_TRUE(link.StartLink().Ok());
        ForgetCurrentProfile();
        for (KeyTable& table : keyTables)
            table.fill(0xEE);
        fake.SetResponder([this](const Report& request) { return Answer(request); });
        models->presence.SetMacroCapacity(16384);
    }
    ~KeyTableWrites() override
    {
        ForgetCurrentProfile();
        SetLanguageFolder(QString());
    }

    void SetUp() override
    {
        // A language file in the temporary folder gives the three message keys short texts, which
        // the tests compare against.
        QFile file(dir.filePath("Lang0409.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[TEXT]\r\nEXTRA_MACRO_TOO_LONG=too long\r\nEXTRA_PROFILE_SPACE_TIGHT=tight\r\n"
                   "MACRO_DELETE_CONFIRM_OF_KEYS=in use\r\n");
        file.close();
        SetLanguageFolder(dir.path());
    }

    std::vector<FakeKorvid::Reply> Answer(const Report& request)
    {
        // Answer reads and changes the fixture's fields only while holding mutex.
        const std::lock_guard lock(mutex);
        // As the fake reads a report, byte 3 is the command, byte 4 the payload length, and bytes
        // 5-6 the address with the low byte first; the payload starts at byte 8. For example,
        // address bytes 0x00 0x02 give 512.
        const uint8_t command = request[3];
        const int length = request[4];
        const int address = request[5] | (request[6] << 8);
        // With failAddress -1, every report of failCommand fails; otherwise only the report at
        // that address fails, each time it is retried.
        const bool fail = command == failCommand && (failAddress < 0 || address == failAddress);
        FakeKorvid::Reply reply = FakeKorvid::Echo(request, fail ? 0xFF : 0);
        // The profile number goes into byte 10 of the reply's data, which starts at byte 8.
        if (command == kCmdReadConfigBlock)
            reply.bytes[8 + 10] = static_cast<uint8_t>(activeProfile);
        // Records how many prompts were shown by the time End arrives, so a test can tell whether
        // a message came before or after the series.
        if (command == kCmdEnd)
            promptsAtEnd = static_cast<int>(prompts.ShownPrompts().size());
        // A failed report stores nothing; reply byte 7 holds the status that Echo was given.
        if (reply.bytes[7] != 0)
            return {reply};
        if (command == kCmdWriteKeyTable) {
            // Key-table addresses run across the profiles at 512 bytes each: address 530 writes
            // profile 1 from offset 18.
            KeyTable& table = keyTables[static_cast<std::size_t>(address / 512)];
            std::copy_n(request.begin() + 8, length, table.begin() + address % 512);
            keyTableProfiles.push_back(address / 512);
        }
        if (command == kCmdWriteMacroBuffer) {
            // Macro memory grows to the furthest byte written, so its size equals the buffer size
            // that was sent.
            const std::size_t end = static_cast<std::size_t>(address) + static_cast<std::size_t>(length);
            if (macroMemory.size() < end)
                macroMemory.resize(end);
            std::copy_n(request.begin() + 8, length, macroMemory.begin() + address);
        }
        return {reply};
    }

    // From here on, Commands() lists only what is sent next.
    void MarkReports() { reportMark = fake.Reports().size(); }
    std::vector<uint8_t> Commands() const
    {
        const std::vector<Report> reports = fake.Reports();
        std::vector<uint8_t> commands;
        for (std::size_t i = reportMark; i < reports.size(); ++i)
            commands.push_back(reports[i][3]);
        return commands;
    }

    // Expands (command, count) runs into a flat list; for example, {{8, 2}, {10, 1}} gives 8, 8,
    // 10.
    static std::vector<uint8_t> Series(std::initializer_list<std::pair<uint8_t, int>> runs)
    {
        std::vector<uint8_t> commands;
        for (const auto& [command, count] : runs)
            commands.insert(commands.end(), static_cast<std::size_t>(count), command);
        return commands;
    }

    std::vector<QString> Messages() const
    {
        std::vector<QString> texts;
        for (const ScriptedPrompts::Shown& shown : prompts.ShownPrompts())
            texts.push_back(shown.text);
        return texts;
    }

    // Returns banks of the applied key image, which is the one WriteKeyTables sends in these
    // tests.
    KeyBank AppliedBank(int profile) { return models->applied.keyImage.Bank(profile); }

    QTemporaryDir dir;
    FakeKorvid fake;
    DeviceLink link;
    ScriptedPrompts prompts;
    std::unique_ptr<Models> models = std::make_unique<Models>();

    std::mutex mutex;
    int activeProfile = 1;
    int failCommand = -1;
    int failAddress = -1;  // with failCommand: only the report at this address fails; -1 every one
    // Stays -1 until End is answered.
    int promptsAtEnd = -1;
    std::size_t reportMark = 0;
    // Holds one table per profile, indexed by address / 512.
    std::array<KeyTable, 3> keyTables{};
    std::vector<int> keyTableProfiles;
    std::vector<uint8_t> macroMemory;
};

TEST_F(KeyTableWrites, CurrentProfileOnlyWritesItsOwnTableAfterTheMacros)
{
    // Profile 1 is active unless a test changes it, so only its table should be sent and profile
    // 0's change must not appear.
    AppliedBank(0)[kSlotA] = {kActionDisabled, 0, 0, 0, 0};
    AppliedBank(1)[kSlotA] = {kActionMacro, 1, 7, 0, 0};
    // Id 7 is at position 1 of this list, so A's entry becomes 05 01 01.
    models->applied.macros.records = {MakeMacro(3, u"", 1, {}), MakeMacro(7, u"Go", 2, {Down(0x1E, 0)})};

    EXPECT_EQ(WriteKeyTables(*models, prompts, false), KeyboardWrite::Written);

    // Config read for the profile, then begin, the 36-byte buffer, 10 chunks of one table, end.
    const std::vector<uint8_t> expectedBuffer = Hex("AA55 2400 0200 0100 0000000000000000 1400 1800 0000 01 00"
                                                    "0100 02 02 00A00204 4700 6F00");
    EXPECT_EQ(Commands(), Series({{kCmdReadConfigBlock, 1},
                                  {kCmdBegin, 1},
                                  {kCmdWriteMacroBuffer, 1},
                                  {kCmdWriteKeyTable, 10},
                                  {kCmdEnd, 1}}));
    EXPECT_EQ(ToHex(macroMemory), ToHex(expectedBuffer));
    KeyTable expected = BuiltInDefaultKeyTable();
    expected[3 * kIndexA] = 5;
    expected[3 * kIndexA + 1] = 1;
    expected[3 * kIndexA + 2] = 1;
    EXPECT_EQ(ToHex(keyTables[1]), ToHex(expected));
    // The 0xEE fill from the constructor is still there, so nothing was written to the other
    // profiles.
    EXPECT_EQ(keyTables[0][0], 0xEE) << "profile 0 untouched";
    EXPECT_EQ(keyTables[2][0], 0xEE) << "profile 2 untouched";
    EXPECT_TRUE(prompts.ShownPrompts().empty());
}

TEST_F(KeyTableWrites, AllWritesTheThreeProfilesInOrder)
{
    // Single keys 0x30, 0x31 and 0x32 give usages 05, 11 and 10, as the entries checked below
    // show.
    for (int profile = 0; profile < 3; ++profile)
        AppliedBank(profile)[kSlotA] = {kActionSingleKey, 0, static_cast<uint32_t>(0x30 + profile), 0, 0};

    EXPECT_EQ(WriteKeyTables(*models, prompts, true), KeyboardWrite::Written);

    EXPECT_EQ(Commands(), Series({{kCmdBegin, 1}, {kCmdWriteMacroBuffer, 1}, {kCmdWriteKeyTable, 30}, {kCmdEnd, 1}}))
        << "no need to ask for the current profile";
    // Ten chunks of profile 0 come first, then ten of profile 1, then ten of profile 2.
    std::vector<int> expectedOrder;
    for (int profile = 0; profile < 3; ++profile)
        expectedOrder.insert(expectedOrder.end(), 10, profile);
    EXPECT_EQ(keyTableProfiles, expectedOrder);
    EXPECT_EQ(ToHex(std::span(keyTables[0]).subspan(3 * kIndexA, 3)), "020205");  // B
    EXPECT_EQ(ToHex(std::span(keyTables[1]).subspan(3 * kIndexA, 3)), "020211");  // N
    EXPECT_EQ(ToHex(std::span(keyTables[2]).subspan(3 * kIndexA, 3)), "020210");  // M
    // With no macros, only the 16-byte empty buffer is sent.
    EXPECT_EQ(ToHex(macroMemory), NormalHex("AA55 1000 0000 0100 0000000000000000"));
}

TEST_F(KeyTableWrites, MacroSizeAgainstTheCapacity)
{
    // 20 actions and a 30-unit name: 102 bytes bare, 162 with the name.
    const MacroRecord fitsBare = [] {
        MacroRecord record = MakeMacro(1, std::u16string(30, u'n'), 1, {});
        record.count = 20;
        return record;
    }();
    const MacroRecord tooLarge = [] {
        MacroRecord record = MakeMacro(1, u"", 1, {});
        record.count = 40;  // 182 bytes
        return record;
    }();
    // Capacity decides among three outcomes. If the buffer fits with names, the names flag at byte
    // 6 is 1. If only the bare buffer fits, names are dropped (flag 0) and "tight" is shown. If
    // not even that fits, "too long" is shown and nothing is sent. The empty buffer is 16 bytes,
    // so a capacity of 15 fails and 16 fits.
    const struct {
        const char* what;
        int capacity;
        std::vector<MacroRecord> macros;
        KeyboardWrite result;
        std::vector<QString> messages;
        std::size_t bufferSize;  // 0: nothing sent
        uint8_t namesFlag;
    } cases[] = {
        {"no capacity known yet", 0, {}, KeyboardWrite::NothingSent, {"too long"}, 0, 0},
        {"below the empty buffer", 15, {}, KeyboardWrite::NothingSent, {"too long"}, 0, 0},
        {"exactly the empty buffer", 16, {}, KeyboardWrite::Written, {}, 16, 1},
        {"fits only without names", 128, {fitsBare}, KeyboardWrite::Written, {"tight"}, 102, 0},
        {"fits with names", 256, {fitsBare}, KeyboardWrite::Written, {}, 162, 1},
        {"too large even without names", 128, {tooLarge}, KeyboardWrite::NothingSent, {"too long"}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh ScriptedPrompts and MarkReports for each case keep earlier cases' messages and
        // commands out of the comparison.
        ScriptedPrompts casePrompts;
        MarkReports();
        macroMemory.clear();
        models->presence.SetMacroCapacity(c.capacity);
        models->applied.macros.records = c.macros;

        EXPECT_EQ(WriteKeyTables(*models, casePrompts, true), c.result);

        std::vector<QString> messages;
        for (const ScriptedPrompts::Shown& shown : casePrompts.ShownPrompts())
            messages.push_back(shown.text);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(macroMemory.size(), c.bufferSize);
        if (c.bufferSize == 0) {
            EXPECT_TRUE(Commands().empty()) << "nothing is sent";
        } else {
            EXPECT_EQ(macroMemory[6], c.namesFlag);
            // Bytes 2-3 hold the buffer size with the low byte first, so 102 is 0x66 0x00.
            EXPECT_EQ(macroMemory[2] | (macroMemory[3] << 8), static_cast<int>(c.bufferSize));
        }
    }
}

TEST_F(KeyTableWrites, TheTightFitIsToldAfterTheSeries)
{
    models->presence.SetMacroCapacity(128);
    models->applied.macros.records = {MakeMacro(1, std::u16string(60, u'n'), 1, {})};
    EXPECT_EQ(WriteKeyTables(*models, prompts, true), KeyboardWrite::Written);
    // No prompt had been shown when End was answered, so the "tight" message comes after the
    // series.
    EXPECT_EQ(promptsAtEnd, 0);
    EXPECT_EQ(Messages(), std::vector<QString>{"tight"});
}

TEST_F(KeyTableWrites, AnUnknownCurrentProfileSendsNothing)
{
    // A failed read, or a profile number outside 0-2 such as 7, leaves the current profile
    // unknown.
    const struct {
        const char* what;
        int activeProfile;
        int failCommand;
    } cases[] = {
        {"the configuration block cannot be read", 0, kCmdReadConfigBlock},
        {"the keyboard reports no profile of ours", 7, -1},
    };
    for (const auto& c : cases) {
        // Forgetting the profile makes each case read the configuration block again.
        ForgetCurrentProfile();
        MarkReports();
        activeProfile = c.activeProfile;
        failCommand = c.failCommand;
        EXPECT_EQ(WriteKeyTables(*models, prompts, false), KeyboardWrite::NothingSent) << c.what;
        // The failing read is retried, so only the kind of each report is checked, not how many
        // there are.
        for (uint8_t command : Commands())
            EXPECT_EQ(command, kCmdReadConfigBlock) << c.what;
        EXPECT_TRUE(prompts.ShownPrompts().empty()) << c.what;
    }
}

TEST_F(KeyTableWrites, ProgressCountsEveryReportOfThePlan)
{
    models->applied.macros.records = {MakeMacro(1, u"", 1, {})};
    models->applied.macros.records[0].count = 20;  // a buffer of 102 bytes: two chunks
    // The plan is begin and end, two macro chunks, and ten table chunks per profile written; the
    // configuration read made when all is false is not counted.
    const struct {
        bool all;
        int planned;
    } cases[] = {{false, 2 + 2 + 10}, {true, 2 + 2 + 30}};
    for (const auto& c : cases) {
        ForgetCurrentProfile();
        std::vector<std::pair<int, int>> told;
        // The callback must hear every step from 1 to the plan's size, each with the same planned
        // total.
        EXPECT_EQ(WriteKeyTables(*models, prompts, c.all,
                                 [&told](int sent, int planned) { told.emplace_back(sent, planned); }),
                  KeyboardWrite::Written);
        std::vector<std::pair<int, int>> expected;
        for (int sent = 1; sent <= c.planned; ++sent)
            expected.emplace_back(sent, c.planned);
        EXPECT_EQ(told, expected) << "all = " << c.all;
    }
}

TEST_F(KeyTableWrites, AReportNotTakenEndsTheSeriesAndFailsIt)
{
    // Two chunks of macros that fit only without names: a failed series must not claim they were sent.
    models->presence.SetMacroCapacity(128);
    MacroRecord macro = MakeMacro(1, std::u16string(30, u'n'), 1, {});
    macro.count = 20;
    models->applied.macros.records = {macro};
    // After a report fails three times, the rest of the plan is skipped and End is still sent.
    // lastSent counts each report once, the failed one included: for the second macro chunk,
    // begin, chunk one, the failing chunk and End give 4.
    const struct {
        const char* what;
        int failCommand;
        int failAddress;
        std::vector<uint8_t> commands;  // each failing report is tried three times
        int lastSent;
    } cases[] = {
        {"begin", kCmdBegin, -1, Series({{kCmdBegin, 3}, {kCmdEnd, 1}}), 2},
        {"the second macro chunk", kCmdWriteMacroBuffer, 56,
         Series({{kCmdBegin, 1}, {kCmdWriteMacroBuffer, 1 + 3}, {kCmdEnd, 1}}), 4},
        {"profile 1's first key table chunk", kCmdWriteKeyTable, 512,
         Series({{kCmdBegin, 1}, {kCmdWriteMacroBuffer, 2}, {kCmdWriteKeyTable, 10 + 3}, {kCmdEnd, 1}}), 15},
        {"end", kCmdEnd, -1, Series({{kCmdBegin, 1}, {kCmdWriteMacroBuffer, 2}, {kCmdWriteKeyTable, 30}, {kCmdEnd, 3}}),
         34},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPrompts casePrompts;
        MarkReports();
        failCommand = c.failCommand;
        failAddress = c.failAddress;
        int lastSent = 0;
        EXPECT_EQ(WriteKeyTables(*models, casePrompts, true, [&lastSent](int sent, int) { lastSent = sent; }),
                  KeyboardWrite::Failed);
        EXPECT_EQ(Commands(), c.commands);
        EXPECT_EQ(lastSent, c.lastSent);
        // Although this macro fits only without names, no "tight" message is shown for a failed
        // series.
        EXPECT_TRUE(casePrompts.ShownPrompts().empty());
    }
}

TEST_F(KeyTableWrites, MacroInUseLooksAtTheKeysThatCanPlayIt)
{
    // A delete renumbers the macros of every key table, so a key of any profile counts, whichever is
    // current.
    const struct {
        const char* what;
        int record;  // in the whole image
        KeyAction action;
        std::vector<bool> answers;
        bool expected;
        bool asked;
    } cases[] = {
        {"no key plays it", 512 + kSlotA, {kActionSingleKey, 0, 4, 0, 0}, {}, true, false},
        {"a key of the current profile plays it: No keeps it",
         512 + kSlotA,
         {kActionMacro, 1, 4, 0, 0},
         {false},
         false,
         true},
        {"a key of the current profile plays it: Yes deletes it",
         512 + kSlotA,
         {kActionMacro, 1, 4, 0, 0},
         {true},
         true,
         true},
        {"G1 counts", 512 + 256, {kActionMacro, 1, 4, 0, 0}, {}, false, true},
        {"the last record of the bank counts", 512 + 511, {kActionMacro, 1, 4, 0, 0}, {}, false, true},
        {"the id is the value's low 16 bits", 512 + kSlotA, {kActionMacro, 1, 0x50004, 0, 0}, {}, false, true},
        {"another profile's key counts", kSlotA, {kActionMacro, 1, 4, 0, 0}, {}, false, true},
        {"the last profile's last record counts", 1024 + 511, {kActionMacro, 1, 4, 0, 0}, {}, false, true},
        {"another macro's key does not count", 1024 + 300, {kActionMacro, 1, 5, 0, 0}, {}, true, false},
        {"the fourth bank is no profile", 1536 + kSlotA, {kActionMacro, 1, 4, 0, 0}, {}, true, false},
    };
    // A key counts when its type is play macro and its value's low 16 bits equal the macro's id
    // (0x50004 is id 4). Keys in banks 0 to 2 count; bank 3, from record 1536, does not. A hit
    // shows one Yes/No prompt with "in use" and returns the answer; with no answer queued, the
    // cases expect false.
    MacroRecord macro = MakeMacro(4, u"Loop", 1, {});
    ForgetCurrentProfile();
    activeProfile = 1;
    // Learns profile 1 from the fake keyboard before the cases, so a hit in bank 0 or 2 shows that
    // keys of other profiles count too.
    static_cast<void>(CurrentProfile());  // what the window learned from the keyboard
    for (const auto& c : cases) {
        // Each case starts from reset records, so only its one action can match.
        InitKeyRecords(models->edit.keyImage);
        models->edit.keyImage.records[static_cast<std::size_t>(c.record)] = c.action;
        ScriptedPrompts casePrompts;
        for (bool answer : c.answers)
            casePrompts.QueueYesNo(answer);

        EXPECT_EQ(MacroInUse(*models, macro, casePrompts), c.expected) << c.what;
        ASSERT_EQ(casePrompts.ShownPrompts().size(), c.asked ? 1u : 0u) << c.what;
        if (c.asked) {
            EXPECT_EQ(casePrompts.ShownPrompts()[0].kind, ScriptedPrompts::Kind::YesNo) << c.what;
            EXPECT_EQ(casePrompts.ShownPrompts()[0].text, "in use") << c.what;
        }
    }

    // A macro that exists only in the editor was never sent, so no key can play it.
    models->edit.keyImage.records[512 + kSlotA] = {kActionMacro, 1, 4, 0, 0};
    // With isNew set, MacroInUse returns true without asking, even though the key written above
    // plays id 4.
    macro.isNew = 1;
    EXPECT_TRUE(MacroInUse(*models, macro, prompts));
    EXPECT_TRUE(prompts.ShownPrompts().empty());
}

}  // namespace
