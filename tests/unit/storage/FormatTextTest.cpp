/*
 * Table tests for FormatText, which fills one printf-style placeholder in a format string with
 * either a number or a text. Each overload fills only the first placeholder of its own kind. Later
 * conversions, forms it does not take (a width from the argument list, an over-large width, %n)
 * and stray percent signs are left as written, and "%%" before the filled placeholder becomes "%".
 */
#include "storage/FormatText.h"

#include <gtest/gtest.h>

namespace {

// One row: its name for the failure message, the format, the number passed, and the text expected
// back.
struct NumberCase {
    const char* name;
    const char* format;
    qint64 number;
    const char* expected;
};

// The -1 under %u gives 4294967295, 2^32 - 1, so the number is treated as a 32-bit int before
// being printed unsigned. In "%%d %%%d" each "%%" gives "%" and the last %d takes 5, giving "%d
// %5".
const NumberCase NumberCases[] = {
    {"key code in hexadecimal with zero fill", "Unknown key (0x%04X)", 0x59, "Unknown key (0x0059)"},
    {"decimal", "At most %d macros", 100, "At most 100 macros"},
    {"%i is %d", "%i ms", 40000, "40000 ms"},
    {"negative decimal", "%d", -5, "-5"},
    {"%u of a negative int is its unsigned pattern", "%u", -1, "4294967295"},
    {"lower-case hexadecimal", "%x", 255, "ff"},
    {"alternate form", "%#x %#X", 255, "0xff %#X"},
    {"width pads on the left", "[%5d]", 42, "[   42]"},
    {"'-' pads on the right", "[%-5d]", 42, "[42   ]"},
    {"'+' shows the sign", "%+d", 7, "+7"},
    {"zero fill goes after the sign", "%05d", -42, "-0042"},
    {"precision gives the least digits", "%.3d", 7, "007"},
    {"precision 0 shows no digits for 0", "[%.0d]", 0, "[]"},
    {"length modifiers are accepted", "%ld %lld", 12, "12 %lld"},
    {"%% is a percent sign", "100%% of %d", 3, "100% of 3"},
    {"%% before a conversion letter", "%%d %%%d", 5, "%d %5"},
    {"%n is left as written", "%n%d", 5, "%n5"},
    {"%s in a number format is left", "%s has %d keys", 9, "%s has 9 keys"},
    {"only the first conversion is filled", "%d %d %x %s %n", 1, "1 %d %x %s %n"},
    {"a lone % at the end", "50%", 3, "50%"},
    {"a % followed by text", "50% off, %d left", 3, "50% off, 3 left"},
    {"an unfinished conversion at the end", "value %05", 3, "value %05"},
    {"a huge width is left as written", "%999999999d|%d", 1, "%999999999d|1"},
    {"a width from the argument list is left", "%*d %d", 4, "%*d 4"},
    {"no placeholder", "Too many macros", 100, "Too many macros"},
    {"empty format", "", 1, ""},
};

TEST(FormatTextTest, FillsTheFirstNumberPlaceholderOnly)
{
    // Each row's name goes into the failure message, so a failing row is identified.
    for (const NumberCase& row : NumberCases)
        EXPECT_EQ(FormatText(QString::fromUtf8(row.format), row.number), QString::fromUtf8(row.expected)) << row.name;
}

struct TextCase {
    const char* name;
    const char* format;
    const char* text;
    const char* expected;
};

// In "File %s: %s" the argument a%sb%n%% is inserted as it is and not scanned again, and the
// second %s stays. "%05s" is skipped because the 0 flag is for numbers, so the next %s is filled.
// Precision .2 keeps the first two characters.
const TextCase TextCases[] = {
    {"path into a message", "Cannot read %s.", "/home/u/a.tsp", "Cannot read /home/u/a.tsp."},
    {"the argument is not scanned again", "File %s: %s", "a%sb%n%%", "File a%sb%n%%: %s"},
    {"%d in a text format is left", "%d: %s", "x", "%d: x"},
    {"%n is left as written", "%n %s", "x", "%n x"},
    {"width and '-'", "[%-6s][%4s]", "ab", "[ab    ][%4s]"},
    {"precision cuts the text", "%.2s", "abcdef", "ab"},
    {"number flags make no text placeholder", "%05s %s", "x", "%05s x"},
    {"%ls is a text placeholder", "%ls", "wide", "wide"},
    {"a lone % at the end", "%s 100%", "x", "x 100%"},
    {"%% is a percent sign", "%%s %s", "x", "%s x"},
    {"non-ASCII text", "Fichier « %s »", "Grüße", "Fichier « Grüße »"},
};

TEST(FormatTextTest, FillsTheFirstTextPlaceholderOnly)
{
    for (const TextCase& row : TextCases) {
        // The text overload is chosen by the QString argument.
        const QString filled = FormatText(QString::fromUtf8(row.format), QString::fromUtf8(row.text));
        EXPECT_EQ(filled, QString::fromUtf8(row.expected)) << row.name;
    }
}

}  // namespace
