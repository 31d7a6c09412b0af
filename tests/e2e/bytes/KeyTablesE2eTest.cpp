// Key assignments and macros written to the emulated keyboard through the real stand-in library, checked
// in the keyboard's own memory, then read back and decoded.
#include "KeyboardSession.h"
#include "MacroFixtures.h"
#include "ScriptedPrompts.h"

#include "model/ConfigBlock.h"
#include "model/KeyTableCodec.h"
#include "model/KeyTables.h"
#include "storage/Localisation.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Key codes used both in key slots and in macro actions. kRightAlt is above 0xFF, and its slot
// still reads back with the same value, so the tables must hold codes wider than one byte.
constexpr KeyCode kA = 0x1E;
constexpr KeyCode kLeftCtrl = 0x1D;
constexpr KeyCode kRightAlt = 0x138;

// Returns a dump field's hex text unchanged, so the tests compare hex strings. A missing field
// gives an empty string.
std::string DumpHex(const QJsonObject& dump, const char* field)
{
    return dump.value(QLatin1String(field)).toString().toStdString();
}

// Does the same for one element of an array field, such as one profile's key table. An index past
// the end also gives an empty string.
std::string DumpHexAt(const QJsonObject& dump, const char* field, int index)
{
    return dump.value(QLatin1String(field)).toArray().at(index).toString().toStdString();
}

// What the program's presence handling learns on arrival: the keyboard's default table and its macro
// memory. Then everything the editors built is taken over as the applied model, as an apply does.
class KeyTablesE2e : public testing::Test {
protected:
    // The emulator arguments are passed to the session, so a subclass can start the keyboard with
    // other memory, as SmallMacroMemoryE2e does.
    explicit KeyTablesE2e(QStringList emulatorArguments = {}) : session(std::move(emulatorArguments)) {}

