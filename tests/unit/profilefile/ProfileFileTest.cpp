// Profile files on disk: what validation answers and tells the user, and that a failed read or write
// leaves both the model and the file on disk as they were.
#include "MacroFixtures.h"
#include "ScriptedPrompts.h"

#include "model/ProfileFile.h"
#include "storage/Localisation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// One index serves as both the key-image slot and the text entry, so the sample's launch key and
// its program text refer to the same key.
constexpr int kSlotF1 = 0x3B;

// Gives an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one instead of failing here.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file opened and every byte was written; a short write counts as failure.
bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class ProfileFiles : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The language file gives PROFILE_FORMAT_ERROR a known text, so the validation test can
        // compare the whole message: for a path p the prompt reads "not a profile: " followed by
        // p.
        ASSERT_TRUE(WriteAll(dir.filePath("Lang0409.ini"), "[TEXT]\r\nPROFILE_FORMAT_ERROR=not a profile: %s\r\n"));
        SetLanguageFolder(dir.path());
        // Each test starts from a fresh, empty image.
        image = std::make_unique<ProfileImage>();
        NewProfileImage(*image);
    }
    // Clears the language folder so later tests do not look in this temporary folder, which is
    // removed with the fixture.
    void TearDown() override { SetLanguageFolder(QString()); }

    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // A valid file with one macro and one launch-program key.
    QString WriteSample(const char* name)
    {
        // Built in its own image so the fixture's image stays empty for the tests that compare
        // against it.
        auto sample = std::make_unique<ProfileImage>();
        NewProfileImage(*sample);
        sample->macros.records = {MakeMacro(1, u"Hello", 1, {Down(0x23, 5), Up(0x23, 0)})};
        sample->keyImage.Bank(0)[kSlotF1].type = kActionLaunch;
        sample->texts.Set(kSlotF1, u"/opt/tool");
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value; a failed write is reported and the caller still gets the path.
        EXPECT_EQ(WriteProfileFile(Path(name), *sample), 1);
        return Path(name);
    }

    QTemporaryDir dir;
    ScriptedPrompts prompts;
    std::unique_ptr<ProfileImage> image;
};

TEST_F(ProfileFiles, ValidationResultsAndMessages)
{
    const QString good = WriteSample("good.tsp");
    QByteArray bytes = ReadAll(good);

    QByteArray badHeader = bytes;
    badHeader[6] = 2;  // version 2, check byte left as it was
    ASSERT_TRUE(WriteAll(Path("header.tsp"), badHeader));
    // 32831 is one byte short of the 32832 bytes a new bare file has, so this is the longest file
    // that is still too short.
    ASSERT_TRUE(WriteAll(Path("short.tsp"), bytes.left(32831)));
    // One byte short of the full sample, so the content falls short of the total its header
    // states.
    ASSERT_TRUE(WriteAll(Path("truncated.tsp"), bytes.left(bytes.size() - 1)));
    ASSERT_TRUE(QFile::copy(good, Path("readonly.tsp")));
    // Owner-read only: validation must still succeed, since it needs no write access.
    ASSERT_TRUE(QFile::setPermissions(Path("readonly.tsp"), QFileDevice::ReadOwner));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.tsp"));
    // Opening a FIFO for reading would wait for a writer that never comes.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo.tsp")).constData(), 0600), 0);
    // Sparse: 4 GiB that take no room on disk.
    QFile huge(Path("huge.tsp"));
    // The first 32832 bytes, a bare key image's size, then holes up to 2^32 bytes; the size alone
    // must refuse it.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.write(bytes.left(32832)) == 32832);
    ASSERT_TRUE(huge.resize(qint64{1} << 32));
    huge.close();
    // 300 bytes is past the 255-byte name limit of common Linux file systems.
    const std::string longName(300, 'n');
    // Grows by "folder/" (7 bytes) until it passes 4096, Linux's PATH_MAX: 586 repeats, 4102
    // bytes. None of these folders exist; only the length is to be reported.
    std::string longPath;
    while (longPath.size() <= 4096)
        longPath += "folder/";

    // expected is the code both calls return; check and access are what CheckProfileFile reports;
    // formatMessage says whether validation shows the format-error prompt.
    const struct {
        const char* what;
        std::string name;
        int expected;
        ProfileCheck check;
        FileAccess access;
        bool formatMessage;
    } cases[] = {
        {"a valid file", "good.tsp", kProfileFileValid, ProfileCheck::Valid, FileAccess::Ok, false},
        {"a read-only file", "readonly.tsp", kProfileFileValid, ProfileCheck::Valid, FileAccess::Ok, false},
        {"no such file", "missing.tsp", kProfileFileInvalid, ProfileCheck::Valid, FileAccess::Missing, false},
        {"a name too long for the file system", longName, kProfileFileInvalid, ProfileCheck::Valid,
         FileAccess::NameTooLong, false},
        {"a path too long for the file system", longPath + "x.tsp", kProfileFileInvalid, ProfileCheck::Valid,
         FileAccess::NameTooLong, false},
        {"shorter than a key image", "short.tsp", kProfileFileInvalid, ProfileCheck::TooShort, FileAccess::Ok, false},
        {"4 GiB, which is not read", "huge.tsp", kProfileFileInvalid, ProfileCheck::TooLarge, FileAccess::Ok, false},
        {"a header check fails", "header.tsp", kProfileFileInvalid, ProfileCheck::FormatVersion, FileAccess::Ok, true},
        {"a folder, which cannot be opened as a file", "folder.tsp", kProfileFileCannotOpen, ProfileCheck::Valid,
         FileAccess::NotRegular, false},
        {"a FIFO, which is not opened", "fifo.tsp", kProfileFileCannotOpen, ProfileCheck::Valid, FileAccess::NotRegular,
         false},
        {"content short of the header's total", "truncated.tsp", kProfileFileInvalid, ProfileCheck::Truncated,
         FileAccess::Ok, false},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromStdString(c.name));
        // A fresh prompt recorder per case, so one case's prompts are not counted in the next.
        ScriptedPrompts shown;
        EXPECT_EQ(ValidateProfileFile(path, shown), c.expected) << c.what;
        // Seeded with values no case expects, so an out-parameter the call leaves unset fails the
        // comparison.
        ProfileCheck check = ProfileCheck::Magic;
        FileAccess access = FileAccess::Failed;
        EXPECT_EQ(CheckProfileFile(path, &check, &access), c.expected) << c.what;
        EXPECT_EQ(check, c.check) << c.what;
        EXPECT_EQ(access, c.access) << c.what;
        // ASSERT so the index into the prompts below stays in range; of these cases only the
        // failed header check shows a prompt.
        ASSERT_EQ(shown.ShownPrompts().size(), c.formatMessage ? 1u : 0u) << c.what;
        if (c.formatMessage) {
            EXPECT_EQ(shown.ShownPrompts()[0].text, QStringLiteral("not a profile: ") + path) << c.what;
        }
    }
}

