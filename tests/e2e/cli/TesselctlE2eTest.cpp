// tesselctl as a script would run it, against an emulated keyboard of the test's own.
#include "ChildProcess.h"
#include "EmulatorProcess.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The arguments go to the binary as given, with no subcommand put before them.
ProcessResult Tesselctl(const QStringList& arguments)
{
    return RunProcess(QStringLiteral(TESSEL_BIN_DIR "/tesselctl"), arguments);
}

}  // namespace

TEST(TesselctlE2eTest, StatusJsonDescribesTheKeyboard)
{
    // The emulator is set to firmware 0x0107, 64 macro units and modes 3,1,20. Status must echo
    // these, and the macro capacity works out to 64 * 128 = 8192.
    EmulatorProcess emulator({"--firmware", "0x0107", "--macro-units", "64", "--modes", "3,1,20"});
    ASSERT_TRUE(emulator.Start());
    const ProcessResult run = Tesselctl({"status", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject status = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(status.value("present").toBool(), true);
    EXPECT_EQ(status.value("firmware").toInt(), 0x0107);
    // A freshly started emulator has profile 0 active.
    EXPECT_EQ(status.value("active_profile").toInt(), 0);
    EXPECT_EQ(status.value("macro_capacity").toInt(), 64 * 128);
    EXPECT_EQ(status.value("modes").toArray(), (QJsonArray{3, 1, 20}));

    const ProcessResult text = Tesselctl({"status"});
    EXPECT_EQ(text.exitCode, 0);
    // The text form shows the firmware as the hex text "0x0107".
    EXPECT_TRUE(text.out.contains(QStringLiteral("0x0107"))) << text.out.toStdString();
}

TEST(TesselctlE2eTest, ExitCodesTellTheCasesApart)
{
    {
        // The emulator lives only inside this block, so the table cases below run with no emulator
        // at all.
        EmulatorProcess emulator({"--unplugged"});
        ASSERT_TRUE(emulator.Start());
        const ProcessResult unplugged = Tesselctl({"status", "--json"});
        // Exit 3 means no keyboard. The JSON is still printed, with "present" false; the default
        // of true makes a missing key fail.
        EXPECT_EQ(unplugged.exitCode, 3);
        EXPECT_EQ(QJsonDocument::fromJson(unplugged.out.toUtf8()).object().value("present").toBool(true), false);
        EXPECT_EQ(Tesselctl({"profile"}).exitCode, 3);
    }
    // These cases run without an emulator. Usage errors still give 2 rather than 3, so arguments
    // are checked before any keyboard is looked for. Profile "3" is refused, as are a non-ASCII
    // digit and a leading "+"; neither is read as 1.
    const struct {
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {{"status"}, 3},  // no emulator at all
        {{"status", "--bogus"}, 2},
        {{"profile", "3"}, 2},
        {{"profile", "one"}, 2},
        {{"profile", "1", "2"}, 2},
        {{"profile", "\u0661"}, 2},
        {{"profile", "+1"}, 2},
        {{"frobnicate"}, 2},
        {{}, 2},
        {{"status", "--help"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ProcessResult run = Tesselctl(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        // Only usage errors are checked for the "tesselctl: " prefix.
        if (c.exitCode == 2) {
            EXPECT_TRUE(run.err.startsWith(QStringLiteral("tesselctl: "))) << run.err.toStdString();
        }
    }
}

TEST(TesselctlE2eTest, ALibraryThatRefusesTheStandingReadsEndsTheCommandLikeAMissingOne)
{
    // A copy of tesselctl beside a library that starts but refuses every request.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The test relies on the copy loading the library beside it: a link named libKorvid.so that
    // points at the refusing library.
    const QString copy = dir.filePath("tesselctl");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TESSEL_BIN_DIR "/tesselctl"), copy));
    ASSERT_TRUE(QFile::link(QStringLiteral(TESSEL_REFUSING_LIBRARY), dir.filePath("libKorvid.so")));
    for (const QStringList& arguments : {QStringList{"status"}, QStringList{"profile"}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const ProcessResult run = RunProcess(copy, arguments);
        // The exact single-line message is required for both commands.
        EXPECT_EQ(run.exitCode, 1) << "as for a missing export, not 3 for an absent keyboard";
        EXPECT_EQ(run.err.toStdString(), "tesselctl: HID service library refused the standing read of keyboard "
                                         "events (CONS)\n");
    }
}

TEST(TesselctlE2eTest, ProfileSwitchWritesBackTheRestOfTheBlockAsRead)
{
    EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Start());
    // "before" is the config block the emulator holds, decoded from its hex dump.
    const QByteArray before = QByteArray::fromHex(emulator.Dump().value("config_block").toString().toLatin1());

    // Clearing the trace leaves only this command's reports to scan.
    emulator.ClearTrace();
    ASSERT_EQ(Tesselctl({"profile", "2"}).exitCode, 0);
    EXPECT_EQ(emulator.Dump().value("active_profile").toInt(), 2);

    QByteArray written;
    // Among the outgoing 64-byte reports with byte 3 equal to 4, the last one's bytes 8 to 51 (44
    // bytes) are taken as the block that was written.
    for (const QJsonObject& line : emulator.Trace()) {
        const QByteArray report = QByteArray::fromHex(line.value("hex").toString().toLatin1());
        if (line.value("kind").toString() == u"out" && report.size() == 64 && report[3] == 4)
            written = report.mid(8, 44);
    }
    // Only byte 10 may change, to the new profile 2; every other byte must go back exactly as it
    // was read.
    QByteArray expected = before;
    expected[10] = 2;
    EXPECT_EQ(written.toHex(), expected.toHex());

    const ProcessResult shown = Tesselctl({"profile"});
    EXPECT_EQ(shown.exitCode, 0);
    // Profile numbers start at 0 but default names start at 1, so profile 2 shows as "Profile 3".
    EXPECT_EQ(shown.out.trimmed(), QStringLiteral("2 (Profile 3)")) << "the number first, then the name";
}

TEST(TesselctlE2eTest, ProfilesAreNamedAndTheNamesShown)
{
    EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Start());
    EXPECT_EQ(Tesselctl({"profile"}).out, QStringLiteral("0 (Profile 1)\n"));

    // The leading and trailing spaces are dropped. The markup and the "&" are kept as they are, in
    // text and in JSON alike.
    const ProcessResult named = Tesselctl({"profile", "name", "1", "  Racing & <b>chat</b> "});
    ASSERT_EQ(named.exitCode, 0) << named.err.toStdString();
    ASSERT_EQ(Tesselctl({"profile", "1"}).exitCode, 0);
    EXPECT_EQ(Tesselctl({"profile"}).out, QStringLiteral("1 (Racing & <b>chat</b>)\n"));

    const ProcessResult json = Tesselctl({"status", "--json"});
    ASSERT_EQ(json.exitCode, 0);
    const QJsonObject status = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(status.value("active_profile_name").toString(), QStringLiteral("Racing & <b>chat</b>"));
    // Profiles that have not been named are listed with their default names.
    EXPECT_EQ(
        status.value("profile_names").toArray(),
        (QJsonArray{QStringLiteral("Profile 1"), QStringLiteral("Racing & <b>chat</b>"), QStringLiteral("Profile 3")}));
    const ProcessResult text = Tesselctl({"status"});
    EXPECT_TRUE(text.out.contains(QStringLiteral("Active profile:  1 (Racing & <b>chat</b>)\n")))
        << text.out.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral("Profile 2 name:  Profile 3\n"))) << text.out.toStdString();

    // Each case exits 2. A line break or an escape byte is refused, 33 characters is too long,
    // profile 3 does not exist, and the name text must be given exactly once.
    const struct {
        const char* name;
        QStringList arguments;
        int exitCode;
    } refused[] = {
        {"a line break", {"profile", "name", "1", "two\nlines"}, 2},
        {"an escape sequence", {"profile", "name", "1", "\x1b[2J"}, 2},
        {"33 characters", {"profile", "name", "1", QString(33, u'x')}, 2},
        {"no such profile", {"profile", "name", "3", "x"}, 2},
        {"no text", {"profile", "name", "1"}, 2},
        {"two texts", {"profile", "name", "1", "a", "b"}, 2},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.name);
        const ProcessResult run = Tesselctl(row.arguments);
        EXPECT_EQ(run.exitCode, row.exitCode);
        // Each error must stay on one line and must not echo the raw ESC byte.
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("tesselctl: profile name"))) << run.err.toStdString();
        EXPECT_EQ(run.err.count(u'\n'), 1) << "one line, whatever the name held";
        EXPECT_FALSE(run.err.contains(QChar(0x1b))) << "nothing of the refused name reaches the terminal raw";
    }
    EXPECT_EQ(Tesselctl({"profile"}).out, QStringLiteral("1 (Racing & <b>chat</b>)\n")) << "refusals change nothing";

    // An empty name clears the stored one, so profile 1 shows its default "Profile 2" again.
    ASSERT_EQ(Tesselctl({"profile", "name", "1", ""}).exitCode, 0);
    EXPECT_EQ(Tesselctl({"profile"}).out, QStringLiteral("1 (Profile 2)\n")) << "an empty name brings the default back";

    ASSERT_EQ(emulator.Control({"unplug"}).exitCode, 0);
    // With the keyboard unplugged, naming exits 3 like any other command that needs a keyboard.
    EXPECT_EQ(Tesselctl({"profile", "name", "1", "Racing"}).exitCode, 3) << "no keyboard to keep a name for";
}

