/*
 * Finds the keyboard's command, event and LED channels among the parsed descriptors of one
 * device's interfaces. Each channel has its own test, and FindReport tries it on every report in
 * interface order, so the lowest interface and then its earliest fitting report wins.
 * MatchKeyboardShape runs the three searches and either fills all channels or explains what is
 * absent.
 */
#include "sysfs/KeyboardShape.h"

#include <functional>

namespace tx90 {

namespace {

using ReportTest = std::function<bool(const ReportDescriptor&, const ReportInfo&)>;

std::optional<ChannelPlace> FindReport(std::span<const ReportDescriptor> interfaces, const ReportTest& fits)
{
    for (std::size_t i = 0; i < interfaces.size(); ++i) {
        for (const ReportInfo& report : interfaces[i].reports) {
            if (fits(interfaces[i], report))
                return ChannelPlace{i, report.id};
        }
    }
    return std::nullopt;
}

bool IsCommandReport(const ReportDescriptor& descriptor, const ReportInfo& report, ReportKind kind)
{
    // Length counts the report id byte when the interface uses ids, so 63 bytes of data under id 4
    // make the 64 wanted.
    return report.kind == kind && report.id == kCommandReportId && report.HasVendorPage() &&
           descriptor.Length(report) == kCommandReportLength;
}

}  // namespace

ShapeMatch MatchKeyboardShape(std::span<const ReportDescriptor> interfaces)
{
    const std::optional<ChannelPlace> command =
        FindReport(interfaces, [](const ReportDescriptor& descriptor, const ReportInfo& report) {
            // The output report 4 is looked up in the same descriptor as the input being tested,
            // so both halves of the command channel must sit on one interface.
            const ReportInfo* output = descriptor.Find(ReportKind::Output, kCommandReportId);
            return IsCommandReport(descriptor, report, ReportKind::Input) && output != nullptr &&
                   IsCommandReport(descriptor, *output, ReportKind::Output);
        });
    // The event code is two bytes.
    const std::optional<ChannelPlace> consumer =
        FindReport(interfaces, [](const ReportDescriptor&, const ReportInfo& report) {
            return report.kind == ReportKind::Input && report.HasPage(kUsagePageConsumer) && report.bits >= 16;
        });
    const std::optional<ChannelPlace> led =
        FindReport(interfaces, [](const ReportDescriptor&, const ReportInfo& report) {
            return report.kind == ReportKind::Output && report.HasPage(kUsagePageLeds);
        });

    ShapeMatch match;
    const auto note = [&](const char* what) {
        // Each missing channel adds its sentence, joined by "; ", so every absence is told at
        // once.
        match.missing += (match.missing.empty() ? "" : "; ") + std::string(what);
    };
    if (!command)
        note("no interface has input and output report 4 of 64 bytes on a vendor usage page");
    if (!consumer)
        note("no interface has an input report on the consumer page");
    if (!led)
        note("no interface has an LED output report");
    // Channels are set only when all three were found; otherwise only missing is filled.
    if (command && consumer && led)
        match.channels = KeyboardChannels{*command, *consumer, *led};
    return match;
}

}  // namespace tx90
