// tesselctl's profile file commands as a script would run them: validate and show on files alone, import
// and export against an emulated keyboard of the test's own.
#include "EmulatorProcess.h"
#include "KorvidBackend.h"
#include "MacroFixtures.h"
#include "TextTableBytes.h"

#include "model/KeyTableCodec.h"
#include "model/KeyboardSeriesLock.h"
#include "model/MacroBuffer.h"
#include "model/ProfileFile.h"
#include "storage/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <array>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Slots within a bank. kSlotG1 is 256, past the ordinary key codes, and show names that slot "G1".
constexpr int kSlotA = 0x1E;
constexpr int kSlotB = 0x30;
constexpr int kSlotM = 0x32;
constexpr int kSlotF1 = 0x3B;
constexpr int kSlotF2 = 0x3C;
constexpr int kSlotG1 = 256;

// exitCode stays -1 when the process timed out or did not exit normally, so no expected exit code
// matches such a run.
struct CtlRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The path is fixed when the tests are built, from the binary folder.
QString Tesselctl()
{
    return QStringLiteral(TESSEL_BIN_DIR "/tesselctl");
}

// Waits up to 60 s. On a timeout the process is killed and reaped, and the run comes back with
// exit code -1 and no output. Output is read only after the process has ended and is decoded as
// UTF-8.
CtlRun Finish(QProcess& process)
{
    CtlRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Passes the arguments to tesselctl one by one, without a shell, and waits for it to finish.
CtlRun RunCtl(const QStringList& arguments)
{
    QProcess process;
    process.start(Tesselctl(), arguments);
    return Finish(process);
}

// A missing or unreadable file gives an empty array, so two missing files compare as equal.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// With an index, the field is read as an array and that element is used. The hex text is decoded
// to bytes, so callers compare byte arrays or encode them again with toHex.
QByteArray DumpHex(const QJsonObject& dump, const char* field, int index = -1)
{
    const QJsonValue value =
        index < 0 ? dump.value(QLatin1String(field)) : dump.value(QLatin1String(field)).toArray().at(index);
    return QByteArray::fromHex(value.toString().toLatin1());
}

// A profile of every kind of assignment: a key, a program, a macro on a G key, a media function, a
// keyboard function, a disabled key and a text block.
std::unique_ptr<ProfileImage> SampleImage()
{
    auto image = std::make_unique<ProfileImage>();
    NewProfileImage(*image);
    // Texts are indexed by bank * kBankSize + slot, so bank 0's F1 uses kSlotF1 directly and bank
    // 2's F2 uses 2 * kBankSize + kSlotF2.
    image->keyImage.Bank(0)[kSlotA] = {kActionSingleKey, 0, kSlotB, 0, 0};
    image->keyImage.Bank(0)[kSlotF1].type = kActionLaunch;
    image->texts.Set(kSlotF1, u"/usr/bin/calc");
    // G1 in bank 1 plays macro id 1, which is the single macro "Hi" added below.
    image->keyImage.Bank(1)[kSlotG1] = {kActionMacro, 1, 1, 0, 0};
    image->keyImage.Bank(1)[kSlotM] = {kActionMultimedia, 0, 6, 0, 0};
    image->keyImage.Bank(2)[kSlotA] = {kActionDisabled, 0, 0, 0, 0};
    image->keyImage.Bank(2)[kSlotB] = {kActionFunction, 0, 4, 0, 0};
    image->keyImage.Bank(2)[kSlotF2].type = kActionTextBlock;
    image->texts.Set(2 * kBankSize + kSlotF2, u"Hello");
    image->macros.records = {MakeMacro(1, u"Hi", 2, {Down(0x23, 10), Up(0x23, 0)})};
    return image;
}

// The sample with thirty long macros: a macro memory written in some 600 reports.
std::unique_ptr<ProfileImage> BigMacroImage()
{
    // Keeps the sample's key assignments, including G1's macro id 1, and replaces the macros with
    // thirty of 250 actions each, whose third member alternates between 0 and 1.
    auto image = SampleImage();
    image->macros.records.clear();
    for (int id = 1; id <= 30; ++id) {
        MacroRecord macro = MakeMacro(id, u"", 1, {});
        macro.count = 250;
        for (int i = 0; i < 250; ++i)
            macro.actions[static_cast<std::size_t>(i)] = {10, 0x1E, static_cast<uint16_t>(i % 2)};
        image->macros.records.push_back(macro);
    }
    return image;
}

// Whether the keyboard's tables and macro memory in `dump` are what importing `image` puts there.
bool KeyboardHolds(const QJsonObject& dump, const ProfileImage& image)
{
    const QByteArray defaults = DumpHex(dump, "default_key_table");
    KeyTable defaultTable{};
    if (defaults.size() != static_cast<qsizetype>(defaultTable.size()))
        return false;
    std::copy(defaults.begin(), defaults.end(), defaultTable.begin());
    for (int profile = 0; profile < 3; ++profile) {
        if (DumpHex(dump, "key_tables", profile).toHex().toStdString() !=
            ToHex(BuildKeyTable(image.keyImage.Bank(profile), image.macros, defaultTable)))
            return false;
    }
    std::vector<uint8_t> buffer(MacroBufferSize(image.macros).withNames);
    return EncodeMacroBuffer(image.macros, buffer, true) &&
           DumpHex(dump, "macro_buffer").left(static_cast<qsizetype>(buffer.size())) ==
               QByteArray(reinterpret_cast<const char*>(buffer.data()), static_cast<qsizetype>(buffer.size()));
}

// Waits until the emulator has taken `count` more reports than `before`; false when that never happens.
bool ReportsPast(const EmulatorProcess& emulator, int before, int count)
{
    // Polls every 5 ms, up to 2000 times, so it waits at least 10 s in all. The comparison is
    // strictly greater, so count + 1 reports are needed; for example, before 100 and count 40
    // needs 141.
    for (int i = 0; i < 2000; ++i) {
        if (emulator.Dump().value("reports").toInt() > before + count)
            return true;
        QThread::msleep(5);
    }
    return false;
}

class CtlTransfer : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Every file a test writes or names sits in its own temporary folder.
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QString WriteSample(const char* name)
    {
        EXPECT_EQ(WriteProfileFile(Path(name), *SampleImage()), 1);
        return Path(name);
    }

    // The working profile file tesselctl finds under the test's own data folder.
    static QString WorkingFile()
    {
        // The paths are derived from tesselctl's own location, so the test names the same working
        // file that tesselctl uses.
        AppPaths paths = ComputeAppPaths(Tesselctl());
        ComputeUserPaths(paths);
        return paths.WorkingProfileFile;
    }

    QTemporaryDir dir;
};

