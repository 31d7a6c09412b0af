// Profile files on disk: what validation answers and tells the user, and that a failed read or write
// leaves both the model and the file on disk as they were.
#include "MacroFixtures.h"
#include "ScriptedPrompts.h"

#include "model/ProfileFile.h"
#include "storage/Localisation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {

constexpr int kSlotF1 = 0x3B;

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
        ASSERT_TRUE(WriteAll(dir.filePath("Lang0409.ini"),
                             "[TEXT]\r\nPROFILE_FORMAT_ERROR=not a profile: %s\r\n"));
        SetLanguageFolder(dir.path());
        image = std::make_unique<ProfileImage>();
        NewProfileImage(*image);
    }
    void TearDown() override { SetLanguageFolder(QString()); }

    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // A valid file with one macro and one launch-program key.
    QString WriteSample(const char* name)
    {
        auto sample = std::make_unique<ProfileImage>();
        NewProfileImage(*sample);
        sample->macros.records = {MakeMacro(1, u"Hello", 1, {Down(0x23, 5), Up(0x23, 0)})};
        sample->keyImage.Bank(0)[kSlotF1].type = kActionLaunch;
        sample->texts.Set(kSlotF1, u"/opt/tool");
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
    ASSERT_TRUE(WriteAll(Path("short.tsp"), bytes.left(32831)));
    ASSERT_TRUE(WriteAll(Path("truncated.tsp"), bytes.left(bytes.size() - 1)));
    ASSERT_TRUE(QFile::copy(good, Path("readonly.tsp")));
    ASSERT_TRUE(QFile::setPermissions(Path("readonly.tsp"), QFileDevice::ReadOwner));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.tsp"));

    const struct {
        const char* what;
        const char* name;
        int expected;
        ProfileCheck check;
        bool formatMessage;
    } cases[] = {
        {"a valid file", "good.tsp", kProfileFileValid, ProfileCheck::Valid, false},
        {"a read-only file", "readonly.tsp", kProfileFileValid, ProfileCheck::Valid, false},
        {"no such file", "missing.tsp", kProfileFileInvalid, ProfileCheck::Valid, false},
        {"shorter than a key image", "short.tsp", kProfileFileInvalid, ProfileCheck::TooShort, false},
        {"a header check fails", "header.tsp", kProfileFileInvalid, ProfileCheck::FormatVersion, true},
        {"a folder, which cannot be opened as a file", "folder.tsp", kProfileFileCannotOpen, ProfileCheck::Valid, false},
        {"content short of the header's total", "truncated.tsp", kProfileFileInvalid, ProfileCheck::Truncated, false},
    };
    for (const auto& c : cases) {
        ScriptedPrompts shown;
        EXPECT_EQ(ValidateProfileFile(Path(c.name), shown), c.expected) << c.what;
        ProfileCheck check = ProfileCheck::Magic;
        EXPECT_EQ(CheckProfileFile(Path(c.name), &check), c.expected) << c.what;
        EXPECT_EQ(check, c.check) << c.what;
        ASSERT_EQ(shown.ShownPrompts().size(), c.formatMessage ? 1u : 0u) << c.what;
        if (c.formatMessage) {
            EXPECT_EQ(shown.ShownPrompts()[0].text, QStringLiteral("not a profile: ") + Path(c.name)) << c.what;
        }
    }
}

TEST_F(ProfileFiles, ReadReplacesTheImageOnlyWhenTheWholeFileIsGood)
{
    const QString good = WriteSample("good.tsp");
    QByteArray truncated = ReadAll(good);
    truncated.chop(2);
    ASSERT_TRUE(WriteAll(Path("truncated.tsp"), truncated));
    ASSERT_TRUE(QFile::setPermissions(good, QFileDevice::ReadOwner));

    image->keyImage.Bank(1)[kSlotF1].type = kActionDisabled;
    EXPECT_EQ(ReadProfileFile(Path("truncated.tsp"), *image), 0);
    EXPECT_EQ(ReadProfileFile(Path("missing.tsp"), *image), 0);
    EXPECT_EQ(image->keyImage.Bank(1)[kSlotF1].type, kActionDisabled);
    EXPECT_EQ(image->macros.Count(), 0);

    EXPECT_EQ(ReadProfileFile(good, *image), 1);
    EXPECT_EQ(image->keyImage.Bank(1)[kSlotF1].type, kActionDefault);
    ASSERT_EQ(image->macros.Count(), 1);
    EXPECT_EQ(MacroName(image->macros.records[0]), std::u16string_view(u"Hello"));
    EXPECT_EQ(image->texts.Text(kSlotF1), std::u16string_view(u"/opt/tool"));
}

TEST_F(ProfileFiles, NewFileIsAValidBareKeyImage)
{
    ASSERT_EQ(NewProfileFile(Path("new.tsp")), 1);
    EXPECT_EQ(ReadAll(Path("new.tsp")).size(), 32832);
    EXPECT_EQ(ValidateProfileFile(Path("new.tsp"), prompts), kProfileFileValid);
}

// A write that fails part-way (here: the process may not grow a file past 40000 bytes, as a full disk
// would refuse it) keeps the file that was there and leaves no temporary file behind.
TEST_F(ProfileFiles, AFailedWriteKeepsThePreviousFile)
{
    const QString path = WriteSample("working");
    const QByteArray before = ReadAll(path);
    ASSERT_GT(before.size(), 40000);

    image->macros.records = {MakeMacro(1, u"A", 1, {}), MakeMacro(2, u"B", 1, {})};
    rlimit original{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &original), 0);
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

    EXPECT_EQ(WriteProfileFile(Path("no such folder/x.tsp"), *image), 0);
}

}  // namespace
