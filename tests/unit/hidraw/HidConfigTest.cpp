/*
 * Checks how hid.conf style text becomes a library choice and a vendor:product pair, and how
 * ResolveHidSettings picks both from environment variables, the user's file and a program folder.
 * ParseHidConfig gets the text and a name that labels each problem with its line.
 * ResolveHidSettings is given only the program folder and finds the user's file at
 * UserHidConfigPath. The table test rewrites both files and both variables before every case, so
 * no case sees what the one before it left, and it removes them at the end.
 */
#include "sysfs/HidConfig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace tx90;

namespace {

// Makes the parent folder first, since the user's config folder may not exist yet. Truncate lets a
// shorter text replace a longer one in full. A failed ASSERT here returns from this helper only,
// not from the test.
void WriteText(const QString& path, const char* text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

}  // namespace

TEST(HidConfigTest, LinesGiveTheLibraryAndIdsAndEachMistakeIsNamedByLine)
{
    const HidConfig config = ParseHidConfig("# comment\n"
                                            "library = hidraw   # trailing comment\n"
                                            "\n"
                                            "ids=046d:C52B\r\n"
                                            "colour=red\n"
                                            "library=serial\n"
                                            "no equals sign\n",
                                            "hid.conf");
    EXPECT_EQ(config.library, HidLibraryChoice::Hidraw);
    EXPECT_EQ(config.ids, (HidIds{0x046D, 0xC52B}));
    ASSERT_EQ(config.problems.size(), 3u);
    EXPECT_EQ(config.problems[0], "hid.conf line 5: unknown key 'colour'");
    EXPECT_EQ(config.problems[1], "hid.conf line 6: library is hidraw or emulator, not 'serial'");
    EXPECT_EQ(config.problems[2], "hid.conf line 7: expected KEY=VALUE");
    // A vendor with no colon and no product gives no ids at all.
    EXPECT_FALSE(ParseHidConfig("ids=46d\n", "f").ids.has_value());
}

// The environment comes first, then the user's file, then the program folder's; the stand-in library
// when nothing chooses.
TEST(HidConfigTest, TheFirstPlaceThatSaysDecides)
{
    QTemporaryDir program;
    const QString userFile = QString::fromStdString(UserHidConfigPath());
    const QString programFile = program.filePath("hid.conf");
    // In 'ids in the environment' the variable's ids outweigh a user file that chose the emulator,
    // and they bring hidraw with them. With both variables set, the socket keeps the emulator
    // while the ids still come through.
    const struct {
        const char* name;
        const char* userText;     // null: no file
        const char* programText;  // null: no file
        const char* emuSocket;    // null: unset
        const char* hidIds;       // null: unset
        HidLibraryChoice library;
        std::optional<HidIds> ids;
    } cases[] = {
        {"nothing", nullptr, nullptr, nullptr, nullptr, HidLibraryChoice::Emulator, std::nullopt},
        {"as packaged", nullptr, "library=hidraw\nids=1234:5678\n", nullptr, nullptr, HidLibraryChoice::Hidraw,
         HidIds{0x1234, 0x5678}},
        {"the user chooses the emulator", "library=emulator\n", "library=hidraw\nids=1234:5678\n", nullptr, nullptr,
         HidLibraryChoice::Emulator, HidIds{0x1234, 0x5678}},
        {"the user's ids", "ids=aaaa:bbbb\n", "library=hidraw\nids=1234:5678\n", nullptr, nullptr,
         HidLibraryChoice::Hidraw, HidIds{0xAAAA, 0xBBBB}},
        {"the emulator's socket", nullptr, "library=hidraw\n", "/tmp/emu.sock", nullptr, HidLibraryChoice::Emulator,
         std::nullopt},
        {"ids in the environment", "library=emulator\nids=aaaa:bbbb\n", nullptr, nullptr, "f7e9:0090",
         HidLibraryChoice::Hidraw, HidIds{0xF7E9, 0x0090}},
        {"socket and ids", nullptr, nullptr, "/tmp/emu.sock", "f7e9:0090", HidLibraryChoice::Emulator,
         HidIds{0xF7E9, 0x0090}},
        {"malformed ids in the environment hide the files' ids", nullptr, "ids=1234:5678\n", nullptr, "xyz",
         HidLibraryChoice::Hidraw, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(userFile);
        QFile::remove(programFile);
        if (c.userText)
            WriteText(userFile, c.userText);
        if (c.programText)
            WriteText(programFile, c.programText);
        c.emuSocket ? ::setenv("TX90_EMU_SOCKET", c.emuSocket, 1) : ::unsetenv("TX90_EMU_SOCKET");
        c.hidIds ? ::setenv("TX90_HID_IDS", c.hidIds, 1) : ::unsetenv("TX90_HID_IDS");
        const HidSettings settings = ResolveHidSettings(program.path().toStdString());
        EXPECT_EQ(settings.library, c.library);
        EXPECT_EQ(settings.ids, c.ids);
    }
    QFile::remove(userFile);
    ::unsetenv("TX90_EMU_SOCKET");
    ::unsetenv("TX90_HID_IDS");
}