// Searches the shown JSON for the entry with that key name in one profile. If none matches it
// returns an empty object, whose fields read as empty strings and zero.
QJsonObject KeyOf(const QJsonObject& shown, int profile, const QString& key)
{
    for (const QJsonValue& entry : shown.value("profiles").toArray().at(profile).toObject().value("keys").toArray()) {
        if (entry.toObject().value("key").toString() == key)
            return entry.toObject();
    }
    return {};
}

TEST_F(CtlTransfer, ShowDescribesEveryAssignmentAndMacro)
{
    const QString file = WriteSample("sample.tsp");
    const CtlRun json = RunCtl({"show", file, "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonObject shown = QJsonDocument::fromJson(json.out.toUtf8()).object();

    const struct {
        const char* what;
        int profile;
        const char* key;
        const char* action;
        const char* does;
    } cases[] = {
        {"another key", 0, "A", "key", "B"},
        {"a program", 0, "F1", "launch", "launches \"/usr/bin/calc\""},
        {"a macro on a G key", 1, "G1", "macro", "plays macro 1 \"Hi\""},
        {"a keyboard function", 2, "B", "function", "Windows Key Lock"},
        {"a disabled key", 2, "A", "disabled", "does nothing"},
        {"a text block", 2, "F2", "text", "types \"Hello\""},
    };
    for (const auto& c : cases) {
        const QJsonObject key = KeyOf(shown, c.profile, QString::fromLatin1(c.key));
        EXPECT_EQ(key.value("action").toString(), QString::fromLatin1(c.action)) << c.what;
        EXPECT_EQ(key.value("does").toString(), QString::fromLatin1(c.does)) << c.what;
    }
    const QJsonObject media = KeyOf(shown, 1, QStringLiteral("M"));
    EXPECT_EQ(media.value("action").toString(), QStringLiteral("media"));
    EXPECT_EQ(media.value("index").toInt(), 6);
    EXPECT_FALSE(media.value("does").toString().startsWith(QStringLiteral("Unknown")))
        << media.value("does").toString().toStdString();
    // Only assigned keys are listed: profile 0 has A and F1, so there are two entries.
    EXPECT_EQ(shown.value("profiles").toArray().at(0).toObject().value("keys").toArray().size(), 2);

    const QJsonArray macros = shown.value("macros").toArray();
    ASSERT_EQ(macros.size(), 1);
    EXPECT_EQ(macros.at(0).toObject().value("name").toString(), QStringLiteral("Hi"));
    EXPECT_EQ(macros.at(0).toObject().value("cycles").toInt(), 2);
    // QJsonArray equality compares element by element, so both the order and every field of each
    // action must match.
    EXPECT_EQ(macros.at(0).toObject().value("actions").toArray(),
              (QJsonArray{QJsonObject{{"key", "H"}, {"code", 0x23}, {"event", "down"}, {"delay_ms", 10}},
                          QJsonObject{{"key", "H"}, {"code", 0x23}, {"event", "up"}, {"delay_ms", 0}}}));

    const CtlRun text = RunCtl({"show", file});
    ASSERT_EQ(text.exitCode, 0);
    EXPECT_TRUE(text.out.contains(QStringLiteral("plays macro 1 \"Hi\""))) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral("H down, then 10 ms"))) << text.out.toStdString();
}

