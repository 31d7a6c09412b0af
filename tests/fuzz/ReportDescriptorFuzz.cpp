// What sysfs hands the hidraw library about a device it did not choose: a report descriptor and a uevent
// file. Neither parser may read past its input; a descriptor it accepts must describe reports a read
// buffer can hold, and matching the keyboard's shape on it must answer either channels or what is missing.
//
// Input: the first byte splits the rest into a uevent text and a descriptor (the byte, scaled, is the
// text's length).
#include "sysfs/KeyboardShape.h"
#include "sysfs/ReportDescriptor.h"
#include "sysfs/Uevent.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace {

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::span<const uint8_t> input(data + 1, size - 1);
    const std::size_t textLength = std::min<std::size_t>(input.size(), std::size_t{data[0]} * 2);
    const std::string_view text(reinterpret_cast<const char*>(input.data()), textLength);
    if (const std::optional<tx90::HidUevent> uevent = tx90::ParseHidUevent(text))
        Require(uevent->name.size() <= text.size() && uevent->phys.size() <= text.size());

    const tx90::ParsedDescriptor parsed = tx90::ParseReportDescriptor(input.subspan(textLength));
    Require(parsed.value.has_value() != !parsed.error.empty());
    if (!parsed.value)
        return 0;
    const tx90::ReportDescriptor& descriptor = *parsed.value;
    for (const tx90::ReportInfo& report : descriptor.reports) {
        Require(descriptor.Length(report) <= 16384 + 1);
        Require(descriptor.usesReportIds || report.id == 0);
        Require(descriptor.LongestInput() >= descriptor.Length(report) || report.kind != tx90::ReportKind::Input);
    }
    const std::vector<tx90::ReportDescriptor> interfaces{descriptor, descriptor};
    const tx90::ShapeMatch match = tx90::MatchKeyboardShape(interfaces);
    Require(match.channels.has_value() == match.missing.empty());
    if (match.channels)
        Require(match.channels->command.interface < interfaces.size() && match.channels->led.interface < interfaces.size());
    return 0;
}
