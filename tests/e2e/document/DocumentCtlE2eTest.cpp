// tesselctl backup, restore and convert, and the verbs that change a keyboard document, against an emulated
// keyboard of the test's own: what the keyboard holds afterwards (its dump) and the user's preset files.
#include "ChildProcess.h"
#include "EmulatorProcess.h"
#include "MacroFixtures.h"

#include "model/KeyAction.h"
#include "model/MacroBuffer.h"
#include "model/ProfileFile.h"
#include "model/ProfileFileFormat.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Two different key codes, so a second FillKeyboard with the other one changes every profile's F1
// slot.
constexpr KeyCode kKeyA = 0x1E;
constexpr KeyCode kKeyB = 0x30;
constexpr int kSlotF1 = 0x3B;
constexpr int kSlotF5 = 0x3F;
constexpr int kKeyIndexEsc = 0;

ProcessResult Tesselctl(const QStringList& arguments)
{
    return RunProcess(QStringLiteral(TESSEL_BIN_DIR "/tesselctl"), arguments, 60000);
}

void ExpectDone(const QStringList& arguments)
{
    const ProcessResult run = Tesselctl(arguments);
    // EXPECT rather than ASSERT: a failed command is reported with its arguments and error output,
    // and the test goes on.
    EXPECT_EQ(run.exitCode, 0) << arguments.join(u' ').toStdString() << ": " << run.err.toStdString();
}

QString UserFolder()
{
    // The folder in the test process's generic data location where the tests read the colour
    // preset files.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Kelvane TX90 Keyboard");
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty, so comparisons still work when a preset file is
    // absent.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QByteArray> PresetFiles()
{
    QList<QByteArray> files;
    // Always three entries, for profiles 0 to 2 in order, with an empty entry where a file is
    // missing.
    for (int profile = 0; profile < 3; ++profile)
        files << ReadAll(UserFolder() + QStringLiteral("/UserDengColor_%1.userd").arg(profile));
    return files;
}

// The macro memory up to the end of the buffer its header describes. Past it the memory keeps what an
// earlier, longer buffer left there; neither the keyboard nor the program reads it.
QString MacroBufferInUse(const QString& memory)
{
    const QByteArray bytes = QByteArray::fromHex(memory.toLatin1());
    // If the memory is shorter than the 4-byte header or does not start with the buffer magic, low
    // byte first, it is compared whole.
    if (bytes.size() < 4 || uint8_t(bytes[0]) != (kMacroBufferMagic & 0xFF) ||
        uint8_t(bytes[1]) != (kMacroBufferMagic >> 8))
        return memory;
    // The length is little-endian in bytes 2 and 3 and counts from byte 0. For example, bytes 0x10
    // and 0x01 give 0x0110, so 272 bytes are kept.
    const int length = uint8_t(bytes[2]) | (uint8_t(bytes[3]) << 8);
    // left returns the whole buffer when the length runs past its end.
    return QString::fromLatin1(bytes.left(length).toHex());
}

// What a restore must bring back, from the keyboard's dump.
QJsonObject KeyboardContents(const EmulatorProcess& emulator)
{
    const QJsonObject dump = emulator.Dump();
    QJsonObject kept;
    // Only these three parts are copied as they are. Other dump fields, such as the report count,
    // are left out.
    for (const char* part : {"key_tables", "lighting", "key_colours"})
        kept.insert(part, dump.value(part));
    kept.insert("macro_buffer", MacroBufferInUse(dump.value("macro_buffer").toString()));
    return kept;
}

// A profile file with keys of several kinds in each profile and a few macros.
QString WriteProfileFileWith(const QTemporaryDir& dir, const QString& name, KeyCode given, int macros)
{
    auto image = std::make_unique<ProfileImage>();
    NewProfileImage(*image);
    // Each bank is reset and gets the same F1 key and the same F5 macro 1. G1 gets the bank's own
    // number, so the profiles differ from each other.
    for (int bank = 0; bank < kProfileCount; ++bank) {
        ResetBank(image->keyImage.Bank(bank));
        KeyAction& f1 = image->keyImage.Bank(bank)[kSlotF1];
        f1.type = kActionSingleKey;
        f1.value = given;
        KeyAction& f5 = image->keyImage.Bank(bank)[kSlotF5];
        f5.type = kActionMacro;
        f5.value = 1;
        KeyAction& g1 = image->keyImage.Bank(bank)[kFirstGKeySlotA];
        g1.type = kActionMultimedia;
        g1.value = static_cast<uint32_t>(bank);
    }
    // Macros 1 to macros, each one pressing and releasing the given key. The down delay is always
    // 20, and the release delay equals the id, so no two macros are alike.
    for (int id = 1; id <= macros; ++id)
        image->macros.records.push_back(
            MakeMacro(id, u"m" + QString::number(id).toStdU16String(), id, {Down(given, 20), Up(given, uint32_t(id))}));
    const QString path = dir.filePath(name);
    // The test expects 1 from WriteProfileFile. If it gets something else, it records a failure
    // and still returns the path.
    EXPECT_EQ(WriteProfileFile(path, *image), 1);
    return path;
}

class DocumentCtlE2eTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_emulator.Start());
    }

    // Every part of the keyboard away from its factory state, each through the command made for it, in
    // all three profiles.
    void FillKeyboard(KeyCode given, const QString& colour, int macros)
    {
        // The import sets keys and macros in one step. The loop then sets lighting, colours and
        // unnamed lighting bytes for each profile.
        ExpectDone({"import", WriteProfileFileWith(m_dir, QStringLiteral("fill.tsp"), given, macros)});
        // Profiles run from 2 down to 0, so profile 0 is the last one selected.
        for (int profile = 2; profile >= 0; --profile) {
            ExpectDone({"profile", QString::number(profile)});
            // speed is the profile number, so the lighting record of each profile differs.
            ExpectDone({"lighting", "set", "mode=20", "brightness=3", QStringLiteral("speed=%1").arg(profile),
                        "direction=first", "colour=" + colour, "rate=2", "mode17=blue", "base=" + colour});
            ExpectDone({"colours", "preset", QString::number(profile + 1)});
            ExpectDone({"colours", "paint", "Esc", "W", "G2", colour});
            // Bytes of the lighting record no field names.
            ASSERT_EQ(m_emulator.Control({"poke", "lighting", QString::number(profile), "20", colour}).exitCode, 0);
        }
    }

    QString Document(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    EmulatorProcess m_emulator;
};