TEST_F(CtlTransfer, ValidateNamesTheCheckThatFailed)
{
    const QString good = WriteSample("good.tsp");
    const QByteArray bytes = ReadAll(good);
    QByteArray badCheck = bytes;
    // Byte 20 changes but the check byte at 31 does not, so only the header check fails.
    badCheck[20] = 1;  // a reserved byte, its check byte left as it was
    QByteArray tooMany = bytes;
    // 101 macros whose lengths add up, check byte fixed: the count alone is wrong.
    const uint32_t total = 32832 + 101 * 16512 + static_cast<uint8_t>(bytes[16]);
    // The new total is written to bytes 8–11, least significant byte first.
    for (int i = 0; i < 4; ++i)
        tooMany[8 + i] = static_cast<char>(total >> (8 * i));
    tooMany[14] = 101;
    unsigned sum = 0;
    for (int i = 0; i < 31; ++i)
        sum += static_cast<uint8_t>(tooMany[i]);
    // The char cast keeps the low 8 bits of the sum of bytes 0–30, so the check byte matches and
    // the count of 101 at byte 14 is the only fault.
    tooMany[31] = static_cast<char>(sum);
    for (const auto& [name, content] : {std::pair{"check.tsp", badCheck}, std::pair{"many.tsp", tooMany},
                                        std::pair{"short.tsp", bytes.left(bytes.size() - 2)}}) {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    }

    const struct {
        const char* what;
        QStringList arguments;
        int exitCode;
        const char* said;  // in stdout for 0, in stderr otherwise
    } cases[] = {
        {"a valid file", {"validate", good}, 0, "valid, 1 macros, 2 texts"},
        {"a header byte changed", {"validate", Path("check.tsp")}, 1, "the header check byte does not match"},
        {"101 macros", {"validate", Path("many.tsp")}, 1, "the macro count is above 100"},
        {"content short of the header", {"validate", Path("short.tsp")}, 1, "shorter than the total length"},
        {"no such file", {"validate", Path("none.tsp")}, 1, "no such file"},
        {"no file", {"validate"}, 2, "no file given"},
        {"two files", {"validate", good, good}, 2, "more than one file"},
        {"an unknown option", {"show", good, "--xml"}, 2, "unknown option '--xml'"},
        {"help", {"validate", "--help"}, 0, "usage: tesselctl validate FILE"},
        {"show of a bad file", {"show", Path("check.tsp")}, 1, "check byte"},
    };
    for (const auto& c : cases) {
        const CtlRun run = RunCtl(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
        const QString& said = c.exitCode == 0 ? run.out : run.err;
        EXPECT_TRUE(said.contains(QString::fromLatin1(c.said))) << c.what << ": " << said.toStdString();
        // Every failure must be a single line on stderr that starts with the program's name.
        if (c.exitCode != 0) {
            EXPECT_TRUE(run.err.startsWith(QStringLiteral("tesselctl: "))) << c.what;
            EXPECT_EQ(run.err.count(u'\n'), 1) << c.what;
        }
    }
}

TEST_F(CtlTransfer, ImportPutsTheFilesTablesAndMacrosIntoTheKeyboard)
{
    EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Start());
    const QString file = WriteSample("sample.tsp");
    const CtlRun run = RunCtl({"import", file});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    const QJsonObject dump = emulator.Dump();
    const QByteArray defaults = DumpHex(dump, "default_key_table");
    KeyTable defaultTable{};
    // The emulator's default table must be 512 bytes before it is copied into defaultTable.
    ASSERT_EQ(defaults.size(), 512);
    std::copy(defaults.begin(), defaults.end(), defaultTable.begin());
    const std::unique_ptr<ProfileImage> image = SampleImage();
    for (int profile = 0; profile < 3; ++profile) {
        const KeyTable expected = BuildKeyTable(image->keyImage.Bank(profile), image->macros, defaultTable);
        EXPECT_EQ(DumpHex(dump, "key_tables", profile).toHex().toStdString(), ToHex(expected)) << "profile " << profile;
    }
    std::vector<uint8_t> buffer(MacroBufferSize(image->macros).withNames);
    ASSERT_TRUE(EncodeMacroBuffer(image->macros, buffer, true));
    EXPECT_EQ(DumpHex(dump, "macro_buffer").left(static_cast<qsizetype>(buffer.size())).toHex().toStdString(),
              ToHex(buffer));
}

