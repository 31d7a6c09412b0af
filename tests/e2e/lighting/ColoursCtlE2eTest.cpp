// tesselctl colours as a script would run it: the per-key colours the emulated keyboard ends up holding,
// the reports it was sent, and the user's preset files, which the window reads too.
#include "ChildProcess.h"
#include "EmulatorProcess.h"
#include "KorvidBackend.h"
#include "TraceRows.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace {

ProcessResult Tesselctl(const QStringList& arguments)
{
    return RunProcess(QStringLiteral(TESSEL_BIN_DIR "/tesselctl"), arguments);
}

QString UserFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Kelvane TX90 Keyboard");
}

QByteArray PresetFile(int profile)
{
    QFile file(UserFolder() + QStringLiteral("/UserDengColor_%1.userd").arg(profile));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One line of a preset file, as "key=value", or empty when the file has no such line.
QString FileLine(int profile, const QString& line)
{
    const QStringList lines = QString::fromUtf8(PresetFile(profile)).split(u'\n');
    return lines.contains(line) ? line : QString();
}

// Profile p's colour of a key as the keyboard holds it, "rrggbb".
QString KeyboardColour(const EmulatorProcess& emulator, int profile, int key)
{
    return emulator.Dump().value("key_colours").toArray().at(profile).toString().mid(key * 6, 6);
}

// Each bracket command, lighting write and per-key colour write sent, with the data of the lighting writes
// and of the colour writes of one key.
QStringList ColourRows(const EmulatorProcess& emulator)
{
    return TraceRows(
        emulator, [](int command) { return command == 1 || command == 2 || command == 6 || command == 17; },
        [](int command, int length) { return command == 6 || (command == 17 && length == 3); });
}

QStringList SendAllRows(int profile)
{
    QStringList rows{"01 00 0000"};
    for (int i = 0; i < 8; ++i)
        rows << QStringLiteral("11 36 %1").arg(profile * 512 + 54 * i, 4, 16, QChar(u'0'));
    return rows << "02 00 0000";
}

QJsonObject ShownJson()
{
    const ProcessResult run = Tesselctl({"colours", "--json"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return QJsonDocument::fromJson(run.out.toUtf8()).object();
}

TEST(ColoursCtlE2eTest, ShowsTheActiveProfilesPresetFromTheSeededFile)
{
    EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Start());
    const QJsonObject shown = ShownJson();
    EXPECT_EQ(shown.value("profile").toInt(), 0);
    EXPECT_EQ(shown.value("preset").toInt(), 0);
    EXPECT_EQ(shown.value("name").toString(), QStringLiteral("Arctic Blue"));
    EXPECT_EQ(shown.value("tool").toInt(), 0);
    EXPECT_EQ(shown.value("paint_colour").toString(), QStringLiteral("ffffff"));
    EXPECT_EQ(shown.value("base_colour").toString(), QStringLiteral("0096ff"));
    const QJsonArray keys = shown.value("keys").toArray();
    ASSERT_FALSE(keys.isEmpty());
    int previous = -1;
    for (const QJsonValue& key : keys) {
        const int index = key.toObject().value("index").toInt();
        EXPECT_GT(index, previous);
        previous = index;
        EXPECT_EQ(key.toObject().value("colour").toString(), QStringLiteral("0096ff")) << index;
        EXPECT_TRUE(key.toObject().value("base").toBool()) << index;
    }
    EXPECT_LE(previous, 125);

    const ProcessResult text = Tesselctl({"colours"});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_TRUE(text.out.contains(QStringLiteral("0 (Arctic Blue)"))) << text.out.toStdString();
    // Showing sends no colours.
    EXPECT_TRUE(ColourRows(emulator).filter(QStringLiteral("11 ")).isEmpty());
}

TEST(ColoursCtlE2eTest, PresetMakesItCurrentAndSendsItsColours)
{
    EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Start());
    ASSERT_EQ(Tesselctl({"profile", "2"}).exitCode, 0);
    emulator.ClearTrace();
    const ProcessResult run = Tesselctl({"colours", "preset", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(ColourRows(emulator), SendAllRows(2));
    // "WASD Focus": W in 255,30,30 on a base of 20,40,110.
    EXPECT_EQ(KeyboardColour(emulator, 2, 44), QStringLiteral("ff1e1e"));
    EXPECT_EQ(KeyboardColour(emulator, 2, 0), QStringLiteral("14286e"));
    EXPECT_EQ(FileLine(2, "mode=2"), QStringLiteral("mode=2"));
    EXPECT_EQ(ShownJson().value("name").toString(), QStringLiteral("WASD Focus"));
    EXPECT_EQ(PresetFile(0), PresetFile(1));  // the other profiles' files are untouched copies
}

TEST(ColoursCtlE2eTest, PaintSendsEachKeyThenBaseRepaintsTheKeysThatFollowIt)
{
    EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Start());
    ASSERT_EQ(Tesselctl({"profile", "1"}).exitCode, 0);
    emulator.ClearTrace();

    const ProcessResult painted = Tesselctl({"colours", "paint", "44", "esc", "G1", "A0b0C0"});
    ASSERT_EQ(painted.exitCode, 0) << painted.err.toStdString();
    EXPECT_EQ(ColourRows(emulator), (QStringList{"01 00 0000", "11 03 0284 a0b0c0", "02 00 0000",     // W, 44
                                                 "01 00 0000", "11 03 0200 a0b0c0", "02 00 0000",     // Esc, 0
                                                 "01 00 0000", "11 03 0278 a0b0c0", "02 00 0000"}));  // G1, 40
    EXPECT_EQ(KeyboardColour(emulator, 1, 40), QStringLiteral("a0b0c0"));
    EXPECT_EQ(FileLine(1, "44=160,176,192,0"), QStringLiteral("44=160,176,192,0"));
    EXPECT_EQ(FileLine(1, "0=160,176,192,0"), QStringLiteral("0=160,176,192,0"));

    emulator.ClearTrace();
    const ProcessResult based = Tesselctl({"colours", "base", "102030"});
    ASSERT_EQ(based.exitCode, 0) << based.err.toStdString();
    EXPECT_EQ(ColourRows(emulator), (SendAllRows(1) + QStringList{"01 00 0000", "06 03 0033 102030", "02 00 0000"}));
    EXPECT_EQ(KeyboardColour(emulator, 1, 44), QStringLiteral("a0b0c0"));
    EXPECT_EQ(KeyboardColour(emulator, 1, 2), QStringLiteral("102030"));  // F1 follows the base colour
    EXPECT_EQ(emulator.Dump().value("lighting").toArray().at(1).toString().mid(18, 6), QStringLiteral("102030"));
    const QJsonObject shown = ShownJson();
    EXPECT_EQ(shown.value("base_colour").toString(), QStringLiteral("102030"));
    EXPECT_EQ(FileLine(1, "jcolor=16,32,48"), QStringLiteral("jcolor=16,32,48"));
}

TEST(ColoursCtlE2eTest, LightingBaseIsTheBaseColourButtonAndLightingDefaultsResetThePresetFile)
{
    EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Start());
    ASSERT_EQ(Tesselctl({"colours", "paint", "44", "a0b0c0"}).exitCode, 0);
    emulator.ClearTrace();

    const ProcessResult based = Tesselctl({"lighting", "set", "base=102030"});
    ASSERT_EQ(based.exitCode, 0) << based.err.toStdString();
    // The lighting read's bracket, the colours, then the record's base colour.
    const QStringList read{"01 00 0000", "02 00 0000"};
    EXPECT_EQ(ColourRows(emulator),
              (read + SendAllRows(0) + QStringList{"01 00 0000", "06 03 0009 102030", "02 00 0000"}));
    EXPECT_EQ(KeyboardColour(emulator, 0, 44), QStringLiteral("a0b0c0"));
    EXPECT_EQ(KeyboardColour(emulator, 0, 2), QStringLiteral("102030"));  // F1 follows the base colour
    EXPECT_EQ(FileLine(0, "jcolor=16,32,48"), QStringLiteral("jcolor=16,32,48"));
    EXPECT_EQ(ShownJson().value("base_colour").toString(), QStringLiteral("102030")) << "colours says the same";

    emulator.ClearTrace();
    const ProcessResult restored = Tesselctl({"lighting", "defaults"});
    ASSERT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    EXPECT_TRUE(ColourRows(emulator).join(u'|').endsWith(SendAllRows(0).join(u'|')));
    EXPECT_EQ(FileLine(0, "44=0,150,255,1"), QStringLiteral("44=0,150,255,1"));
    EXPECT_EQ(FileLine(0, "jcolor=0,150,255"), QStringLiteral("jcolor=0,150,255"));
    EXPECT_EQ(KeyboardColour(emulator, 0, 44), QStringLiteral("0096ff"));
    EXPECT_EQ(KeyboardColour(emulator, 0, 2), QStringLiteral("0096ff"));
}

TEST(ColoursCtlE2eTest, BadArgumentsSendAndWriteNothing)
{
    EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Start());
    ASSERT_EQ(Tesselctl({"colours"}).exitCode, 0);  // the user's folder now exists
    const QJsonObject before = emulator.Dump();
    std::map<int, QByteArray> files;
    for (int profile = 0; profile < 3; ++profile)
        files[profile] = PresetFile(profile);
    const QStringList cases[] = {
        {"preset", "10"},
        {"preset", "-1"},
        {"preset", "x"},
        {"preset"},
        {"preset", "1", "2"},
        {"paint", "44"},
        {"paint", "ff0000"},
        {"paint", "126", "ff0000"},
        {"paint", "1", "ff0000"},  // a KeyIndex without a key
        {"paint", "44", "nokey", "ff0000"},
        {"paint", "44", "ff00"},
        {"paint", "44", "#ff0000"},
        {"base", "gg0000"},
        {"base"},
        {"base", "102030", "405060"},
        {"--bogus"},
        // Digits of other scripts are digits to Qt, but no numbers here.
        {"paint", "\u0666\u0664", "112233"},
        {"paint", "\uFF14\uFF14", "112233"},
        {"paint", "44", "\uFF11\uFF12\uFF13\uFF14\uFF15\uFF16"},
        {"base", "\u0661\u0662\u0663\u0664\u0665\u0666"},
        {"preset", "\u0663"},
        {"paint", "-1", "112233"},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        emulator.ClearTrace();
        const ProcessResult run = Tesselctl(QStringList{"colours"} + arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("tesselctl: colours"))) << run.err.toStdString();
        EXPECT_EQ(run.err.count(u'\n'), 1);
        EXPECT_TRUE(emulator.Trace().empty());
    }
    QJsonObject after = emulator.Dump();
    EXPECT_EQ(after.value("key_colours"), before.value("key_colours"));
    EXPECT_EQ(after.value("lighting"), before.value("lighting"));
    for (int profile = 0; profile < 3; ++profile)
        EXPECT_EQ(PresetFile(profile), files[profile]) << profile;
    EXPECT_EQ(Tesselctl({"colours", "--help"}).exitCode, 0);
    // A refused command leaves no settings behind either, not even the language it looked key names up in.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    EXPECT_FALSE(QFile::exists(config + QStringLiteral("/Kelvane TX90 Keyboard.ini")));
}