    // The session must be ready before anything is read. The language folder is then pointed at a
    // temporary file whose three texts are the ones the tests check: "Macro" as the prefix of
    // generated macro names, and "too long" and "tight" as prompt texts.
    void SetUp() override
    {
        ASSERT_TRUE(session.Ready());
        // The current profile is cleared before and after each test, so a profile chosen in one
        // test (profile 2 below) does not carry into the next.
        ForgetCurrentProfile();
        QFile file(dir.filePath("Lang0409.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[TEXT]\r\nMACRO_NEW_PREFIX=Macro\r\nEXTRA_MACRO_TOO_LONG=too long\r\n"
                   "EXTRA_PROFILE_SPACE_TIGHT=tight\r\n");
        file.close();
        SetLanguageFolder(dir.path());

        // Reading the default table and config block from the keyboard plays the part of arrival
        // handling. The read-back decoding and the expected tables are both built against this
        // table, and the small-memory tests check the capacity read here.
        KeyTable defaults{};
        ASSERT_EQ(ReadDefaultKeyTable(defaults), kCommandOk);
        models->presence.SetDefaultKeyTable(defaults);
        ConfigBlock block;
        ASSERT_EQ(ReadConfigBlock(block.bytes), kCommandOk);
        models->presence.SetMacroCapacity(block.MacroCapacity());
    }
    void TearDown() override
    {
        ForgetCurrentProfile();
        SetLanguageFolder(QString());
    }

    // Takes the edit lock before the applied lock. Only the key image and the macros are copied,
    // so nothing else in the applied model changes.
    void Apply()
    {
        const std::lock_guard editLock(models->editLock);
        const std::lock_guard appliedLock(models->appliedLock);
        models->applied.keyImage = models->edit.keyImage;
        models->applied.macros = models->edit.macros;
    }

    // Reads each profile's table from the keyboard and decodes it against the default table
    // learned in SetUp. The round-trip test expects any slot it did not assign to come back as
    // kActionDefault.
    std::unique_ptr<KeyImage> ReadBackKeyTables()
    {
        auto image = std::make_unique<KeyImage>();
        for (int profile = 0; profile < kProfileCount; ++profile) {
            KeyTable table{};
            EXPECT_EQ(ReadKeyTable(table, profile), kCommandOk);
            DecodeKeyTable(image->Bank(profile), table, models->presence.DefaultKeyTable());
        }
        return image;
    }

    // Uses two reads: the header alone, then a buffer sized from the header's length. The magic is
    // bytes 0–1 and the length is bytes 2–3, both little-endian, so a header "AA55 2C00" gives a
    // length of 0x002C, which is 44. A header without the magic yields an empty list, so a later
    // Count() check fails instead of decoding unrelated bytes.
    MacroList ReadBackMacros()
    {
        std::array<uint8_t, kMacroBufferHeaderSize> header{};
        EXPECT_EQ(ReadMacroBuffer(header), kCommandOk);
        MacroList list;
        if ((header[0] | (header[1] << 8)) != kMacroBufferMagic)
            return list;
        std::vector<uint8_t> buffer(static_cast<std::size_t>(header[2] | (header[3] << 8)));
        EXPECT_EQ(ReadMacroBuffer(buffer), kCommandOk);
        // The tests look at the macros themselves, their count included.
        static_cast<void>(DecodeMacroBuffer(buffer, list));
        return list;
    }

    // Returns a reference into the edit model's bank, so assigning to it changes the model
    // directly. Nothing reaches the keyboard until Apply and WriteKeyTables.
    KeyAction& Edit(int profile, int slot)
    {
        return models->edit.keyImage.Bank(profile)[static_cast<std::size_t>(slot)];
    }

    // session is declared first, so the keyboard is up before the other members are built and is
    // destroyed after all of them.
    KeyboardSession session;
    QTemporaryDir dir;
    // Collects the prompts WriteKeyTables raises; the tests check their count and text.
    ScriptedPrompts prompts;
    std::unique_ptr<Models> models = std::make_unique<Models>();
};

TEST_F(KeyTablesE2e, TheBuiltInDefaultTableIsTheKeyboardsOwn)
{
    const QJsonObject dump = session.Emulator().Dump();
    EXPECT_EQ(DumpHex(dump, "default_key_table"), ToHex(BuiltInDefaultKeyTable()));
    EXPECT_EQ(ToHex(models->presence.DefaultKeyTable()), ToHex(BuiltInDefaultKeyTable()));
}

TEST_F(KeyTablesE2e, AssignmentsAndMacrosComeBackFromTheKeyboard)
{
    // Macro ids 5, 2 and 9 are deliberately out of order. They read back numbered 1, 2 and 3 by
    // position, and the macro keys below read back with those positions.
    models->edit.macros.records = {
        MakeMacro(5, u"Combo", 3, {Down(kLeftCtrl, 20), Down(kA, 40), Up(kA, 0), Up(kLeftCtrl, 0)}),
        MakeMacro(2, u"", 1, {Down(0x171, 0), Up(0x171, 100), Down(0x162, 0)}),
        MakeMacro(9, u"Wake", 255, {Down(0x163, 1230)}),
    };
    // Each row gives what is written to a slot and the type and value expected after the round
    // trip. A macro key's third field names the macro by id and reads back as that macro's
    // position. For example, id 9 ("Wake") is third, so G1 reads back 3, id 5 reads back 1, and id
    // 2 reads back 2. A launch key reads back as default and a text block as disabled.
    const struct {
        int profile;
        int slot;
        KeyAction written;
        uint16_t readType;
        uint32_t readValue;
    } keys[] = {
        {0, 0x10, {kActionDisabled, 0, 0, 0, 0}, kActionDisabled, 0},
        {0, 0x11, {kActionSingleKey, 0, kRightAlt, 0, 0}, kActionSingleKey, kRightAlt},
        {0, 0x12, {kActionSingleKey, 0, 0x173, 0, 0}, kActionSingleKey, 0x173},
        {0, 256, {kActionMacro, 3, 9, 0, 0}, kActionMacro, 3},  // G1 plays the third macro
        {1, 0x1E, {kActionMacro, 1, 5, 0, 0}, kActionMacro, 1},
        {1, 0x2A, {kActionSingleKey, 0, 0x161, 0, 0}, kActionSingleKey, 0x161},
        {1, 0x13, {kActionMultimedia, 0, 7, 0, 0}, kActionMultimedia, 7},
        {1, 0x14, {kActionFunction, 0, 4, 0, 0}, kActionFunction, 4},
        {2, 0x9D, {kActionType5, 0, 0, 0, 0}, kActionType5, 0},  // right Ctrl
        {2, 0x15, {kActionLaunch, 0, 0, 0, 0}, kActionDefault, 0},
        {2, 0x16, {kActionTextBlock, 0, 0, 0, 0}, kActionDisabled, 0},
        {2, 260, {kActionMacro, 0x0305, 2, 0, 0}, kActionMacro, 2},  // G5
    };
    for (const auto& key : keys)
        Edit(key.profile, key.slot) = key.written;
    Apply();

    // Passing true writes every profile; the current-profile test passes false, and there only
    // profile 2 changes. No prompt is expected because everything fits.
    ASSERT_EQ(WriteKeyTables(*models, prompts, true), KeyboardWrite::Written);
    EXPECT_TRUE(prompts.ShownPrompts().empty());

    // The keyboard holds exactly what the encoders make of the model.
    const QJsonObject dump = session.Emulator().Dump();
    // The expected macro memory is encoded with names, and only as many hex characters as the
    // encoder produced are compared with the dump.
    const MacroBufferSizes sizes = MacroBufferSize(models->applied.macros);
    std::vector<uint8_t> buffer(sizes.withNames);
    ASSERT_TRUE(EncodeMacroBuffer(models->applied.macros, buffer, true));
    EXPECT_EQ(DumpHex(dump, "macro_buffer").substr(0, 2 * buffer.size()), ToHex(buffer));
    for (int profile = 0; profile < kProfileCount; ++profile) {
        const KeyTable expected =
            BuildKeyTable(models->applied.keyImage.Bank(profile), models->applied.macros, BuiltInDefaultKeyTable());
        EXPECT_EQ(DumpHexAt(dump, "key_tables", profile), ToHex(expected)) << "profile " << profile;
    }
    // Offsets count hex characters, two per byte, so 3 * 40 * 2 starts at byte 120 of profile 0's
    // table and the check takes three bytes.
    EXPECT_EQ(DumpHexAt(dump, "key_tables", 0).substr(3 * 40 * 2, 6), "050102") << "G1: macro at position 2";

    const std::unique_ptr<KeyImage> readBack = ReadBackKeyTables();
    for (int profile = 0; profile < kProfileCount; ++profile) {
        for (int slot = 0; slot < kBankSize; ++slot) {
            const KeyAction& action = readBack->Bank(profile)[static_cast<std::size_t>(slot)];
            const auto* key = std::find_if(std::begin(keys), std::end(keys),
                                           [&](const auto& k) { return k.profile == profile && k.slot == slot; });
            const bool assigned = key != std::end(keys);
            // Any slot that no row names must read back as the default with value 0.
            EXPECT_EQ(action.type, assigned ? key->readType : uint16_t{kActionDefault}) << profile << "/" << slot;
            EXPECT_EQ(action.value, assigned ? key->readValue : 0u) << profile << "/" << slot;
        }
    }

    const MacroList macros = ReadBackMacros();
    ASSERT_EQ(macros.Count(), 3);
    // The nameless macro reads back as "Macro2": the prefix from the language file followed by its
    // new number.
    const char16_t* names[] = {u"Combo", u"Macro2", u"Wake"};
    for (int i = 0; i < 3; ++i) {
        const MacroRecord& sent = models->applied.macros.records[static_cast<std::size_t>(i)];
        const MacroRecord& got = macros.records[static_cast<std::size_t>(i)];
        EXPECT_EQ(got.id, i + 1);
        EXPECT_EQ(MacroName(got), std::u16string_view(names[i]));
        EXPECT_EQ(got.cycles, sent.cycles);
        ASSERT_EQ(got.count, sent.count);
        for (int a = 0; a < sent.count; ++a) {
            const MacroAction& in = sent.actions[static_cast<std::size_t>(a)];
            const MacroAction& out = got.actions[static_cast<std::size_t>(a)];
            EXPECT_TRUE(out.key == in.key && out.release == in.release && out.delay == in.delay)
                << "macro " << i << " action " << a;
        }
    }
}

TEST_F(KeyTablesE2e, TheCurrentProfileAloneLeavesTheOthersAsTheyWere)
{
    // With profile 2 current and false passed, only profile 2's table is written, although kA was
    // disabled in all three profiles.
    SetCurrentProfile(2);
    ASSERT_EQ(CurrentProfile(), 2);
    const QJsonObject before = session.Emulator().Dump();
    for (int profile = 0; profile < kProfileCount; ++profile)
        Edit(profile, kA) = {kActionDisabled, 0, 0, 0, 0};
    Apply();

    ASSERT_EQ(WriteKeyTables(*models, prompts, false), KeyboardWrite::Written);

    const QJsonObject after = session.Emulator().Dump();
    EXPECT_EQ(DumpHexAt(after, "key_tables", 0), DumpHexAt(before, "key_tables", 0));
    EXPECT_EQ(DumpHexAt(after, "key_tables", 1), DumpHexAt(before, "key_tables", 1));
    // Three bytes from byte 192 of profile 2's table must be zero once kA is disabled there.
    EXPECT_EQ(DumpHexAt(after, "key_tables", 2).substr(3 * 64 * 2, 6), "000000");
    // After the magic, the length 1000 read little-endian is 0x0010, which is 16. So even with no
    // macros, a 16-byte buffer is written.
    EXPECT_EQ(DumpHex(after, "macro_buffer").substr(0, 32), NormalHex("AA55 1000 0000 0100 0000000000000000"))
        << "the macro buffer is written with every apply";
}

// One unit of macro memory: 128 bytes.
class SmallMacroMemoryE2e : public KeyTablesE2e {
protected:
    // --macro-units 1 gives the emulated keyboard 128 bytes of macro memory, which SetUp reads
    // back as the capacity.
    SmallMacroMemoryE2e() : KeyTablesE2e({"--macro-units", "1"}) {}
};

TEST_F(SmallMacroMemoryE2e, MacrosThatFitOnlyWithoutNamesComeBackNumbered)
{
    ASSERT_EQ(models->presence.MacroCapacity(), 128);
    // The 40-character name makes the list too big with names but small enough without them, so
    // the write goes ahead without names after the "tight" prompt.
    models->edit.macros.records = {MakeMacro(1, std::u16string(40, u'n'), 1, {Down(kA, 0), Up(kA, 0)}),
                                   MakeMacro(2, u"Second", 1, {Down(0x172, 0), Up(0x172, 0)})};
    Apply();

    ASSERT_EQ(WriteKeyTables(*models, prompts, true), KeyboardWrite::Written);
    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].text, "tight");

    const std::string memory = DumpHex(session.Emulator().Dump(), "macro_buffer");
    EXPECT_EQ(memory.substr(0, 16), NormalHex("AA55 2C00 0200 0000")) << "44 bytes, names off";
    const MacroList macros = ReadBackMacros();
    ASSERT_EQ(macros.Count(), 2);
    // With no names stored, both macros read back as prefix plus number, including the one written
    // as "Second".
    EXPECT_EQ(MacroName(macros.records[0]), u"Macro1");
    EXPECT_EQ(MacroName(macros.records[1]), u"Macro2");
    EXPECT_EQ(macros.records[1].actions[0].key, 0x172);
}

