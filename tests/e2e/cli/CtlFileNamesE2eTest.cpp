// tesselctl given file names that are not plain profile files: FIFOs and other special files, names the
// file system cannot take, bytes that are not UTF-8, files far too large. Each is refused in one clear
// line, before anything is opened, written or read from the keyboard.
#include "ChildProcess.h"
#include "EmulatorProcess.h"
#include "MacroFixtures.h"

#include "model/ProfileFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <dirent.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A refused command returns at once; only one that hangs (as on a FIFO it opens) ever waits this long.
constexpr int kHangGuardMs = 30000;

const QString kTesselctl = QStringLiteral(TESSEL_BIN_DIR "/tesselctl");

ProcessResult Tesselctl(const QStringList& arguments)
{
    return RunProcess(kTesselctl, arguments, kHangGuardMs);
}

// tesselctl VERB PATH with PATH as raw bytes, which a QStringList cannot carry: the shell's printf makes
// them from octal escapes.
ProcessResult TesselctlWithRawPath(const QString& verb, const QByteArray& path)
{
    QString escaped;
    for (const char byte : path)
        escaped += QStringLiteral("\\%1").arg(static_cast<uint8_t>(byte), 3, 8, QLatin1Char('0'));
    return RunProcess(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$1\" \"$(printf '%1')\"").arg(escaped), kTesselctl, verb},
        kHangGuardMs);
}

// The names in a folder as the file system has them: Qt leaves out those that are not UTF-8.
std::vector<QByteArray> RawNamesIn(const QByteArray& folder)
{
    std::vector<QByteArray> names;
    DIR* listing = opendir(folder.constData());
    if (listing == nullptr)
        return names;
    while (const dirent* entry = readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(listing);
    return names;
}

bool IsFifo(const QString& path)
{
    struct stat info {};
    return lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// One line on stderr, from tesselctl, for the command, saying `what`.
void ExpectOneLine(const ProcessResult& run, const QString& command, const QString& what)
{
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("tesselctl: ") + command + u':')) << run.err.toStdString();
    EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(what)) << run.err.toStdString();
}

class CtlFileNames : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Path(const QString& name) const { return dir.filePath(name); }

    QString MakeFifo(const QString& name) const
    {
        EXPECT_EQ(mkfifo(QFile::encodeName(Path(name)).constData(), 0600), 0);
        return Path(name);
    }

    QTemporaryDir dir;
};