TEST(ColoursCtlE2eTest, RefusedArgumentsAreEchoedOnOneLineWithControlCharactersEscaped)
{
    EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Start());
    const ProcessResult run = Tesselctl({"colours", "paint", "a\nb\x1b[2J\u202e", "112233"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("'a\\x0ab\\x1b[2J\\u202e'"))) << run.err.toStdString();
}

TEST(ColoursCtlE2eTest, AKeyNamedManyTimesIsSentOnce)
{
    EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Start());
    QStringList arguments{"colours", "paint"};
    for (int i = 0; i < 10000; ++i)
        arguments << (i % 2 == 0 ? QStringLiteral("44") : QStringLiteral("w"));
    arguments << QStringLiteral("112233");
    emulator.ClearTrace();
    const ProcessResult run = Tesselctl(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(ColourRows(emulator), (QStringList{"01 00 0000", "11 03 0084 112233", "02 00 0000"}));
}

// Each run reads the preset file, changes it and writes it back; ten at once must not write back each
// other's old copies.
TEST(ColoursCtlE2eTest, PaintsRunAtOnceAllKeepTheirKeysInTheFileAndOnTheKeyboard)
{
    if (TestBackend() == KorvidBackend::Hidraw)
        GTEST_SKIP() << "the virtual hidraw device serves one program at a time";
    EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Start());
    const QJsonArray keys = ShownJson().value("keys").toArray();
    ASSERT_GE(keys.size(), 10);
    std::vector<ProcessResult> runs(10);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const QString key = QString::number(keys.at(qsizetype(i)).toObject().value("index").toInt());
        const QString colour = QStringLiteral("%1%1%1").arg(i + 1, 2, 16, QChar(u'0'));
        threads.emplace_back([&runs, i, key, colour] { runs[i] = Tesselctl({"colours", "paint", key, colour}); });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(runs[i].exitCode, 0) << runs[i].err.toStdString();
        const int key = keys.at(qsizetype(i)).toObject().value("index").toInt();
        const int part = int(i) + 1;
        const QString colour = QStringLiteral("%1%1%1").arg(part, 2, 16, QChar(u'0'));
        EXPECT_EQ(FileLine(0, QStringLiteral("%1=%2,%2,%2,0").arg(key).arg(part)),
                  QStringLiteral("%1=%2,%2,%2,0").arg(key).arg(part));
        EXPECT_EQ(KeyboardColour(emulator, 0, key), colour);
    }
}