TEST_F(CtlTransfer, ExportAfterImportGivesBackTheAssignmentsAndMacros)
{
    EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Start());
    ASSERT_EQ(RunCtl({"import", WriteSample("sample.tsp")}).exitCode, 0);
    const CtlRun run = RunCtl({"export", Path("exported.tsp")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    auto exported = std::make_unique<ProfileImage>();
    ASSERT_EQ(ReadProfileFile(Path("exported.tsp"), *exported), 1);
    const std::unique_ptr<ProfileImage> sample = SampleImage();
    for (int bank = 0; bank < 3; ++bank) {
        for (int slot = 0; slot < kBankSize; ++slot) {
            const KeyAction& sent = sample->keyImage.Bank(bank)[static_cast<std::size_t>(slot)];
            const KeyAction& back = exported->keyImage.Bank(bank)[static_cast<std::size_t>(slot)];
            // The keyboard has no texts: a program key keeps its default, a text block does nothing.
            uint16_t expectedType = sent.type;
            if (sent.type == kActionLaunch)
                expectedType = kActionDefault;
            else if (sent.type == kActionTextBlock)
                expectedType = kActionDisabled;
            ASSERT_EQ(back.type, expectedType) << "bank " << bank << " slot " << slot;
            // Values are compared only where the type survives and carries a value; default and
            // disabled slots have none to compare.
            if (expectedType == sent.type && sent.type != kActionDefault && sent.type != kActionDisabled) {
                EXPECT_EQ(back.value, sent.value) << "bank " << bank << " slot " << slot;
            }
        }
    }
    ASSERT_EQ(exported->macros.Count(), 1);
    const MacroRecord& macro = exported->macros.records[0];
    EXPECT_EQ(MacroName(macro), std::u16string_view(u"Hi"));
    EXPECT_EQ(macro.cycles, 2);
    ASSERT_EQ(macro.count, 2);
    EXPECT_EQ(macro.actions[0].key, 0x23);
    EXPECT_EQ(macro.actions[0].delay, 10u);
    EXPECT_EQ(macro.actions[1].release, 1);
    // The text pool is empty after the round trip, since the keyboard holds no texts.
    EXPECT_EQ(TextPoolBytes(exported->texts), 0u);
}

TEST_F(CtlTransfer, ExportOfAFactoryKeyboardHasNoMacros)
{
    EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Start());
    ASSERT_EQ(RunCtl({"export", Path("factory.tsp")}).exitCode, 0);
    // A file with no macros is 32832 bytes, the same base that the too-many-macros total in the
    // validate test starts from.
    EXPECT_EQ(ReadAll(Path("factory.tsp")).size(), 32832);
    const CtlRun shown = RunCtl({"validate", Path("factory.tsp")});
    EXPECT_TRUE(shown.out.contains(QStringLiteral("valid, 0 macros, 0 texts"))) << shown.out.toStdString();
}

