/*
 * Tests the INI reader and writer on files in a temporary folder: ReadIniString looks up a value
 * by section and key, WriteIniString changes or adds one value and keeps the rest of the file byte
 * for byte, LoadIniDocument loads a whole document, and CIniFile wraps reading and writing around
 * one path. Each case writes its bytes through the fixture, calls the function under test, then
 * compares the returned text or the file's bytes. Reads cover case-insensitive lookup, quotes,
 * encodings and length limits; writes cover layout, refused input, encoding and failure part-way.
 * Files that are not regular, or too large, are neither read nor replaced.
 */
#include "FifoGuard.h"

#include "storage/CIniFile.h"
#include "storage/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

QByteArray Utf16Le(const QString& text)
{
    // Little-endian BOM FF FE, then each UTF-16 code unit low byte first; a character outside the
    // BMP is two code units, so its surrogate pair takes four bytes.
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

class IniFileTest : public testing::Test {
protected:
    // Truncates test.ini unless another name is given, so each table row starts from its own
    // bytes; EXPECT because the helper returns a value.
    QString Write(const QByteArray& bytes, const QString& name = QStringLiteral("test.ini"))
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QTemporaryDir m_dir;
};

// One skin-like file read in many ways: each row says what it shows.
struct ReadCase {
    // One lookup in SkinFile: section, key, and the value expected, with "<default>" where the key
    // is not found.
    const char* name;
    const char* section;
    const char* key;
    const char* expected;
};

// Each odd line serves one row below: the padded Link line, the two CONTROL_OK spellings, the line
// without "=", and the second [SCREEN].
constexpr char SkinFile[] = "; layout of the main window\r\n"
                            "[SCREEN]\r\n"
                            "Main=main_bg.jpg\r\n"
                            "Mask=\r\n"
                            "Link = \"  http://example.invalid/  \"  \r\n"
                            "[ButtonInfo]\r\n"
                            "CONTROL_OK=10,20,30,40\r\n"
                            "control_ok=99,99,99,99\r\n"
                            "  KEY_01E\t=\t1,2,3,4  \r\n"
                            "NoEqualsSign\r\n"
                            "Quoted='a'\r\n"
                            "Half=\"a\r\n"
                            "Semicolon=a;b\r\n"
                            "[SCREEN]\r\n"
                            "Other=from a repeated section\r\n"
                            "[EMPTY]\r\n";

const ReadCase ReadCases[] = {
    {"plain value", "SCREEN", "Main", "main_bg.jpg"},
    {"section and key ignore case", "screen", "MAIN", "main_bg.jpg"},
    {"existing empty value is empty, not the default", "SCREEN", "Mask", ""},
    {"blanks around key and value dropped, quotes keep inner blanks", "SCREEN", "Link", "  http://example.invalid/  "},
    {"first of two keys that differ only in case wins", "BUTTONINFO", "CONTROL_OK", "10,20,30,40"},
    {"indented key with tabs", "ButtonInfo", "key_01e", "1,2,3,4"},
    {"single quotes are stripped too", "BUTTONINFO", "Quoted", "a"},
    {"an unmatched quote stays", "BUTTONINFO", "Half", "\"a"},
    {"no inline comments: a semicolon is part of the value", "BUTTONINFO", "Semicolon", "a;b"},
    {"a line without '=' is no key", "BUTTONINFO", "NoEqualsSign", "<default>"},
    {"missing key", "SCREEN", "Absent", "<default>"},
    {"missing section", "NOSUCH", "Main", "<default>"},
    {"empty section", "EMPTY", "Main", "<default>"},
    {"a repeated section is not read again", "SCREEN", "Other", "<default>"},
};

TEST_F(IniFileTest, ReadsValuesWithDefaults)
{
    const QString path = Write(SkinFile);
    for (const ReadCase& row : ReadCases) {
        // 2046 is the most characters returned, well above every value here.
        EXPECT_EQ(ReadIniString(path, QString::fromUtf8(row.section), QString::fromUtf8(row.key),
                                QStringLiteral("<default>"), 2046),
                  QString::fromUtf8(row.expected))
            << row.name;
    }
}

TEST_F(IniFileTest, MissingFileGivesDefault)
{
    EXPECT_EQ(ReadIniString(m_dir.filePath("absent.ini"), u"SCREEN", u"Main", QStringLiteral("d"), 10), "d");
    // A folder at the path also gives the default.
    EXPECT_EQ(ReadIniString(m_dir.path(), u"SCREEN", u"Main", QStringLiteral("a folder"), 10), "a folder");
}

TEST_F(IniFileTest, ReadsEveryEncoding)
{
    // The value holds a two-byte UTF-8 letter, CJK characters and a character outside the BMP, so
    // each encoding's multi-byte forms are exercised.
    const QString text = QStringLiteral("[TEXT]\r\nGREETING=Grüße 你好 \U0001F600\r\n");
    const struct {
        const char* name;
        QByteArray bytes;
    } rows[] = {
        {"UTF-8", text.toUtf8()},
        {"UTF-8 with BOM", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"UTF-16LE with BOM", Utf16Le(text)},
        {"UTF-16LE with a stray last byte", Utf16Le(text) + QByteArray("\x41", 1)},
    };
    // In the last row the trailing 0x41 cannot complete a code unit; the value must still read in
    // full.
    for (const auto& row : rows) {
        const QString path = Write(row.bytes);
        EXPECT_EQ(ReadIniString(path, u"text", u"greeting", QString(), 2046), QStringLiteral("Grüße 你好 \U0001F600"))
            << row.name;
    }
}

TEST_F(IniFileTest, ReadLimitCutsWithoutSplittingSurrogatePairs)
{
    // "long" holds 3000 x's; "emoji" is "ab" plus one character taking two UTF-16 code units, four
    // units in all.
    const QString path = Write(QStringLiteral("[A]\nlong=%1\nemoji=ab\U0001F600\n").arg(QString(3000, u'x')).toUtf8());
    // The 2046 limit counts UTF-16 code units: 3000 x's come back as 2046.
    EXPECT_EQ(ReadIniString(path, u"A", u"long", QString(), 2046).size(), 2046);
    // A limit of 3 would end between the two halves of the pair, so the cut falls before the pair
    // and gives "ab".
    EXPECT_EQ(ReadIniString(path, u"A", u"emoji", QString(), 3), "ab");
    EXPECT_EQ(ReadIniString(path, u"A", u"emoji", QString(), 4), QStringLiteral("ab\U0001F600"));
    // The limit also applies to the default: "default text" cut to 7 gives "default".
    EXPECT_EQ(ReadIniString(path, u"A", u"absent", QStringLiteral("default text"), 7), "default");
}

TEST_F(IniFileTest, OversizedFileIsNotRead)
{
    QByteArray bytes("[A]\nkey=value\n");
    // MaxIniFileBytes semicolons after the 14-byte start put the file 14 bytes over the limit,
    // though the key lies at its very start.
    bytes.append(QByteArray(MaxIniFileBytes, ';'));
    const QString path = Write(bytes);
    EXPECT_EQ(ReadIniString(path, u"A", u"key", QStringLiteral("d"), 100), "d");
    EXPECT_FALSE(WriteIniString(path, u"A", u"key", QStringLiteral("new")));
    // The refused write left every byte in place.
    EXPECT_EQ(Read(path), bytes);
}

// Whatever stands at an INI file's name, only a regular file of an INI file's size is read: anything else
// gives the defaults and is never written over.
TEST_F(IniFileTest, AFifoOrAHugeFileIsNeitherReadNorReplaced)
{
    const QString fifo = m_dir.filePath(QStringLiteral("fifo.ini"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QString read;
    bool written = true;
    // Both calls run inside ReturnsWithoutWaitingOn for the FIFO's path, which must report true.
    EXPECT_TRUE(ReturnsWithoutWaitingOn(fifo, [&] {
        read = ReadIniString(fifo, u"A", u"key", QStringLiteral("d"), 100);
        written = WriteIniString(fifo, u"A", u"key", QStringLiteral("new"));
    }));
    EXPECT_EQ(read, "d");
    EXPECT_FALSE(written);
    struct stat status {};
    // stat still finds a FIFO, so no regular file was renamed over it.
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));

    // A sparse gigabyte: its size alone refuses it, nothing of it is read.
    const QString huge = Write("[A]\nkey=value\n", QStringLiteral("huge.ini"));
    // Resized to 2^30 bytes, nearly all of them holes.
    ASSERT_TRUE(QFile::resize(huge, qint64{1} << 30));
    IniDocument document;
    EXPECT_EQ(LoadIniDocument(huge, document), IniLoad::Failed);
    EXPECT_FALSE(WriteIniString(huge, u"A", u"key", QStringLiteral("new")));
    // Size unchanged: the refused write did not replace the file.
    EXPECT_EQ(QFileInfo(huge).size(), qint64{1} << 30);
}

// Each row writes one value into a fixture and states the complete file it must leave.
struct WriteCase {
    // One write: the file before, the section, key and value to write, and the whole file expected
    // after.
    const char* name;
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

// A replaced value keeps the key's spelling and the blanks around "=" ("Two = 22"). Added keys go
// after the section's last key and added sections at the end, with the file's line breaks; an
// empty file gets "\n". A value is quoted when it has blanks at its ends or is itself quoted, so
// the reader's quote stripping gives it back exactly.
const WriteCase WriteCases[] = {
    {"replaces a value in place, keeping comments, order and key spelling",
     "; top\r\n[a]\r\nOne=1\r\n; note\r\nTwo = 2\r\n[b]\r\nOne=x\r\n", "A", "two", "22",
     "; top\r\n[a]\r\nOne=1\r\n; note\r\nTwo = 22\r\n[b]\r\nOne=x\r\n"},
    {"replaces an empty value", "[a]\nk=\nz=1\n", "a", "k", "v", "[a]\nk=v\nz=1\n"},
    {"adds a key after the section's last key, before blank lines", "[a]\nk=1\n\n[b]\nk=2\n", "a", "new", "n",
     "[a]\nk=1\nnew=n\n\n[b]\nk=2\n"},
    {"adds a key to a section without keys", "[a]\n[b]\nk=2\n", "a", "k", "1", "[a]\nk=1\n[b]\nk=2\n"},
    {"adds a key to a last line without line break", "[a]\nk=1", "a", "j", "2", "[a]\nk=1\nj=2\n"},
    {"adds a section at the end with the file's line breaks", "[a]\r\nk=1\r\n", "b", "k", "2",
     "[a]\r\nk=1\r\n[b]\r\nk=2\r\n"},
    {"adds a section after a last line without line break", "[a]\nk=1", "b", "k", "2", "[a]\nk=1\n[b]\nk=2\n"},
    {"creates the content of an empty file", "", "a", "k", "v", "[a]\nk=v\n"},
    {"quotes a value with blanks at its ends", "[a]\nk=1\n", "a", "k", " padded ", "[a]\nk=\" padded \"\n"},
    {"quotes a value that is itself quoted", "[a]\nk=1\n", "a", "k", "\"q\"", "[a]\nk=\"\"q\"\"\n"},
    {"writes the empty value", "[a]\nk=1\n", "a", "k", "", "[a]\nk=\n"},
    {"keeps bytes that are not valid UTF-8 elsewhere", "[a]\nbad=\xFF\xFE\nk=1\n", "a", "k", "2",
     "[a]\nbad=\xFF\xFE\nk=2\n"},
};

TEST_F(IniFileTest, WriteChangesOneValueAndKeepsTheRest)
{
    for (const WriteCase& row : WriteCases) {
        const QString path = Write(row.before);
        EXPECT_TRUE(WriteIniString(path, QString::fromUtf8(row.section), QString::fromUtf8(row.key),
                                   QString::fromUtf8(row.value)))
            << row.name;
        EXPECT_EQ(Read(path), QByteArray(row.after)) << row.name;
        // Every written value must read back exactly, which is what the quoting rules are for.
        EXPECT_EQ(
            ReadIniString(path, QString::fromUtf8(row.section), QString::fromUtf8(row.key), QStringLiteral("?"), 2046),
            QString::fromUtf8(row.value))
            << row.name << ": reads back";
    }
}

// Each row would read back differently: a line break could start a new section such as [evil], "="
// would split the key, a leading ";" or "[" reads as a comment or section header, and blanks at a
// key's end are dropped on reading.
TEST_F(IniFileTest, WriteRefusesWhatCannotBeReadBack)
{
    const struct {
        const char* name;
        QString section;
        QString key;
        QString value;
    } rows[] = {
        {"line break in value", "a", "k", "one\r\n[evil]\r\nk=two"},
        {"line break in key", "a", "k\nx", "v"},
        {"'=' in key", "a", "k=x", "v"},
        {"key that reads as a comment", "a", ";k", "v"},
        {"key that reads as a section", "a", "[k", "v"},
        {"empty key", "a", "", "v"},
        {"blank at the end of a key", "a", "k ", "v"},
        {"']' in section", "a]", "k", "v"},
        {"empty section", "", "k", "v"},
    };
    const QByteArray before("[a]\nk=1\n");
    for (const auto& row : rows) {
        const QString path = Write(before);
        EXPECT_FALSE(WriteIniString(path, row.section, row.key, row.value)) << row.name;
        // A refused write leaves the file byte for byte.
        EXPECT_EQ(Read(path), before) << row.name;
    }
}

// ü is C3 BC in UTF-8; the second write adds [b] with the file's CRLF breaks, in the same encoding
// and after the same BOM.
TEST_F(IniFileTest, WriteKeepsTheFileEncoding)
{
    const struct {
        const char* name;
        QByteArray before;
        QByteArray after;
    } rows[] = {
        {"UTF-8 with BOM", "\xEF\xBB\xBF[a]\r\nk=1\r\n", "\xEF\xBB\xBF[a]\r\nk=\xC3\xBC\r\n[b]\r\nn=\xC3\xBC\r\n"},
        {"UTF-16LE with BOM", Utf16Le("[a]\r\nk=1\r\n"), Utf16Le(QStringLiteral("[a]\r\nk=ü\r\n[b]\r\nn=ü\r\n"))},
    };
    for (const auto& row : rows) {
        const QString path = Write(row.before);
        EXPECT_TRUE(WriteIniString(path, u"a", u"k", QStringLiteral("ü"))) << row.name;
        EXPECT_TRUE(WriteIniString(path, u"b", u"n", QStringLiteral("ü"))) << row.name;
        EXPECT_EQ(Read(path), row.after) << row.name;
    }
}

TEST_F(IniFileTest, WriteCreatesAMissingFileButNotAMissingFolder)
{
    const QString path = m_dir.filePath("new.ini");
    EXPECT_TRUE(WriteIniString(path, u"KEYCOLOR", u"DengCheck", QStringLiteral("1")));
    // A new file has no line breaks to copy and gets "\n".
    EXPECT_EQ(Read(path), QByteArray("[KEYCOLOR]\nDengCheck=1\n"));

    EXPECT_FALSE(WriteIniString(m_dir.filePath("no/such/folder.ini"), u"a", u"k", QStringLiteral("v")));
    // Not even the first folder of the missing path is created.
    EXPECT_FALSE(QFile::exists(m_dir.filePath("no")));
}

// A file size limit makes the write fail half-way, as a full disk would, even for the super-user.
TEST_F(IniFileTest, FailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    const QString folder = m_dir.filePath("full");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/user.ini";
    const QByteArray before("[a]\nk=1\n");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(before);
    }

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Ignoring SIGXFSZ turns the over-limit write into an error return instead of ending the
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 64 bytes holds the old 8-byte file but not a 200-character value, so the new content cannot
    // be written whole.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool wrote = WriteIniString(path, u"a", u"k", QString(200, u'v'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(wrote);
    EXPECT_EQ(Read(path), before);
    // Hidden is included so that a leftover dot-named temporary file would also be counted.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"user.ini"});
}

TEST_F(IniFileTest, CIniFileReadsThroughItsPath)
{
    CIniFile ini;
    // Without a path every lookup gives its default.
    EXPECT_EQ(ini.GetString(u"SCREEN", u"Main", QStringLiteral("d")), "d");
    // Long holds 3000 y's, more than the wrapper returns.
    ini = CIniFile(Write(QByteArray("[SCREEN]\nMain=bg.jpg\nMask=\nLong=") + QByteArray(3000, 'y') + "\n"));
    EXPECT_EQ(ini.GetString(u"SCREEN", u"Main"), "bg.jpg");
    EXPECT_EQ(ini.GetString(u"SCREEN", u"Mask", QStringLiteral("d")), "");
    // With no default given, an absent key reads as empty.
    EXPECT_EQ(ini.GetString(u"SCREEN", u"Absent"), "");
    // Values are cut to MaxValueChars.
    EXPECT_EQ(ini.GetString(u"SCREEN", u"Long").size(), CIniFile::MaxValueChars);
    EXPECT_TRUE(ini.WriteString(u"SCREEN", u"Mask", QStringLiteral("mask.jpg")));
    // The written value reads back through the same object, with section and key in another case.
    EXPECT_EQ(ini.GetString(u"screen", u"mask"), "mask.jpg");
}

}  // namespace