TEST_F(DocumentCtlE2eTest, ARestoreBringsTheWholeKeyboardBackByteForByte)
{
    // 100 macros make this buffer much longer than the second fill's 3, so the comparison depends
    // on MacroBufferInUse ignoring what is left past the shorter buffer.
    FillKeyboard(kKeyA, QStringLiteral("10a0f0"), 100);
    const QJsonObject before = KeyboardContents(m_emulator);
    const QList<QByteArray> presetsBefore = PresetFiles();
    ExpectDone({"backup", Document("keyboard.json")});

    FillKeyboard(kKeyB, QStringLiteral("ff0000"), 3);
    // A guard for the test: if the second fill changed nothing, the restore would prove nothing.
    ASSERT_NE(KeyboardContents(m_emulator), before);
    ASSERT_NE(PresetFiles(), presetsBefore);

    const ProcessResult restore = Tesselctl({"restore", Document("keyboard.json")});
    ASSERT_EQ(restore.exitCode, 0) << restore.err.toStdString();
    // The restore reports writing the lighting records on its error output, so lighting is part of
    // what it sends.
    EXPECT_TRUE(restore.err.contains("writing the lighting records")) << restore.err.toStdString();
    EXPECT_EQ(KeyboardContents(m_emulator), before);
    EXPECT_EQ(PresetFiles(), presetsBefore);
    // The keyboard read again gives the same document.
    ExpectDone({"backup", Document("again.json")});
    // Two byte-equal backups also show that the backup output is stable from one run to the next.
    EXPECT_EQ(ReadAll(Document("again.json")), ReadAll(Document("keyboard.json")));
}