TEST_F(CtlTransfer, ImportRewritesTheWorkingFileOnlyWhenThereIsOne)
{
    EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Start());
    const QString file = WriteSample("sample.tsp");
    // The working file is removed first, because import must not create it, only rewrite one that
    // already exists.
    QFile::remove(WorkingFile());
    ASSERT_EQ(RunCtl({"import", file}).exitCode, 0);
    EXPECT_FALSE(QFile::exists(WorkingFile()));

    ASSERT_EQ(NewProfileFile(WorkingFile()), 1);
    ASSERT_EQ(RunCtl({"import", file}).exitCode, 0);
    // The rewritten working file must be a byte-for-byte copy of the imported file.
    EXPECT_EQ(ReadAll(WorkingFile()), ReadAll(file));
    QFile::remove(WorkingFile());
}

TEST_F(CtlTransfer, AFaultPartWayThroughAnImportLeavesTheWorkingFileAsItWas)
{
    // A slow link and a full macro memory give the fault time to land in the middle of the series.
    EmulatorProcess emulator({"--latency-us", "2000", "--macro-units", "255"});
    ASSERT_TRUE(emulator.Start());
    ASSERT_EQ(WriteProfileFile(Path("big.tsp"), *BigMacroImage()), 1);
    ASSERT_EQ(NewProfileFile(WorkingFile()), 1);
    const QByteArray before = ReadAll(WorkingFile());
    const int reportsBefore = emulator.Dump().value("reports").toInt();

    QProcess import;
    import.start(Tesselctl(), {"import", Path("big.tsp")});
    ASSERT_TRUE(import.waitForStarted());
    // Waiting for forty reports makes the fault land inside the series rather than before it
    // starts.
    ASSERT_TRUE(ReportsPast(emulator, reportsBefore, 40)) << "the import never got going";
    // A count of 100000 keeps the keyboard refusing long past any retry, for the rest of the
    // import.
    ASSERT_EQ(emulator.Control({"fault", "refuse", "100000"}).exitCode, 0);
    const CtlRun run = Finish(import);

    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("did not take the whole profile"))) << run.err.toStdString();
    // The working file is left byte-for-byte as it was, because the import did not complete.
    EXPECT_EQ(ReadAll(WorkingFile()), before);
    QFile::remove(WorkingFile());
}

