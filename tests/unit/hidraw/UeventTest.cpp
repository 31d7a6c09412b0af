/*
 * Checks three readers of device data. ParseHidIds and FormatHidIds handle 'vendor:product' hex
 * pairs. ParseHidUevent reads the HID_ID, HID_NAME and HID_PHYS lines of a device's uevent text.
 * ScanHidraw walks class/hidraw under a given root. The scan test lays out a folder tree of its
 * own so that each entry shows a different outcome: a parsed descriptor, one that fails to parse,
 * one that cannot be read, and a uevent without ids.
 */
#include "sysfs/HidIds.h"
#include "sysfs/HidrawScan.h"
#include "sysfs/Uevent.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace tx90;

TEST(HidIdsTest, PairsAreReadAndWrittenInHex)
{
    // Each side takes one to four hex digits of either case, and white space round the pair is
    // allowed. Five digits, a sign, a stray letter, a third field or an empty side give nothing.
    const struct {
        const char* text;
        std::optional<HidIds> ids;
    } cases[] = {
        {"046d:c52b", HidIds{0x046D, 0xC52B}},
        {" 046D:C52B\n", HidIds{0x046D, 0xC52B}},
        {"1:2", HidIds{0x0001, 0x0002}},
        {"046d", std::nullopt},
        {"046d:", std::nullopt},
        {":c52b", std::nullopt},
        {"0046d:c52b", std::nullopt},
        {"046d:c52g", std::nullopt},
        {"046d:c52b:1", std::nullopt},
        {"-46d:c52b", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseHidIds(c.text), c.ids);
    }
    // Written back in lowercase, with each side padded to four digits: 0x0A1 becomes 00a1.
    EXPECT_EQ(FormatHidIds({0x046D, 0x0A1}), "046d:00a1");
}

TEST(UeventTest, AHidDevicesUeventGivesItsIdsNameAndInterface)
{
    // HID_ID holds bus, vendor and product: 0003 gives bus 3 and the 0000046D field gives vendor
    // 0x046D. The trailing input1 of HID_PHYS gives interface 1.
    const char* text = "DRIVER=hid-generic\n"
                       "HID_ID=0003:0000046D:0000C52B\n"
                       "HID_NAME=Some Vendor Gaming Keyboard\n"
                       "HID_PHYS=usb-0000:00:14.0-2/input1\n"
                       "HID_UNIQ=\n"
                       "MODALIAS=hid:b0003g0001v0000046Dp0000C52B\n";
    const std::optional<HidUevent> uevent = ParseHidUevent(text);
    ASSERT_TRUE(uevent.has_value());
    EXPECT_EQ(uevent->bus, 3);
    EXPECT_EQ(uevent->ids, (HidIds{0x046D, 0xC52B}));
    EXPECT_EQ(uevent->name, "Some Vendor Gaming Keyboard");
    EXPECT_EQ(uevent->phys, "usb-0000:00:14.0-2/input1");
    EXPECT_EQ(uevent->interfaceNumber, 1);
}

TEST(UeventTest, AnIdThatIsMissingOrMalformedGivesNoDevice)
{
    const struct {
        const char* name;
        const char* text;
        bool device;
    } cases[] = {
        {"no HID_ID", "HID_NAME=x\nHID_PHYS=y/input0\n", false},
        {"two fields", "HID_ID=0003:0000046D\n", false},
        {"product above 16 bits", "HID_ID=0003:0000046D:0001C52B\n", false},
        {"field too long", "HID_ID=0003:000000046D:0000C52B\n", false},
        {"not hex", "HID_ID=0003:0000046D:0000C5ZB\n", false},
        {"no trailing newline, phys without interface", "HID_PHYS=bluetooth\nHID_ID=0005:0000046D:0000C52B", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<HidUevent> uevent = ParseHidUevent(c.text);
        EXPECT_EQ(uevent.has_value(), c.device);
        // Only the last row gives a device, and its phys ends in no inputN, so it has no interface
        // number.
        if (uevent) {
            EXPECT_FALSE(uevent->interfaceNumber.has_value());
        }
    }
}

TEST(HidrawScanTest, EntriesComeInNumberOrderWithWhatCouldBeRead)
{
    QTemporaryDir root;
    const std::filesystem::path classFolder = std::filesystem::path(root.path().toStdString()) / "class" / "hidraw";
    const auto write = [](const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    };
    // hidraw3 gets no report_descriptor file. 'other' has no hidraw number and is left out of the
    // three entries.
    write(classFolder / "hidraw10" / "device" / "uevent", "HID_ID=0003:00001234:00005678\nHID_PHYS=usb-1/input2\n");
    write(classFolder / "hidraw10" / "device" / "report_descriptor", std::string("\x05\x0C", 2));
    write(classFolder / "hidraw2" / "device" / "uevent", "HID_NAME=no id\n");
    write(classFolder / "hidraw2" / "device" / "report_descriptor", std::string("\xC0", 1));
    write(classFolder / "hidraw3" / "device" / "uevent", "HID_ID=0003:00001234:00005678\nHID_PHYS=usb-1/input0\n");
    write(classFolder / "other" / "device" / "uevent", "HID_ID=0003:00001234:00005678\n");

    const std::vector<HidrawEntry> entries = ScanHidraw(root.path().toStdString());
    ASSERT_EQ(entries.size(), 3u);
    // Numeric order puts hidraw10 last, where ordering by text would put it first.
    EXPECT_EQ(entries[0].name, "hidraw2");
    EXPECT_EQ(entries[1].name, "hidraw3");
    EXPECT_EQ(entries[2].name, "hidraw10");
    EXPECT_FALSE(entries[0].uevent.has_value());
    EXPECT_NE(entries[0].descriptor.error.find("End Collection"), std::string::npos);
    EXPECT_NE(entries[1].descriptor.error.find("cannot be read"), std::string::npos);
    EXPECT_TRUE(entries[2].descriptor.value.has_value());
    // hidraw3 and hidraw10 sit on input0 and input2 of the same phys, so both give the key usb-1
    // with the interface part cut off.
    EXPECT_EQ(entries[1].DeviceKey(), "usb-1");
    EXPECT_EQ(entries[2].DeviceKey(), "usb-1");
    EXPECT_TRUE(ScanHidraw(root.filePath("missing").toStdString()).empty());
}