TEST_F(DocumentCtlE2eTest, ADocumentWithAnErrorIsRefusedWithItsLineAndNothingIsWritten)
{
    FillKeyboard(kKeyA, QStringLiteral("10a0f0"), 2);
    ExpectDone({"backup", Document("keyboard.json")});
    QByteArray text = ReadAll(Document("keyboard.json"));
    // The mistake stands late in the document: the keys before it are fine and must not be sent either.
    const qsizetype at = text.lastIndexOf("\"delay_ms\": 20 }");
    ASSERT_GT(at, 0);
    text.replace(at, 16, "\"delay_ms\": -20 }");
    const int line = static_cast<int>(text.left(at).count('\n')) + 1;
    QFile file(Document("bad.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    // Fills the keyboard with other contents, so that any partial restore would show in the
    // comparison.
    FillKeyboard(kKeyB, QStringLiteral("ff0000"), 3);
    const QJsonObject before = KeyboardContents(m_emulator);
    const QList<QByteArray> presetsBefore = PresetFiles();
    // The report counter shows whether any report was sent at all, not just whether the contents
    // changed.
    const int reportsBefore = m_emulator.Dump().value("reports").toInt();

    const ProcessResult restore = Tesselctl({"restore", Document("bad.json")});
    EXPECT_EQ(restore.exitCode, 1);
    EXPECT_TRUE(restore.err.contains(QStringLiteral("line %1, macros[1].actions[0].delay_ms").arg(line)))
        << restore.err.toStdString();
    EXPECT_EQ(m_emulator.Dump().value("reports").toInt(), reportsBefore);
    EXPECT_EQ(KeyboardContents(m_emulator), before);
    EXPECT_EQ(PresetFiles(), presetsBefore);
}

TEST_F(DocumentCtlE2eTest, AKeyboardThatRefusesIsAFailureAndNothingAfterIsWritten)
{
    FillKeyboard(kKeyA, QStringLiteral("10a0f0"), 2);
    ExpectDone({"backup", Document("keyboard.json")});
    FillKeyboard(kKeyB, QStringLiteral("ff0000"), 3);
    const QJsonObject lighting = m_emulator.Dump();
    const QList<QByteArray> presetsBefore = PresetFiles();
    // The keyboard refuses the next 1000 reports with status 0xFF, which covers every report the
    // restore sends.
    ASSERT_EQ(m_emulator.Control({"fault", "status-ff", "1000"}).exitCode, 0);

    const ProcessResult restore = Tesselctl({"restore", Document("keyboard.json")});
    EXPECT_EQ(restore.exitCode, 1);
    EXPECT_TRUE(restore.err.contains("did not")) << restore.err.toStdString();
    // The lighting keeps the second fill's values, and the preset files stay as they were, because
    // nothing is written after the refusal.
    EXPECT_EQ(m_emulator.Dump().value("lighting"), lighting.value("lighting"));
    EXPECT_EQ(PresetFiles(), presetsBefore);
}

TEST_F(DocumentCtlE2eTest, PresetFilesThatCannotBeWrittenAreAFailureAfterTheKeyboardTookItsPart)
{
    FillKeyboard(kKeyA, QStringLiteral("10a0f0"), 2);
    const QJsonObject before = KeyboardContents(m_emulator);
    ExpectDone({"backup", Document("keyboard.json")});
    FillKeyboard(kKeyB, QStringLiteral("ff0000"), 3);
    // A folder where the last profile's preset file was: it is never replaced, whoever runs the test.
    const QString third = UserFolder() + QStringLiteral("/UserDengColor_2.userd");
    const QByteArray kept = ReadAll(third);
    ASSERT_TRUE(QFile::remove(third));
    // A directory at the file's path makes the write of that preset file fail.
    ASSERT_TRUE(QDir().mkdir(third));

    const ProcessResult restore = Tesselctl({"restore", Document("keyboard.json")});
    // The user's folder is the test program's: the tests after this one find the file again.
    ASSERT_TRUE(QDir().rmdir(third));
    QFile file(third);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kept);
    file.close();
    // Checked only after the file is put back, so a failed expectation cannot leave the directory
    // in place.
    EXPECT_EQ(restore.exitCode, 1);
    EXPECT_TRUE(restore.err.contains("colour preset file could not be written")) << restore.err.toStdString();
    // The keyboard's part of the restore is done before the preset write fails, so the keyboard
    // holds the backed-up contents.
    EXPECT_EQ(KeyboardContents(m_emulator), before);
}

TEST_F(DocumentCtlE2eTest, ABackupNamesTheProfilesAsTheUserNamedThisKeyboardsProfiles)
{
    // Only one profile is named. The others must appear in the backup under their default names.
    ExpectDone({"profile", "name", "1", "Racing"});
    ExpectDone({"backup", Document("named.json")});
    const QByteArray text = ReadAll(Document("named.json"));
    EXPECT_TRUE(text.contains(R"("name": "Racing")")) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(R"("name": "Profile 1")")) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(R"("name": "Profile 3")")) << text.left(400).toStdString();
}