TEST_F(SmallMacroMemoryE2e, MacrosTooLargeLeaveTheKeyboardUntouched)
{
    MacroRecord large = MakeMacro(1, u"", 1, {});
    large.count = 40;  // 182 bytes without a name
    models->edit.macros.records = {large};
    // Disabling kA checks that the key tables, and not only the macros, stay unwritten when the
    // macros are refused.
    Edit(0, kA) = {kActionDisabled, 0, 0, 0, 0};
    Apply();
    const QJsonObject before = session.Emulator().Dump();

    // Nothing is sent at all: the emulator's report count stays the same, and so do its tables and
    // macro memory.
    EXPECT_EQ(WriteKeyTables(*models, prompts, true), KeyboardWrite::NothingSent);

    ASSERT_EQ(prompts.ShownPrompts().size(), 1u);
    EXPECT_EQ(prompts.ShownPrompts()[0].text, "too long");
    const QJsonObject after = session.Emulator().Dump();
    EXPECT_EQ(after.value("reports").toInt(), before.value("reports").toInt()) << "no report was sent";
    EXPECT_EQ(DumpHexAt(after, "key_tables", 0), DumpHexAt(before, "key_tables", 0));
    EXPECT_EQ(DumpHex(after, "macro_buffer"), DumpHex(before, "macro_buffer"));
}

}  // namespace
