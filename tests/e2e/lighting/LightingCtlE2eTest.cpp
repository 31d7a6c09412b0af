// tesselctl lighting as a script would run it: the records the emulated keyboard ends up holding, and the
// reports it was sent, read from its dump and trace.
#include "ChildProcess.h"
#include "EmulatorProcess.h"
#include "TraceRows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

ProcessResult Tesselctl(const QStringList& arguments)
{
    return RunProcess(QStringLiteral(TESSEL_BIN_DIR "/tesselctl"), arguments);
}

QString Record(const EmulatorProcess& emulator, int profile)
{
    return emulator.Dump().value("lighting").toArray().at(profile).toString();
}

// Each lighting read and bracket command sent, with the data of each lighting write.
QStringList LightingRows(const EmulatorProcess& emulator)
{
    return TraceRows(
        emulator, [](int command) { return command == 1 || command == 2 || command == 5 || command == 6; },
        [](int command, int) { return command == 6; });
}

const QStringList kReadRows = {"01 00 0000", "05 38 0000", "05 38 002a", "05 38 0054", "02 00 0000"};

TEST(LightingCtlE2eTest, ShowsTheActiveProfilesRecord)
{
    EmulatorProcess emulator({"--modes", "3,1,20,19,12"});
    ASSERT_TRUE(emulator.Start());
    ASSERT_EQ(Tesselctl({"profile", "2"}).exitCode, 0);
    // Mode 12, brightness 3, speed 1, first direction, multicolour, a0b0c0, base d1e2f3, report rate 7 and
    // mode-17 colour 9 (both past their buttons), its last byte.
    ASSERT_EQ(emulator.Control({"poke", "lighting", "2", "0", "0c0301ff01a0b0c000d1e2f3000000070009"}).exitCode, 0);

    const ProcessResult run = Tesselctl({"lighting", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject shown = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(shown.value("profile").toInt(), 2);
    EXPECT_EQ(shown.value("mode").toInt(), 12);
    EXPECT_EQ(shown.value("mode_name").toString(), QStringLiteral("Rolling Bands"));
    EXPECT_EQ(shown.value("brightness").toInt(), 3);
    EXPECT_EQ(shown.value("speed").toInt(), 4) << "the keyboard's 1 is the slider's 4, one step from the fastest";
    EXPECT_EQ(shown.value("direction").toInt(), 255);
    EXPECT_EQ(shown.value("multicolour").toBool(false), true);
    EXPECT_EQ(shown.value("colour").toString(), QStringLiteral("a0b0c0"));
    EXPECT_EQ(shown.value("base_colour").toString(), QStringLiteral("d1e2f3"));
    EXPECT_EQ(shown.value("report_rate").toInt(), 3);
    EXPECT_EQ(shown.value("mode17_colour").toInt(), 0);
    EXPECT_EQ(shown.value("modes").toArray(), (QJsonArray{3, 1, 20, 19, 12}));

    const ProcessResult text = Tesselctl({"lighting"});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_TRUE(text.out.contains(QStringLiteral("12 (Rolling Bands)"))) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral("Speed:           4 (0 slowest, 5 fastest)")))
        << text.out.toStdString();
}