TEST_F(DocumentCtlE2eTest, AProfileFileConvertsToADocumentAndBackByteForByte)
{
    const QString tsp = WriteProfileFileWith(m_dir, QStringLiteral("in.tsp"), kKeyA, 5);
    ExpectDone({"convert", tsp, Document("in.json")});
    ExpectDone({"convert", Document("in.json"), Document("out.tsp")});
    // Compared as hex, so a failure shows the differing bytes.
    EXPECT_EQ(ReadAll(Document("out.tsp")).toHex(), ReadAll(tsp).toHex());
    // F5 in each bank plays macro 1, which the document names by the macro's name, m1.
    EXPECT_TRUE(ReadAll(Document("in.json")).contains(R"("F5": { "action": "macro", "macro": "m1" })"));

    // A document made from a profile file restores the keys and says the lighting stays as it is.
    FillKeyboard(kKeyB, QStringLiteral("ff0000"), 3);
    const QJsonValue lighting = m_emulator.Dump().value("lighting");
    const ProcessResult restore = Tesselctl({"restore", Document("in.json")});
    EXPECT_EQ(restore.exitCode, 0) << restore.err.toStdString();
    // A profile file carries no lighting, so the restore says so and leaves the lighting as the
    // fill set it.
    EXPECT_TRUE(restore.err.contains("holds no lighting")) << restore.err.toStdString();
    EXPECT_EQ(m_emulator.Dump().value("lighting"), lighting);
    // Exporting and converting back shows that the F5 macro binding reached the keyboard.
    ExpectDone({"export", Document("back.tsp")});
    ExpectDone({"convert", Document("back.tsp"), Document("back.json")});
    EXPECT_TRUE(ReadAll(Document("back.json")).contains(R"("F5": { "action": "macro", "macro": "m1" })"));
}

TEST_F(DocumentCtlE2eTest, AProfilePreparedOfflineIsWhatTheKeyboardHoldsAfterTheRestore)
{
    // The backup gives a document to edit offline. The --file commands below change the document,
    // not the keyboard.
    ExpectDone({"backup", Document("keyboard.json")});
    const QString doc = Document("keyboard.json");
    // Four actions played over 2 cycles, which the show output checks at the end.
    ExpectDone({"macros", "add", "--file", doc, "greet", "--cycles", "2", "H:down:5", "H:up:5", "I:down:5", "I:up:0"});
    ExpectDone({"keys", "set", "--file", doc, "--profile", "1", "F1", "macro", "greet"});
    ExpectDone({"keys", "set", "--file", doc, "--profile", "1", "F2", "text", "hello, world"});
    ExpectDone({"lighting", "set", "--file", doc, "--profile", "2", "mode=17", "mode17=green", "brightness=1"});
    ExpectDone({"colours", "paint", "--file", doc, "--profile", "2", "Esc", "00ff00"});
    // A macro a key plays stays.
    const ProcessResult remove = Tesselctl({"macros", "remove", "--file", doc, "greet"});
    // Exit code 2 means a refused edit. The error names the key that still plays the macro.
    EXPECT_EQ(remove.exitCode, 2);
    EXPECT_TRUE(remove.err.contains("F1 of profile 1")) << remove.err.toStdString();
    // An unknown name changes nothing.
    const QByteArray prepared = ReadAll(doc);
    EXPECT_EQ(Tesselctl({"keys", "set", "--file", doc, "F3", "key", "NoSuchKey"}).exitCode, 2);
    EXPECT_EQ(ReadAll(doc), prepared);

    ExpectDone({"restore", doc});
    const QJsonObject dump = m_emulator.Dump();
    // The lighting record at index 2, matching --profile 2 above.
    const QString lighting = dump.value("lighting").toArray().at(2).toString();
    EXPECT_EQ(lighting.mid(0, 4), QStringLiteral("1101"));     // mode 17, brightness 1
    // Two hex characters per byte, so byte 17 starts at character 34.
    EXPECT_EQ(lighting.mid(2 * 17, 2), QStringLiteral("02"));  // green
    // Key colours take 3 bytes, or 6 hex characters, per key, and Esc has key index 0.
    EXPECT_EQ(dump.value("key_colours").toArray().at(2).toString().mid(6 * kKeyIndexEsc, 6), QStringLiteral("00ff00"));
    ExpectDone({"export", Document("back.tsp")});
    const ProcessResult shown = Tesselctl({"show", Document("back.tsp")});
    // show reads the exported file, so these lines reflect what the keyboard holds after the
    // restore.
    EXPECT_TRUE(shown.out.contains(QStringLiteral("plays macro 1 \"greet\""))) << shown.out.toStdString();
    EXPECT_TRUE(shown.out.contains(QStringLiteral("greet\", played 2 times, 4 actions"))) << shown.out.toStdString();
}

}  // namespace