// A fault that outlasts the retries part-way through: the series stops at the report that was not taken
// and is closed with end, the import fails with one line, the working file stays, and importing the file
// again puts all of it into the keyboard.
TEST_F(CtlTransfer, AWriteNotTakenFailsTheImportAndImportingAgainRepairsIt)
{
    EmulatorProcess emulator({"--latency-us", "2000", "--macro-units", "255"});
    ASSERT_TRUE(emulator.Start());
    const std::unique_ptr<ProfileImage> image = BigMacroImage();
    ASSERT_EQ(WriteProfileFile(Path("big.tsp"), *image), 1);

    // A hidraw write cannot be refused once made; there a report left unanswered three times is the one
    // the keyboard never took.
    const bool hidraw = TestBackend() == KorvidBackend::Hidraw;
    const struct {
        const char* fault;
        const char* count;  // enough to outlast the retries of one report
    } cases[] = {{hidraw ? "drop" : "refuse", hidraw ? "3" : "1"}, {"status-ff", "3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // Each case starts from a reset keyboard and a fresh working file, so the first case's
        // partial write cannot affect the second.
        ASSERT_EQ(emulator.Control({"reset"}).exitCode, 0);
        ASSERT_EQ(NewProfileFile(WorkingFile()), 1);
        const QByteArray working = ReadAll(WorkingFile());
        // The trace is cleared so that only this import's reports are parsed below.
        emulator.ClearTrace();
        const int reportsBefore = emulator.Dump().value("reports").toInt();
        QProcess import;
        import.start(Tesselctl(), {"import", Path("big.tsp")});
        ASSERT_TRUE(import.waitForStarted());
        ASSERT_TRUE(ReportsPast(emulator, reportsBefore, 40)) << "the import never got going";
        ASSERT_EQ(emulator.Control({"fault", c.fault, c.count}).exitCode, 0);
        const CtlRun run = Finish(import);

        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("tesselctl: import: "))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("partial profile; importing the file again repairs that")))
            << run.err.toStdString();
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
        EXPECT_EQ(ReadAll(WorkingFile()), working);

        // Each report and what it got: its reply's status, or -1 for none (refused).
        std::vector<std::pair<QByteArray, int>> sent;
        // An out line opens a new entry with status -1, and an in line sets the last entry's
        // status from byte 7 of the reply. A reply that arrives before any report is ignored.
        for (const QJsonObject& line : emulator.Trace()) {
            const QByteArray bytes = QByteArray::fromHex(line.value("hex").toString().toLatin1());
            if (line.value("kind").toString() == u"out")
                sent.emplace_back(bytes, -1);
            else if (line.value("kind").toString() == u"in" && !sent.empty())
                sent.back().second = static_cast<uint8_t>(bytes.at(7));
        }
        // Finds the first report whose status is not 0, whether it was refused (-1) or answered
        // with an error status.
        const auto failed =
            std::find_if(sent.begin(), sent.end(), [](const auto& report) { return report.second != 0; });
        ASSERT_NE(failed, sent.end()) << "the fault never landed";
        // Byte 3 marks a report's place in the series: 2 is end, and 1 begins a series, as the
        // bracket test below reads it.
        ASSERT_NE(failed->first.at(3), 2) << "the fault landed on end";
        EXPECT_EQ(sent.back().first.at(3), 2) << "the series is closed";
        // Every report from the failed one up to the last must be a copy of it, so only retries
        // come before end and no later data follows.
        for (auto later = failed; later != sent.end() - 1; ++later)
            EXPECT_EQ(later->first, failed->first) << "nothing but the failed report's retries before end";

        // A second import with no fault must restore the keyboard fully; KeyboardHolds checks both
        // the tables and the macro memory.
        const CtlRun again = RunCtl({"import", Path("big.tsp")});
        EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
        EXPECT_TRUE(KeyboardHolds(emulator.Dump(), *image));
    }
    QFile::remove(WorkingFile());
}