TEST_F(ProfileFiles, ReadReplacesTheImageOnlyWhenTheWholeFileIsGood)
{
    const QString good = WriteSample("good.tsp");
    QByteArray truncated = ReadAll(good);
    // Two bytes short of the sample, so the read must fail.
    truncated.chop(2);
    ASSERT_TRUE(WriteAll(Path("truncated.tsp"), truncated));
    // The good file is read-only, showing that a read needs no write permission.
    ASSERT_TRUE(QFile::setPermissions(good, QFileDevice::ReadOwner));

    // A marker in bank 1: a failed read that touched the image would overwrite it.
    image->keyImage.Bank(1)[kSlotF1].type = kActionDisabled;
    EXPECT_EQ(ReadProfileFile(Path("truncated.tsp"), *image), 0);
    EXPECT_EQ(ReadProfileFile(Path("missing.tsp"), *image), 0);
    // Both failed reads left the marker and the empty macro list.
    EXPECT_EQ(image->keyImage.Bank(1)[kSlotF1].type, kActionDisabled);
    EXPECT_EQ(image->macros.Count(), 0);

    EXPECT_EQ(ReadProfileFile(good, *image), 1);
    // The sample set only bank 0, so the successful read replaced bank 1 as a whole, here with its
    // default.
    EXPECT_EQ(image->keyImage.Bank(1)[kSlotF1].type, kActionDefault);
    ASSERT_EQ(image->macros.Count(), 1);
    EXPECT_EQ(MacroName(image->macros.records[0]), std::u16string_view(u"Hello"));
    EXPECT_EQ(image->texts.Text(kSlotF1), std::u16string_view(u"/opt/tool"));
}

TEST_F(ProfileFiles, NewFileIsAValidBareKeyImage)
{
    ASSERT_EQ(NewProfileFile(Path("new.tsp")), 1);
    // 32832 bytes: a bare key image, the size the other tests take as that of an empty profile.
    EXPECT_EQ(ReadAll(Path("new.tsp")).size(), 32832);
    EXPECT_EQ(ValidateProfileFile(Path("new.tsp"), prompts), kProfileFileValid);
}

// A write that fails part-way (here: the process may not grow a file past 40000 bytes, as a full disk
// would refuse it) keeps the file that was there and leaves no temporary file behind.
TEST_F(ProfileFiles, AFailedWriteKeepsThePreviousFile)
{
    const QString path = WriteSample("working");
    const QByteArray before = ReadAll(path);
    // Guards the premise that the 40000-byte limit set below is smaller than the sample.
    ASSERT_GT(before.size(), 40000);

    // Two macros, where the sample file has one, so a successful write would change the bytes
    // compared below.
    image->macros.records = {MakeMacro(1, u"A", 1, {}), MakeMacro(2, u"B", 1, {})};
    rlimit original{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &original), 0);
    // Unless SIGXFSZ is ignored, passing the file size limit kills the process; ignored, the write
    // fails with an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = original;
    limited.rlim_cur = 40000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const int result = WriteProfileFile(path, *image);
    ::setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "the language file and the working file";

    // A folder that does not exist is not created, and the write reports failure.
    EXPECT_EQ(WriteProfileFile(Path("no such folder/x.tsp"), *image), 0);
}

// The new file is renamed over whatever the name stands for: only a regular file may be replaced, or the
// file a link leads to.
TEST_F(ProfileFiles, WritesReplaceOnlyRegularFiles)
{
    const QString fifo = Path("fifo.tsp");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(WriteProfileFile(fifo, *image), 0);
    struct stat info {};
    // lstat, not stat, so the check sees the name itself and does not follow it.
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO is still there";

    const QString target = WriteSample("target.tsp");
    const QString link = Path("link.tsp");
    ASSERT_TRUE(QFile::link(target, link));
    // Writing through the link succeeds and updates the file it leads to.
    EXPECT_EQ(WriteProfileFile(link, *image), 1);
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target) << "the link is still a link";
    // The fixture's image is the bare new one, so the target goes from the larger sample to a bare
    // key image's 32832 bytes.
    EXPECT_EQ(ReadAll(target).size(), 32832) << "the file it leads to was written";
}

}  // namespace
