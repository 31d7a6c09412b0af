/*
 * Runs tesselctl as a separate process against hidraw devices that exist only as files under a
 * temporary root, either served by the emulator or written by the test itself as a sysfs entry and
 * a device node. HidrawEnvironment points the library and tesselctl at that root through the
 * TX90_* variables, so each test builds it after the files or the emulator are in place and before
 * tesselctl runs. LibraryLines keeps only what the library itself wrote to standard error, so a
 * test can count its messages. The exit codes checked are 0 for success, 3 when no keyboard is
 * found and 2 for refused arguments.
 */
#include "ChildProcess.h"
#include "EmulatorProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const QString kTesselctl = QStringLiteral(TESSEL_BIN_DIR "/tesselctl");

// The parent folders are made first so a deep sysfs path can be written into an empty root. A
// failed ASSERT here ends only this helper, not the calling test.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The hidraw library and tesselctl look at these folders and for these ids while the object lives.
class HidrawEnvironment {
public:
    // With a null ids value, TX90_HID_IDS keeps whatever the test's environment already held.
    // TX90_EMU_SOCKET is cleared so an inherited value cannot reach tesselctl, and the destructor
    // does not bring it back.
    HidrawEnvironment(const QString& root, const char* ids)
    {
        ::setenv("TX90_SYSFS_ROOT", QFile::encodeName(root + "/sys").constData(), 1);
        ::setenv("TX90_DEV_ROOT", QFile::encodeName(root + "/dev").constData(), 1);
        if (ids != nullptr)
            ::setenv("TX90_HID_IDS", ids, 1);
        ::unsetenv("TX90_EMU_SOCKET");
    }
    // The variables are unset rather than restored, so values held before construction are lost.
    ~HidrawEnvironment()
    {
        for (const char* variable : {"TX90_SYSFS_ROOT", "TX90_DEV_ROOT", "TX90_HID_IDS"})
            ::unsetenv(variable);
    }
};

// A trailing newline in err leaves an empty last piece after the split, which the prefix check
// drops.
QStringList LibraryLines(const QString& err)
{
    QStringList lines;
    for (const QString& line : err.split(u'\n')) {
        if (line.startsWith(u"libKorvidHidraw: "))
            lines << line;
    }
    return lines;
}

TEST(HidrawCtl, DevicesListsTheEmulatedInterfacesAndFindsTheKeyboardsShape)
{
    QTemporaryDir root;
    // The emulator gets lowercase ids while the environment gets "1234:ABCD"; the expected output
    // uses lowercase, so the ids match regardless of letter case.
    EmulatorProcess emulator({"--hidraw", root.path(), "--hid-ids", "1234:abcd"});
    ASSERT_TRUE(emulator.Start());
    const HidrawEnvironment environment(root.path(), "1234:ABCD");

    const ProcessResult devices = RunProcess(kTesselctl, {"devices"});
    ASSERT_EQ(devices.exitCode, 0) << devices.err.toStdString();
    const std::string out = devices.out.toStdString();
    EXPECT_NE(out.find("hidraw0  1234:abcd  interface 0  \"Kelvane TX90 Keyboard\""), std::string::npos) << out;
    EXPECT_NE(out.find("report 5 out 2 bytes, pages 0008"), std::string::npos) << out;
    EXPECT_NE(out.find("hidraw1  1234:abcd  interface 1"), std::string::npos) << out;
    EXPECT_NE(out.find("report 2 in 3 bytes, pages 000c"), std::string::npos) << out;
    EXPECT_NE(out.find("hidraw2  1234:abcd  interface 2"), std::string::npos) << out;
    EXPECT_NE(out.find("report 4 in 64 bytes, pages ff00"), std::string::npos) << out;
    EXPECT_NE(out.find("report 4 out 64 bytes, pages ff00"), std::string::npos) << out;
    EXPECT_NE(out.find("The program looks for 1234:abcd (from TX90_HID_IDS)."), std::string::npos) << out;
    EXPECT_NE(out.find("1234:abcd at tx90-emu: has the keyboard's shape"), std::string::npos) << out;

    const ProcessResult status = RunProcess(kTesselctl, {"status", "--json"});
    EXPECT_EQ(status.exitCode, 0) << status.err.toStdString();
    EXPECT_NE(status.out.indexOf(u"\"present\":true"), -1) << status.out.toStdString();

    // After the unplug, devices finds nothing with the ids and status exits with 3, the same code
    // as for a device of the wrong shape.
    ASSERT_EQ(emulator.Control({"unplug"}).exitCode, 0);
    const ProcessResult unplugged = RunProcess(kTesselctl, {"devices"});
    EXPECT_NE(unplugged.out.indexOf(u"No device with these ids is present."), -1) << unplugged.out.toStdString();
    EXPECT_EQ(RunProcess(kTesselctl, {"status"}).exitCode, 3);
}

