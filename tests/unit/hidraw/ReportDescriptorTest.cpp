/*
 * Parses the shared descriptor tables and checks what ParseReportDescriptor keeps of each report:
 * its kind and id, its bit count, the usage pages it names and the descriptor's application
 * usages. Length gives a report's size in bytes, adding the id byte when report ids are in use.
 * Malformed input must give no value and an error that holds the reason. MatchKeyboardShape then
 * searches a list of parsed interfaces for the command, consumer and LED channels, or names on one
 * line each piece it could not find.
 */
#include "Descriptors.h"

#include "sysfs/KeyboardShape.h"
#include "sysfs/ReportDescriptor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tx90;

namespace {

// Uses EXPECT rather than ASSERT, since a function that returns a value cannot use ASSERT. A
// failed parse gives an empty descriptor, so the checks after it fail rather than stop.
ReportDescriptor Parsed(const std::vector<uint8_t>& bytes)
{
    ParsedDescriptor parsed = ParseReportDescriptor(bytes);
    EXPECT_TRUE(parsed.value.has_value()) << parsed.error;
    return parsed.value.value_or(ReportDescriptor{});
}

}  // namespace

TEST(ReportDescriptorTest, BootKeyboardHasAnEightByteInputAndAnLedOutputWithoutIds)
{
    // Input: 8 modifier bits, 8 reserved bits and 6 keys of 8 bits make 64 bits, or 8 bytes.
    // Output: 5 LED bits and 3 padding bits make 1 byte. Neither report has an id byte.
    const ReportDescriptor keyboard = Parsed(descriptors::kBootKeyboard);
    EXPECT_FALSE(keyboard.usesReportIds);
    ASSERT_EQ(keyboard.reports.size(), 2u);
    const ReportInfo* input = keyboard.Find(ReportKind::Input, 0);
    const ReportInfo* output = keyboard.Find(ReportKind::Output, 0);
    ASSERT_NE(input, nullptr);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(keyboard.Length(*input), 8u);
    EXPECT_EQ(keyboard.Length(*output), 1u);
    EXPECT_EQ(input->usagePages, std::vector<uint16_t>{0x07});
    // The padding bits count in the length but name no page.
    EXPECT_EQ(output->usagePages, std::vector<uint16_t>{kUsagePageLeds});
    // An application usage holds its page in the upper 16 bits: Generic Desktop 0x0001 and
    // Keyboard 0x0006 give 0x00010006.
    EXPECT_EQ(keyboard.applications, std::vector<uint32_t>{0x00010006});
    EXPECT_EQ(keyboard.LongestInput(), 8u);
}

TEST(ReportDescriptorTest, ReportIdsAddTheirByteAndSeparateTheReports)
{
    const ReportDescriptor composite = Parsed(descriptors::kConsumerAndVendor);
    EXPECT_TRUE(composite.usesReportIds);
    const ReportInfo* consumer = composite.Find(ReportKind::Input, 2);
    const ReportInfo* commandIn = composite.Find(ReportKind::Input, 4);
    const ReportInfo* commandOut = composite.Find(ReportKind::Output, 4);
    ASSERT_NE(consumer, nullptr);
    ASSERT_NE(commandIn, nullptr);
    ASSERT_NE(commandOut, nullptr);
    EXPECT_EQ(composite.Find(ReportKind::Output, 2), nullptr);
    // 16 bits of consumer usage plus the id byte make 3 bytes. 63 vendor bytes plus the id make 64
    // bytes each way.
    EXPECT_EQ(composite.Length(*consumer), 3u);
    EXPECT_EQ(composite.Length(*commandIn), 64u);
    EXPECT_EQ(composite.Length(*commandOut), 64u);
    EXPECT_TRUE(consumer->HasPage(kUsagePageConsumer));
    EXPECT_FALSE(consumer->HasVendorPage());
    EXPECT_TRUE(commandIn->HasVendorPage());
    EXPECT_EQ(composite.applications, (std::vector<uint32_t>{0x000C0001, 0xFF000001}));
    EXPECT_EQ(composite.LongestInput(), 64u);
}

TEST(ReportDescriptorTest, PopRestoresTheGlobalsAndAFourByteUsageNamesItsPage)
{
    const ReportDescriptor mouse = Parsed(descriptors::kPushPopAndExtendedUsage);
    const ReportInfo* input = mouse.Find(ReportKind::Input, 1);
    ASSERT_NE(input, nullptr);
    // Push saves 8 x 2. Inside it, 16 x 1 gives 16 bits. After Pop the X and Y input takes the
    // restored 8 x 2, another 16 bits, so 32 bits plus the id byte make 5 bytes. The four-byte
    // usage 0x000C0238 carries page 0x000C in its upper half, which is why the consumer page comes
    // first.
    EXPECT_EQ(input->bits, 32u);
    EXPECT_EQ(input->usagePages, (std::vector<uint16_t>{kUsagePageConsumer, 0x01}));
    EXPECT_EQ(mouse.Length(*input), 5u);
}