// A FIFO in place of a file the command reads would hold its open() for ever: it is refused in one line,
// the defaults are used, and it is left where it is.
TEST(ColoursCtlE2eTest, AFifoInPlaceOfAFileReadIsRefusedAndLeftAlone)
{
    EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Start());
    ASSERT_EQ(Tesselctl({"colours"}).exitCode, 0);  // the user's folder now exists
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const struct {
        QString file;
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {UserFolder() + QStringLiteral("/UserDengColor_0.userd"), {"colours", "--json"}, 0},
        // Nothing can be kept in it: the keyboard took the key, the command says the file was not written.
        {UserFolder() + QStringLiteral("/UserDengColor_0.userd"), {"colours", "paint", "44", "112233"}, 1},
        // Key names are looked up in the language the user chose, which is kept in this file.
        {config + QStringLiteral("/Kelvane TX90 Keyboard.ini"), {"colours", "paint", "esc", "112233"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QFile::remove(c.file);
        ASSERT_EQ(::mkfifo(QFile::encodeName(c.file).constData(), 0600), 0);
        const ProcessResult run = RunProcess(QStringLiteral(TESSEL_BIN_DIR "/tesselctl"), c.arguments, 15000);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.file + QStringLiteral("' is not a regular file"))) << run.err.toStdString();
        EXPECT_EQ(run.err.count(QStringLiteral("is not a regular file")), 1) << run.err.toStdString();
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(c.file).constData(), &status), 0);
        EXPECT_TRUE(S_ISFIFO(status.st_mode));
        QFile::remove(c.file);
    }
}

}  // namespace
