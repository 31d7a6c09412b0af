#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tx90 {

enum class ReportKind : uint8_t { Input, Output, Feature };

inline constexpr uint16_t kUsagePageLeds = 0x08;
inline constexpr uint16_t kUsagePageConsumer = 0x0C;
inline constexpr uint16_t kUsagePageVendorFirst = 0xFF00;

// One report of an interface as its report descriptor lays it out: the data fields of every main item
// with that kind and id, summed, and the usage pages of those fields.
struct ReportInfo {
    ReportKind kind = ReportKind::Input;
    uint8_t id = 0;  // 0 when the descriptor uses no report ids
    uint32_t bits = 0;
    std::vector<uint16_t> usagePages;  // each page once, in order of appearance

    bool HasPage(uint16_t page) const;
    bool HasVendorPage() const;
};

struct ReportDescriptor {
    bool usesReportIds = false;
    std::vector<ReportInfo> reports;
    std::vector<uint32_t> applications;  // top-level application collections: page << 16 | usage

    const ReportInfo* Find(ReportKind kind, uint8_t id) const;
    // Bytes of one report as hidraw reads and writes it: the report id first, when ids are in use.
    std::size_t Length(const ReportInfo& report) const;
    // The buffer a read of this interface needs for any of its input reports.
    std::size_t LongestInput() const;
};

struct ParsedDescriptor {
    std::optional<ReportDescriptor> value;
    std::string error;  // why value is empty
};

// The kernel hands over at most this many bytes of descriptor.
inline constexpr std::size_t kMaxDescriptorSize = 4096;

// Reads the items of a HID report descriptor (HID 1.11, section 6.2.2). Refuses, with the reason, an item
// running past the end, a Pop without a Push, an End Collection without a Collection, report id 0, nesting
// deeper than any device needs, and a report longer than hidraw carries.
ParsedDescriptor ParseReportDescriptor(std::span<const uint8_t> bytes);

}  // namespace tx90