TEST(ReportDescriptorTest, MalformedDescriptorsAreRefusedWithTheReason)
{
    std::vector<uint8_t> tooLong(kMaxDescriptorSize + 1, 0x00);
    std::vector<uint8_t> deepPush(17, 0xA4);
    // Traced: 0x26 asks for two data bytes with one left, and 0xFE declares five with one left.
    // 0x86 carries 0x0100, which is 256. The 0x77 and 0x97 items set Report Size 65536 and Report
    // Count 256, each in four little-endian bytes. Seventeen Push items in a row nest deeper than
    // allowed.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"item cut short", {0x05, 0x01, 0x26, 0xFF}, "runs past the end"},
        {"long item cut short", {0xFE, 0x05, 0x00, 0x01}, "runs past the end"},
        {"pop without push", {0xB4}, "Pop without a Push"},
        {"end without collection", {0xC0}, "End Collection without"},
        {"report id 0", {0x85, 0x00}, "outside 1-255"},
        {"report id above a byte", {0x86, 0x00, 0x01}, "outside 1-255"},
        {"push too deep", deepPush, "Push nests too deep"},
        {"longer than hidraw carries",
         {0x85, 0x04, 0x77, 0x00, 0x00, 0x01, 0x00, 0x97, 0x00, 0x01, 0x00, 0x00, 0x81, 0x02},
         "longer than hidraw carries"},
        {"longer than the kernel gives", tooLong, "longer than 4096"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedDescriptor parsed = ParseReportDescriptor(c.bytes);
        EXPECT_FALSE(parsed.value.has_value());
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << parsed.error;
    }
}

TEST(KeyboardShapeTest, TheKeyboardsChannelsAreFoundAcrossItsInterfaces)
{
    const std::vector<ReportDescriptor> interfaces = {Parsed(descriptors::kBootKeyboard),
                                                      Parsed(descriptors::kConsumerAndVendor)};
    const ShapeMatch match = MatchKeyboardShape(interfaces);
    ASSERT_TRUE(match.channels.has_value()) << match.missing;
    // The index into the list names the interface. The vendor and consumer reports are in the
    // second; the LED output is in the first, which uses no report ids and so gives id 0.
    EXPECT_EQ(match.channels->command.interface, 1u);
    EXPECT_EQ(match.channels->command.reportId, kCommandReportId);
    EXPECT_EQ(match.channels->consumer.interface, 1u);
    EXPECT_EQ(match.channels->consumer.reportId, 2);
    EXPECT_EQ(match.channels->led.interface, 0u);
    EXPECT_EQ(match.channels->led.reportId, 0);
}

TEST(KeyboardShapeTest, EachMissingPieceIsNamed)
{
    std::vector<uint8_t> shortCommand = descriptors::kConsumerAndVendor;
    // Counting back from End Collection, size - 10 is the Report Count of 63. Changed to 31, it
    // gives 31 bytes plus the id, so 32 rather than the 64 the command channel needs.
    shortCommand[shortCommand.size() - 10] = 0x1F;  // Report Count (31): 32-byte reports
    // Drops the last five bytes, Usage (3), the Output item and End Collection, so only the input
    // half of report 4 remains.
    std::vector<uint8_t> inputOnly(descriptors::kConsumerAndVendor.begin(), descriptors::kConsumerAndVendor.end() - 5);
    inputOnly.push_back(0xC0);  // the vendor collection without its output report
    const struct {
        const char* name;
        std::vector<std::vector<uint8_t>> interfaces;
        std::vector<const char*> missing;
    } cases[] = {
        {"no LED report", {descriptors::kConsumerAndVendor}, {"LED output report"}},
        {"command reports too short", {descriptors::kBootKeyboard, shortCommand}, {"report 4 of 64 bytes"}},
        {"no command output", {descriptors::kBootKeyboard, inputOnly}, {"report 4 of 64 bytes"}},
        {"a plain keyboard", {descriptors::kBootKeyboard}, {"report 4 of 64 bytes", "consumer page"}},
        {"nothing at all", {}, {"report 4 of 64 bytes", "consumer page", "LED output report"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ReportDescriptor> interfaces;
        for (const std::vector<uint8_t>& bytes : c.interfaces)
            interfaces.push_back(Parsed(bytes));
        const ShapeMatch match = MatchKeyboardShape(interfaces);
        EXPECT_FALSE(match.channels.has_value());
        for (const char* piece : c.missing)
            EXPECT_NE(match.missing.find(piece), std::string::npos) << match.missing;
        EXPECT_EQ(match.missing.find('\n'), std::string::npos) << "one line";
    }
}