TEST_F(CtlFileNames, ReadingCommandsRefuseSpecialFilesAndNameWhatIsWrong)
{
    const QString fifo = MakeFifo(QStringLiteral("fifo.tsp"));
    QFile huge(Path(QStringLiteral("huge.tsp")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(qint64{1} << 32));  // sparse: takes no room
    huge.close();
    const struct {
        const char* what;
        QString command;
        QString file;
        const char* said;
    } cases[] = {
        {"validate of a FIFO", "validate", fifo, "not a regular file"},
        {"show of a FIFO", "show", fifo, "not a regular file"},
        {"import of a FIFO, before the keyboard is looked for", "import", fifo, "not a regular file"},
        {"validate of a folder", "validate", dir.path(), "not a regular file"},
        {"a name too long", "validate", Path(QString(300, u'n')), "too long"},
        {"a path too long", "show", Path(QStringLiteral("folder/").repeated(600) + "x.tsp"), "too long"},
        {"a file of 4 GiB", "validate", huge.fileName(), "4 GiB or larger"},
        {"a file that is not there", "validate", Path(QStringLiteral("none.tsp")), "no such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProcessResult run = Tesselctl({c.command, c.file});
        EXPECT_EQ(run.exitCode, 1);
        ExpectOneLine(run, c.command, QString::fromLatin1(c.said));
    }
    EXPECT_TRUE(IsFifo(fifo));
}

TEST_F(CtlFileNames, ExportReplacesOnlyARegularFileAndLooksAtTheTargetBeforeTheKeyboard)
{
    EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Start());
    const QString fifo = MakeFifo(QStringLiteral("fifo.tsp"));
    const int reportsBefore = emulator.Dump().value("reports").toInt();
    const struct {
        const char* what;
        QString file;
        const char* said;
    } refused[] = {
        {"a FIFO", fifo, "not a regular file"},
        {"a folder", dir.path(), "not a regular file"},
        {"a name too long", Path(QString(300, u'n')), "too long"},
        {"a missing folder", Path(QStringLiteral("none/out.tsp")), "its folder does not exist"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        const ProcessResult run = Tesselctl({QStringLiteral("export"), c.file});
        EXPECT_EQ(run.exitCode, 1);
        ExpectOneLine(run, QStringLiteral("export"), QString::fromLatin1(c.said));
    }
    EXPECT_TRUE(IsFifo(fifo));
    EXPECT_EQ(emulator.Dump().value("reports").toInt(), reportsBefore) << "the keyboard was not read";

    // A link to a regular file is followed, as before: the file it leads to is replaced, the link stays.
    const QString target = Path(QStringLiteral("target.tsp"));
    ASSERT_TRUE(QFile(target).open(QIODevice::WriteOnly));
    const QString link = Path(QStringLiteral("link.tsp"));
    ASSERT_TRUE(QFile::link(target, link));
    const ProcessResult linked = Tesselctl({QStringLiteral("export"), link});
    EXPECT_EQ(linked.exitCode, 0) << linked.err.toStdString();
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_EQ(CheckProfileFile(target), kProfileFileValid);
}

// The file system takes any bytes but not UTF-8 text: such a name cannot be carried as text without
// becoming another name, so it is refused rather than a different file read or written.
TEST_F(CtlFileNames, NamesThatAreNotUtf8AreRefused)
{
    EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Start());
    const QByteArray folder = QFile::encodeName(dir.path());
    ASSERT_EQ(NewProfileFile(Path(QStringLiteral("plain.tsp"))), 1);
    const QByteArray latin1Name = folder + "/caf\xe9.tsp";
    ASSERT_EQ(rename(QFile::encodeName(Path(QStringLiteral("plain.tsp"))).constData(), latin1Name.constData()), 0);

    const struct {
        const char* what;
        QString command;
        QByteArray path;
    } cases[] = {
        {"validate of a file that is there", "validate", latin1Name},
        {"export to a new name", "export", folder + "/out\xff.tsp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProcessResult run = TesselctlWithRawPath(c.command, c.path);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("tesselctl: "))) << run.err.toStdString();
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("not valid UTF-8"))) << run.err.toStdString();
    }
    EXPECT_EQ(RawNamesIn(folder), std::vector<QByteArray>{"caf\xe9.tsp"}) << "nothing written under another name";
    // QTemporaryDir cannot remove what Qt cannot name.
    for (const QByteArray& name : RawNamesIn(folder))
        unlink((folder + '/' + name).constData());
}

// The program's own messages (here: the macros do not fit) become part of the command's one line.
TEST_F(CtlFileNames, FailedImportSaysWhyInOneLine)
{
    EmulatorProcess emulator({"--macro-units", "1"});
    ASSERT_TRUE(emulator.Start());
    auto image = std::make_unique<ProfileImage>();
    NewProfileImage(*image);
    MacroRecord macro = MakeMacro(1, u"Long", 1, {});
    macro.count = 100;
    for (std::size_t i = 0; i < macro.count; ++i)
        macro.actions[i] = Down(0x1E, 10);
    image->macros.records = {macro};
    const QString file = Path(QStringLiteral("long.tsp"));
    ASSERT_EQ(WriteProfileFile(file, *image), 1);

    const ProcessResult run = Tesselctl({QStringLiteral("import"), file});
    EXPECT_EQ(run.exitCode, 1);
    ExpectOneLine(run, QStringLiteral("import"), QStringLiteral("too large for the keyboard's memory"));
}

}  // namespace

// Exported files hold recorded keystrokes: a new one is the user's alone; one the user has opened to others
// keeps its mode when it is exported over.
TEST_F(CtlFileNames, ANewExportIsReadableByTheUserAloneAndAReplacedOneKeepsItsMode)
{
    EmulatorProcess emulator;
    ASSERT_TRUE(emulator.Start());
    const ::mode_t oldMask = ::umask(022);
    const QString fresh = Path(QStringLiteral("new.tsp"));
    const ProcessResult made = Tesselctl({QStringLiteral("export"), fresh});
    const QString shared = Path(QStringLiteral("shared.tsp"));
    ASSERT_TRUE(QFile(shared).open(QIODevice::WriteOnly));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0644), 0);
    const ProcessResult replaced = Tesselctl({QStringLiteral("export"), shared});
    ::umask(oldMask);
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
    const auto modeOf = [](const QString& path) {
        struct stat info {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        return info.st_mode & 07777;
    };
    EXPECT_EQ(modeOf(fresh), 0600u);
    EXPECT_EQ(modeOf(shared), 0644u);
    EXPECT_EQ(CheckProfileFile(shared), kProfileFileValid);
}