TEST(TesselctlE2eTest, StatusNamesTheProgramsVersion)
{
    // Even with no keyboard (exit 3), status reports the program version; in the text form it is
    // the first line.
    EmulatorProcess emulator({"--unplugged"});
    ASSERT_TRUE(emulator.Start());
    const ProcessResult json = Tesselctl({"status", "--json"});
    EXPECT_EQ(json.exitCode, 3);
    EXPECT_EQ(QJsonDocument::fromJson(json.out.toUtf8()).object().value("program_version").toString(),
              QStringLiteral(TESSEL_VERSION));
    const ProcessResult text = Tesselctl({"status"});
    EXPECT_TRUE(text.out.startsWith(QStringLiteral("Program version: " TESSEL_VERSION "\n"))) << text.out.toStdString();
}

TEST(TesselctlE2eTest, RefusedSwitchFails)
{
    EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Start());
    // Six "status-ff" faults outlast the retries; the device tests show a command giving up after
    // three, so the switch fails with exit 1 and a message.
    ASSERT_EQ(emulator.Control({"fault", "status-ff", "6"}).exitCode, 0);
    const ProcessResult run = Tesselctl({"profile", "1"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(run.err.isEmpty());
}

// Another user's folder, or one others may write in, would let them take the keyboard's series lock: a
// command then refuses in one line, naming the folder, and sends nothing.
TEST(TesselctlE2eTest, ARuntimeFolderThatIsNotPrivateIsRefused)
{
    EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Start());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString open = dir.filePath(QStringLiteral("open"));
    // The mode is set with chmod after mkdir so the umask cannot change it; 0755 is not private to
    // the user.
    ASSERT_EQ(::mkdir(QFile::encodeName(open).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0755), 0);
    // The variable is swapped only for the one command and put back before any check.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(open));
    // The report count taken before the command shows that nothing was sent after the refusal.
    const int reportsBefore = emulator.Dump().value("reports").toInt();
    const ProcessResult run = Tesselctl({"colours", "paint", "44", "112233"});
    qputenv("XDG_RUNTIME_DIR", runtime);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("'%1' has mode 0755").arg(open))) << run.err.toStdString();
    EXPECT_EQ(emulator.Dump().value("reports").toInt(), reportsBefore) << "no report reached the keyboard";
}
