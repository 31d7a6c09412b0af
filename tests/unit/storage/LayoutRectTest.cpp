/*
 * Checks ReadLayoutRect, which reads up to four comma-separated integers from a key of an INI
 * file. It is run against a table of well-formed and malformed records, and against a file that is
 * replaced or removed between reads. Each field not read keeps the default 1, and so does every
 * field when the key, section or file is missing. PrintTo lets gtest show a LayoutRect in failure
 * messages.
 */
#include "storage/LayoutRect.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// gtest calls this overload to print a LayoutRect, for example as (10,20,30,40), instead of
// dumping its bytes.
void PrintTo(const LayoutRect& rect, std::ostream* out)
{
    *out << '(' << rect.x << ',' << rect.y << ',' << rect.w << ',' << rect.h << ')';
}

namespace {

struct LayoutCase {
    const char* name;
    const char* key;  // in section BUTTONINFO of the file below
    LayoutRect expected;
};

// Lines end in CRLF, so the reader must not take the CR into the last number of a record.
constexpr char LayoutFile[] = "[BUTTONINFO]\r\n"
                              "FULL=10,20,30,40\r\n"
                              "TRAILING_X=10,20,30,40,x\r\n"
                              "TRAILING_TEXT=10,20,30,40 placed by hand; 99\r\n"
                              "TWO=10,20\r\n"
                              "ONE=10\r\n"
                              "EMPTY=\r\n"
                              "GARBAGE=abc\r\n"
                              "GARBAGE_SECOND=10,abc,30,40\r\n"
                              "BLANKS= 10, 20 ,30,40\r\n"
                              "SIGNS=-5,+6,0,-0\r\n"
                              "LIMITS=2147483647,-2147483648,0,0\r\n"
                              "TOO_LARGE=2147483648,5,5,5\r\n"
                              "TOO_SMALL=7,-2147483649,5,5\r\n"
                              "SEMICOLONS=10;20;30;40\r\n"
                              "HEX=0x10,2,3,4\r\n"
                              "WIDE_DIGITS=\xEF\xBC\x91,2,3,4\r\n"
                              "HIDDEN=1,1,40,20\r\n";

// Reading stops at the first field that fails, and that field and all later ones keep 1.
// GARBAGE_SECOND gives 10 and then stops; HEX reads the 0 before the x; BLANKS accepts " 20" but
// fails at the blank before the following comma. LIMITS accepts both exact 32-bit bounds, while
// one past either bound fails that field. HIDDEN shows that a position equal to the default still
// reads its size.
const LayoutCase LayoutCases[] = {
    {"missing key reads the default", "ABSENT", {1, 1, 1, 1}},
    {"four numbers", "FULL", {10, 20, 30, 40}},
    {"trailing ,x ignored", "TRAILING_X", {10, 20, 30, 40}},
    {"trailing text ignored", "TRAILING_TEXT", {10, 20, 30, 40}},
    {"fewer numbers: the rest keep the default", "TWO", {10, 20, 1, 1}},
    {"one number", "ONE", {10, 1, 1, 1}},
    {"empty value", "EMPTY", {1, 1, 1, 1}},
    {"no number at all", "GARBAGE", {1, 1, 1, 1}},
    {"garbage stops at its field", "GARBAGE_SECOND", {10, 1, 1, 1}},
    {"blanks before a number, not before a comma", "BLANKS", {10, 20, 1, 1}},
    {"signs", "SIGNS", {-5, 6, 0, 0}},
    {"32-bit limits", "LIMITS", {2147483647, -2147483648, 0, 0}},
    {"beyond 32 bits stops at its field", "TOO_LARGE", {1, 1, 1, 1}},
    {"below 32 bits stops at its field", "TOO_SMALL", {7, 1, 1, 1}},
    {"other separators", "SEMICOLONS", {10, 1, 1, 1}},
    {"hexadecimal is not read", "HEX", {0, 1, 1, 1}},
    {"only ASCII digits", "WIDE_DIGITS", {1, 1, 1, 1}},
    {"a sized control at (1,1)", "HIDDEN", {1, 1, 40, 20}},
};

TEST(LayoutRectTest, ReadsRecordsWithTheDefault)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Main.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(LayoutFile);
    file.close();

    for (const LayoutCase& row : LayoutCases)
        EXPECT_EQ(ReadLayoutRect(path, u"BUTTONINFO", QString::fromLatin1(row.key)), row.expected) << row.name;
    // A missing section and a missing file both fall back to the default, like a missing key.
    EXPECT_EQ(ReadLayoutRect(path, u"BUTTONINFO2", u"FULL"), (LayoutRect{1, 1, 1, 1})) << "missing section";
    EXPECT_EQ(ReadLayoutRect(dir.filePath("absent.ini"), u"BUTTONINFO", u"FULL"), (LayoutRect{1, 1, 1, 1}))
        << "missing file";
}

// Layout files are parsed once per change: a file replaced, or one that appears or goes away, reads as it
// now is.
TEST(LayoutRectTest, ReadsAChangedFileAgain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Main.ini");
    // QSaveFile writes a temporary file and renames it over the target on commit, so each write
    // replaces the file as a whole rather than editing it in place.
    const auto write = [&path](const char* text) {
        QSaveFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        ASSERT_TRUE(file.commit());
    };
    // The sequence covers a file that does not exist yet, then appears, is replaced, and is
    // finally removed; each read must match the file as it is at that moment.
    EXPECT_EQ(ReadLayoutRect(path, u"BUTTONINFO", u"OK"), (LayoutRect{1, 1, 1, 1}));
    write("[BUTTONINFO]\nOK=1,2,3,4\n");
    EXPECT_EQ(ReadLayoutRect(path, u"BUTTONINFO", u"OK"), (LayoutRect{1, 2, 3, 4}));
    write("[BUTTONINFO]\nOK=50,6,7,8\n");
    EXPECT_EQ(ReadLayoutRect(path, u"BUTTONINFO", u"OK"), (LayoutRect{50, 6, 7, 8}));
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(ReadLayoutRect(path, u"BUTTONINFO", u"OK"), (LayoutRect{1, 1, 1, 1}));
}

}  // namespace