// A device with the ids whose interfaces lack the command channel and the event channel: the library says
// once, in one line, what was missing and reports no keyboard; tesselctl devices says the same.
TEST(HidrawCtl, ADeviceWithTheIdsButNotTheShapeIsNamedAndNotTaken)
{
    QTemporaryDir root;
    // HID 1.11 appendix B.1's boot keyboard: keys in, LEDs out, nothing else.
    const QByteArray bootKeyboard =
        QByteArray::fromHex("05010906a101050719e029e715002501750195088102950175088101950575010508190129059102"
                            "95017503910195067508150025650507190029658100c0");
    // The uevent's HID_ID carries the ids 1234 and ABCD zero-padded, to match "1234:abcd". The
    // device node only has to exist, so it is an empty file.
    const QString entry = root.filePath("sys/class/hidraw/hidraw7/device/");
    WriteBytes(entry + "uevent", "HID_ID=0003:00001234:0000ABCD\nHID_NAME=Plain Keyboard\nHID_PHYS=usb-9/input0\n");
    WriteBytes(entry + "report_descriptor", bootKeyboard);
    WriteBytes(root.filePath("dev/hidraw7"), {});
    const HidrawEnvironment environment(root.path(), "1234:abcd");

    const ProcessResult status = RunProcess(kTesselctl, {"status"});
    EXPECT_EQ(status.exitCode, 3) << status.err.toStdString();
    const QStringList said = LibraryLines(status.err);
    // Exactly one line: the library must say this once, not once per interface or per lookup.
    ASSERT_EQ(said.size(), 1) << status.err.toStdString();
    EXPECT_TRUE(said[0].contains(u"the device 1234:abcd (Plain Keyboard) is not taken for the keyboard"))
        << said[0].toStdString();
    EXPECT_TRUE(said[0].contains(u"report 4 of 64 bytes on a vendor usage page")) << said[0].toStdString();
    EXPECT_TRUE(said[0].contains(u"consumer page")) << said[0].toStdString();
    // The descriptor does have an LED output report, so naming LEDs among the missing parts would
    // be wrong.
    EXPECT_FALSE(said[0].contains(u"LED")) << "the LED report is there";

    const ProcessResult devices = RunProcess(kTesselctl, {"devices"});
    EXPECT_NE(devices.out.indexOf(
                  u"1234:abcd at usb-9: not the keyboard's shape: no interface has input and output report 4"),
              -1)
        << devices.out.toStdString();
}

TEST(HidrawCtl, WithoutIdsTheLibrarySaysWhereToPutThem)
{
    QTemporaryDir root;
    QDir().mkpath(root.filePath("dev"));
    const HidrawEnvironment environment(root.path(), nullptr);
    // The user config chooses the hidraw library. It is removed right after the run, before any
    // expectation can end the test and leave it behind.
    const QString userConfig = QFile::decodeName(std::getenv("XDG_CONFIG_HOME")) + "/tessel/hid.conf";
    WriteBytes(userConfig, "library=hidraw\n");

    const ProcessResult status = RunProcess(kTesselctl, {"status"});
    QFile::remove(userConfig);
    EXPECT_EQ(status.exitCode, 3) << status.err.toStdString();
    const QStringList said = LibraryLines(status.err);
    ASSERT_EQ(said.size(), 1) << status.err.toStdString();
    EXPECT_TRUE(said[0].contains(QStringLiteral("no keyboard ids are set: put ids=VVVV:PPPP in ") + userConfig))
        << said[0].toStdString();
}

TEST(HidrawCtl, UdevRuleTagsTheIdsForTheUserAtTheSeat)
{
    // Ids are printed in lowercase and zero-padded to four digits, so "46D" becomes "046d" and
    // "C52B" becomes "c52b".
    const ProcessResult rule = RunProcess(kTesselctl, {"udev-rule", "46D:C52B"});
    ASSERT_EQ(rule.exitCode, 0) << rule.err.toStdString();
    EXPECT_TRUE(rule.out.contains(
        u"SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"046d\", ATTRS{idProduct}==\"c52b\", TAG+=\"uaccess\""))
        << rule.out.toStdString();
    // These cases are no ids, a vendor without a product, an extra argument, and text with quotes
    // and shell syntax. Each must exit with 2 and print nothing on standard output, so no partial
    // rule is produced.
    for (const QStringList& bad :
         {QStringList{"udev-rule"}, QStringList{"udev-rule", "046d"}, QStringList{"udev-rule", "046d:c52b", "extra"},
          QStringList{"udev-rule", "\"; rm -rf /"}}) {
        SCOPED_TRACE(bad.join(u' ').toStdString());
        const ProcessResult refused = RunProcess(kTesselctl, bad);
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_TRUE(refused.out.isEmpty());
    }
}

}  // namespace