TEST(LightingCtlE2eTest, SetWritesEachPairInABracketOfItsOwnAsThePanelDoes)
{
    EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Start());
    ASSERT_EQ(Tesselctl({"profile", "1"}).exitCode, 0);
    const QString untouched0 = Record(emulator, 0);
    const QString untouched2 = Record(emulator, 2);
    emulator.ClearTrace();

    // The factory record: mode 1, brightness 4, speed 2 (the slider's 3), second direction, multicolour off,
    // white. Speeds count as the slider does: 5 is the fastest, the keyboard's 0.
    const ProcessResult run =
        Tesselctl({"lighting", "set", "mode=3", "brightness=4", "brightness=2", "speed=3", "speed=5", "direction=first",
                   "colour=12A4eF", "multicolour=on", "multicolour=on", "rate=2", "mode17=blue"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList expected =
        kReadRows + QStringList{
                        "01 00 0000", "06 01 002a 03", "06 01 002e 00",     "02 00 0000",  // mode 3 and the flag held
                        "01 00 0000", "06 01 002b 02", "02 00 0000",                       // brightness 2; 4 was held
                        "01 00 0000", "06 01 002c 00", "02 00 0000",                       // speed 5; 3 was held
                        "01 00 0000", "06 01 002d ff", "02 00 0000",                       // first direction
                        "01 00 0000", "06 01 002e 00", "06 03 002f 12a4ef", "02 00 0000",  // colour
                        "01 00 0000", "06 01 002e 01", "02 00 0000",                       // multicolour on, once
                        "01 00 0000", "06 01 0039 02", "02 00 0000",                       // report rate
                        "01 00 0000", "06 01 003b 03", "02 00 0000",                       // mode-17 colour
                    };
    EXPECT_EQ(LightingRows(emulator), expected);
    EXPECT_TRUE(Record(emulator, 1).startsWith(QStringLiteral("030200ff0112a4ef00000000000000020003")))
        << Record(emulator, 1).toStdString();
    EXPECT_EQ(Record(emulator, 0), untouched0);
    EXPECT_EQ(Record(emulator, 2), untouched2);
}

TEST(LightingCtlE2eTest, DefaultsSelectModeOneAndWriteTheDefaultRecord)
{
    EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Start());
    ASSERT_EQ(emulator.Control({"poke", "lighting", "0", "0", "0501000001102030007f7f7f000000020002"}).exitCode, 0);
    ASSERT_EQ(emulator.Control({"poke", "lighting", "0", "40", "7777"}).exitCode, 0);
    emulator.ClearTrace();

    const ProcessResult run = Tesselctl({"lighting", "defaults"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString record = "01040200ffffffff" + QString(27 * 2, u'0');
    // Then the preset file from the template, whose colours go to the keyboard in a series of their own.
    const QStringList expected =
        kReadRows + QStringList{"01 00 0000",           "06 01 0000 01", "06 01 0004 01", "02 00 0000", "01 00 0000",
                                "06 23 0000 " + record, "02 00 0000",    "01 00 0000",    "02 00 0000"};
    EXPECT_EQ(LightingRows(emulator), expected);
    // Bytes 35 to 41 are not the program's.
    EXPECT_EQ(Record(emulator, 0), record + "00000000007777");

    const QJsonObject shown = QJsonDocument::fromJson(Tesselctl({"lighting", "--json"}).out.toUtf8()).object();
    EXPECT_EQ(shown.value("speed").toInt(), 3) << "the keyboard's default 2, on the slider's scale";
    EXPECT_EQ(shown.value("multicolour").toBool(false), true);
    EXPECT_EQ(shown.value("colour").toString(), QStringLiteral("ffffff"));
}

TEST(LightingCtlE2eTest, BadArgumentsAreRefusedBeforeAnythingIsWritten)
{
    EmulatorProcess emulator({"--modes", "1,2,3"});
    ASSERT_TRUE(emulator.Start());
    const QString before = Record(emulator, 0);
    const QStringList cases[] = {
        {"set", "brightness=6"},
        {"set", "speed=-1"},
        {"set", "speed= 1"},
        {"set", "rate=4"},
        {"set", "colour=12345"},
        {"set", "colour=12345g"},
        {"set", "base=#123456"},
        {"set", "direction=left"},
        {"set", "multicolour=yes"},
        {"set", "mode17=purple"},
        {"set", "glow=1"},
        {"set", "brightness"},
        {"set"},
        {"set", "brightness=1", "mode=4"},  // a mode this keyboard does not offer, after a good pair
        {"set", "brightness=1", "rate=9"},
        // Digits of other scripts are digits to Qt, but no numbers here.
        {"set", "brightness=\u0663"},
        {"set", "rate=\uFF11"},
        {"set", "colour=\u0661\u0662\u0663\u0664\u0665\u0666"},
        {"defaults", "now"},
        {"--bogus"},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        emulator.ClearTrace();
        const ProcessResult run = Tesselctl(QStringList{"lighting"} + arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("tesselctl: lighting"))) << run.err.toStdString();
        EXPECT_EQ(run.err.count(u'\n'), 1);
        const QStringList rows = LightingRows(emulator);
        EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const QString& row) { return row.startsWith(u"06"); }))
            << rows.join(u'|').toStdString();
    }
    EXPECT_EQ(Record(emulator, 0), before);
    EXPECT_EQ(Tesselctl({"lighting", "--help"}).exitCode, 0);
}

TEST(LightingCtlE2eTest, ExitCodesForAMissingOrUnansweringKeyboard)
{
    {
        EmulatorProcess emulator({"--unplugged"});
        ASSERT_TRUE(emulator.Start());
        EXPECT_EQ(Tesselctl({"lighting"}).exitCode, 3);
        EXPECT_EQ(Tesselctl({"lighting", "set", "brightness=1"}).exitCode, 3);
    }
    EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Start());
    // The configuration read that names the active profile fails all three attempts.
    ASSERT_EQ(emulator.Control({"fault", "status-ff", "3"}).exitCode, 0);
    const ProcessResult unknownProfile = Tesselctl({"lighting", "set", "brightness=1"});
    EXPECT_EQ(unknownProfile.exitCode, 1);
    EXPECT_TRUE(unknownProfile.err.contains(QStringLiteral("active profile"))) << unknownProfile.err.toStdString();
}

}  // namespace