// The keyboard answers each report to the process that sent it but knows nothing of series, so two
// imports at once must not interleave: the second waits for the first, and the keyboard ends up holding
// one file whole, tables and macros alike.
TEST_F(CtlTransfer, TwoImportsAtOnceDoNotMixTheirSeries)
{
    if (TestBackend() == KorvidBackend::Hidraw)
        GTEST_SKIP() << "the virtual hidraw device serves one program at a time";
    EmulatorProcess emulator({"--latency-us", "500"});
    ASSERT_TRUE(emulator.Start());
    std::array<std::unique_ptr<ProfileImage>, 2> images;
    const char* names[] = {"first.tsp", "second.tsp"};
    // The two files differ in every slot below 0x60 in all three banks and in the key pressed by
    // each of macros 2–8, so any mix of the two would fail KeyboardHolds.
    for (std::size_t n = 0; n < 2; ++n) {
        images[n] = SampleImage();
        const uint32_t key = n == 0 ? kSlotA : kSlotB;
        for (int bank = 0; bank < 3; ++bank) {
            for (int slot = 0; slot < 0x60; ++slot)
                images[n]->keyImage.Bank(bank)[static_cast<std::size_t>(slot)] = {kActionSingleKey, 0, key, 0, 0};
        }
        for (int id = 2; id <= 8; ++id)
            images[n]->macros.records.push_back(MakeMacro(id, u"", 1, {Down(static_cast<KeyCode>(key), 10 * id)}));
        ASSERT_EQ(WriteProfileFile(Path(names[n]), *images[n]), 1);
    }
    emulator.ClearTrace();

    QProcess first;
    QProcess second;
    // Both processes start before either is waited on, so they run at the same time.
    first.start(Tesselctl(), {"import", Path(names[0])});
    second.start(Tesselctl(), {"import", Path(names[1])});
    const CtlRun firstRun = Finish(first);
    const CtlRun secondRun = Finish(second);
    EXPECT_EQ(firstRun.exitCode, 0) << firstRun.err.toStdString();
    EXPECT_EQ(secondRun.exitCode, 0) << secondRun.err.toStdString();

    // Starts become '(' and ends ')'. "()()" means the second series began only after the first
    // had ended.
    QString brackets;
    for (const QJsonObject& line : emulator.Trace()) {
        const QByteArray report = QByteArray::fromHex(line.value("hex").toString().toLatin1());
        if (line.value("kind").toString() == u"out" && (report.at(3) == 1 || report.at(3) == 2))
            brackets += report.at(3) == 1 ? u'(' : u')';
    }
    EXPECT_EQ(brackets, QStringLiteral("()()"));

    const QJsonObject dump = emulator.Dump();
    // Which import finishes last is not fixed, so either file may be held, but it must be held
    // whole.
    EXPECT_TRUE(KeyboardHolds(dump, *images[0]) || KeyboardHolds(dump, *images[1]));
}

TEST_F(CtlTransfer, AnotherProgramsSeriesThatDoesNotEndIsNamedAndNothingIsSent)
{
    EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Start());
    const QString file = WriteSample("sample.tsp");
    emulator.ClearTrace();
    // This test is the other program: it holds the series for longer than tesselctl waits.
    const KeyboardSeriesLock other;
    ASSERT_TRUE(other.Held());

    const CtlRun run = RunCtl({"import", file});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "tesselctl: import: another program is using the keyboard (its transfer did not end within "
                       "20 s); nothing was sent\n");
    // No trace line may be of kind out, so no report from tesselctl reached the keyboard.
    for (const QJsonObject& line : emulator.Trace())
        EXPECT_NE(line.value("kind").toString(), u"out") << "no report reached the keyboard";
}

TEST_F(CtlTransfer, ExitCodesOfImportAndExport)
{
    const QString file = WriteSample("sample.tsp");
    QFile bad(Path("bad.tsp"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly) && bad.write("not a profile") > 0);
    bad.close();
    {
        // With the keyboard unplugged, import and export exit with 3. The scope stops this
        // emulator before the next one starts.
        EmulatorProcess unplugged({"--unplugged"});
        ASSERT_TRUE(unplugged.Start());
        EXPECT_EQ(RunCtl({"import", file}).exitCode, 3);
        EXPECT_EQ(RunCtl({"export", Path("out.tsp")}).exitCode, 3);
        EXPECT_EQ(RunCtl({"import", Path("bad.tsp")}).exitCode, 1) << "the file is looked at before the keyboard";
    }
    EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Start());
    // Errors about the file exit with 1, errors of usage exit with 2, and help exits with 0 and
    // prints its usage text on stdout.
    const struct {
        const char* what;
        QStringList arguments;
        int exitCode;
        const char* said;
    } cases[] = {
        {"import of a file that is no profile", {"import", Path("bad.tsp")}, 1, "shorter than a profile"},
        {"export into a missing folder", {"export", Path("none/out.tsp")}, 1, "its folder does not exist"},
        {"import without a file", {"import"}, 2, "no file given"},
        {"export of two files", {"export", Path("a.tsp"), Path("b.tsp")}, 2, "more than one file"},
        {"export help", {"export", "--help"}, 0, "usage: tesselctl export FILE"},
    };
    for (const auto& c : cases) {
        const CtlRun run = RunCtl(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
        const QString& said = c.exitCode == 0 ? run.out : run.err;
        EXPECT_TRUE(said.contains(QString::fromLatin1(c.said))) << c.what << ": " << said.toStdString();
    }
}

}  // namespace
