/*
 * Parses a HID report descriptor into the reports it declares, each with its kind, id, length in
 * bits and the usage pages of its data fields, plus the usages of its top-level application
 * collections. Reader::Run walks the items one by one, hands Main, Global and Local items to their
 * methods, and stops at the first error with its byte offset. Global state and the Push stack
 * persist across items, while local usages apply only to the next main item. ReportInfo and
 * ReportDescriptor answer lookups over the finished list.
 */
#include "sysfs/ReportDescriptor.h"

#include <algorithm>
#include <array>

namespace tx90 {

namespace {

// Bits 2 and 3 of an item's prefix byte; Reserved items are read past and ignored.
enum class ItemType : uint8_t { Main = 0, Global = 1, Local = 2, Reserved = 3 };

enum MainTag : uint8_t { kInput = 0x8, kOutput = 0x9, kCollection = 0xA, kFeature = 0xB, kEndCollection = 0xC };
enum GlobalTag : uint8_t {
    kUsagePage = 0x0,
    kReportSize = 0x7,
    kReportId = 0x8,
    kReportCount = 0x9,
    kPush = 0xA,
    kPop = 0xB
};
enum LocalTag : uint8_t { kUsage = 0x0, kUsageMinimum = 0x1 };

// A long item is this prefix, a data size byte, a tag byte and that many data bytes.
constexpr uint8_t kLongItemPrefix = 0xFE;
constexpr uint8_t kApplicationCollection = 0x01;
// These bound the Push and collection stacks; going past either ends the parse with an error.
constexpr std::size_t kMaxPushDepth = 16;
constexpr std::size_t kMaxCollectionDepth = 64;
// hidraw moves at most 16 KiB a report (HID_MAX_BUFFER_SIZE).
constexpr uint32_t kMaxReportBits = 16384u * 8u;

struct Globals {
    uint16_t usagePage = 0;
    uint32_t reportSize = 0;
    uint32_t reportCount = 0;
    uint8_t reportId = 0;
};

struct Locals {
    std::vector<uint32_t> usages;  // as written: a four-byte usage carries its page in the high half

    void Clear() { usages.clear(); }
};

// Little-endian with no sign extension: bytes 0x00 0x10 give 0x1000, and 0xFF alone gives 255.
uint32_t Unsigned(std::span<const uint8_t> data)
{
    uint32_t value = 0;
    for (std::size_t i = 0; i < data.size(); ++i)
        value |= static_cast<uint32_t>(data[i]) << (8 * i);
    return value;
}

class Reader {
public:
    ParsedDescriptor Run(std::span<const uint8_t> bytes);

private:
    std::string Main(uint8_t tag, uint32_t data, std::size_t size);
    std::string Global(uint8_t tag, uint32_t data);
    void Local(uint8_t tag, uint32_t data, std::size_t size);
    std::string AddField(ReportKind kind, bool constant);

    ReportDescriptor m_descriptor;
    Globals m_globals;
    std::vector<Globals> m_pushed;
    Locals m_locals;
    std::vector<uint8_t> m_collections;  // the type of each open collection
};

ParsedDescriptor Reader::Run(std::span<const uint8_t> bytes)
{
    // The size limit is checked before any item is read.
    if (bytes.size() > kMaxDescriptorSize)
        return {std::nullopt, "the descriptor is longer than " + std::to_string(kMaxDescriptorSize) + " bytes"};
    std::size_t at = 0;
    while (at < bytes.size()) {
        const uint8_t prefix = bytes[at];
        if (prefix == kLongItemPrefix) {
            // Long items carry no meaning any device uses; only their length matters.
            if (at + 2 >= bytes.size() || at + 3 + bytes[at + 1] > bytes.size())
                return {std::nullopt, "a long item runs past the end at byte " + std::to_string(at)};
            // Skips prefix, size byte, tag byte and data: a size byte of 2 moves five bytes on.
            at += 3 + bytes[at + 1];
            continue;
        }
        static constexpr std::array<std::size_t, 4> kSizes = {0, 1, 2, 4};
        // The low two bits give the data size, where code 3 means four bytes. Prefix 0x75 (binary
        // 0111 0101) has size code 1, so one data byte, type 1 Global, and tag 7, Report Size.
        const std::size_t size = kSizes[prefix & 0x3];
        if (at + 1 + size > bytes.size())
            return {std::nullopt, "an item runs past the end at byte " + std::to_string(at)};
        const uint32_t data = Unsigned(bytes.subspan(at + 1, size));
        const auto type = static_cast<ItemType>((prefix >> 2) & 0x3);
        const auto tag = static_cast<uint8_t>(prefix >> 4);
        std::string error;
        if (type == ItemType::Main)
            error = Main(tag, data, size);
        else if (type == ItemType::Global)
            error = Global(tag, data);
        else if (type == ItemType::Local)
            Local(tag, data, size);
        if (!error.empty())
            return {std::nullopt, error + " (byte " + std::to_string(at) + ")"};
        at += 1 + size;
    }
    return {std::move(m_descriptor), {}};
}

std::string Reader::Main(uint8_t tag, uint32_t data, std::size_t size)
{
    std::string error;
    switch (tag) {
    case kInput:
        // Bit 0 of a main item's data is Constant, which AddField counts toward length but not
        // toward pages.
        error = AddField(ReportKind::Input, (data & 1) != 0);
        break;
    case kOutput:
        error = AddField(ReportKind::Output, (data & 1) != 0);
        break;
    case kFeature:
        error = AddField(ReportKind::Feature, (data & 1) != 0);
        break;
    case kCollection: {
        if (m_collections.size() == kMaxCollectionDepth)
            return "collections nest too deep";
        const auto collectionType = static_cast<uint8_t>(size == 0 ? 0 : data & 0xFF);
        // Only an Application collection at the top level is recorded, with its first usage; a
        // short usage takes the current page into its high half, so page 0x01 with usage 0x06
        // records 0x00010006.
        if (m_collections.empty() && collectionType == kApplicationCollection && !m_locals.usages.empty()) {
            const uint32_t usage = m_locals.usages.front();
            m_descriptor.applications.push_back(usage > 0xFFFF ? usage : (uint32_t{m_globals.usagePage} << 16) | usage);
        }
        m_collections.push_back(collectionType);
        break;
    }
    case kEndCollection:
        if (m_collections.empty())
            return "End Collection without a Collection";
        m_collections.pop_back();
        break;
    default:
        break;
    }
    // Local items describe only the main item that follows, so they are dropped after every main
    // item, whatever its tag.
    m_locals.Clear();
    return error;
}

std::string Reader::Global(uint8_t tag, uint32_t data)
{
    switch (tag) {
    case kUsagePage:
        m_globals.usagePage = static_cast<uint16_t>(data);
        break;
    case kReportSize:
        m_globals.reportSize = data;
        break;
    case kReportCount:
        m_globals.reportCount = data;
        break;
    case kReportId:
        // Zero is refused because a report id of 0 stands for a descriptor without ids; any id
        // marks the whole descriptor as using them, which adds a byte to every Length.
        if (data == 0 || data > 0xFF)
            return "report id " + std::to_string(data) + " is outside 1-255";
        m_globals.reportId = static_cast<uint8_t>(data);
        m_descriptor.usesReportIds = true;
        break;
    case kPush:
        if (m_pushed.size() == kMaxPushDepth)
            return "Push nests too deep";
        // Push saves the whole global state, report id included, and Pop restores it.
        m_pushed.push_back(m_globals);
        break;
    case kPop:
        if (m_pushed.empty())
            return "Pop without a Push";
        m_globals = m_pushed.back();
        m_pushed.pop_back();
        break;
    default:
        break;
    }
    return {};
}

void Reader::Local(uint8_t tag, uint32_t data, std::size_t size)
{
    // Only the pages matter here: a usage range counts by its minimum, which carries the page as a usage does.
    if (tag != kUsage && tag != kUsageMinimum)
        return;
    // Short usages are kept as 16 bits, so a stored value above 0xFFFF means a page came with it.
    m_locals.usages.push_back(size == 4 ? data : data & 0xFFFF);
}

std::string Reader::AddField(ReportKind kind, bool constant)
{
    // The product is taken in 64 bits, so a size and count near 2^32 cannot wrap before the limit
    // check.
    const uint64_t bits = uint64_t{m_globals.reportSize} * m_globals.reportCount;
    auto found = std::find_if(m_descriptor.reports.begin(), m_descriptor.reports.end(), [&](const ReportInfo& report) {
        return report.kind == kind && report.id == m_globals.reportId;
    });
    // Fields of the same kind and id add up into one report in any order they come; a new pair
    // starts at zero bits.
    if (found == m_descriptor.reports.end()) {
        m_descriptor.reports.push_back({kind, m_globals.reportId, 0, {}});
        found = std::prev(m_descriptor.reports.end());
    }
    // The limit is 131072 bits, summed over all fields of the report.
    if (found->bits + bits > kMaxReportBits)
        return "report " + std::to_string(m_globals.reportId) + " is longer than hidraw carries";
    found->bits += static_cast<uint32_t>(bits);
    // Padding names no usage; it belongs to no page.
    if (constant || bits == 0)
        return {};
    std::vector<uint16_t> pages;
    for (const uint32_t usage : m_locals.usages)
        pages.push_back(usage > 0xFFFF ? static_cast<uint16_t>(usage >> 16) : m_globals.usagePage);
    // A field with no usages still takes the current page.
    if (pages.empty())
        pages.push_back(m_globals.usagePage);
    for (const uint16_t page : pages) {
        // Each page is kept once, in the order first seen.
        if (!found->HasPage(page))
            found->usagePages.push_back(page);
    }
    return {};
}

}  // namespace

bool ReportInfo::HasPage(uint16_t page) const
{
    return std::find(usagePages.begin(), usagePages.end(), page) != usagePages.end();
}

bool ReportInfo::HasVendorPage() const
{
    return std::any_of(usagePages.begin(), usagePages.end(),
                       [](uint16_t page) { return page >= kUsagePageVendorFirst; });
}

const ReportInfo* ReportDescriptor::Find(ReportKind kind, uint8_t id) const
{
    const auto found = std::find_if(reports.begin(), reports.end(),
                                    [&](const ReportInfo& report) { return report.kind == kind && report.id == id; });
    return found == reports.end() ? nullptr : &*found;
}

std::size_t ReportDescriptor::Length(const ReportInfo& report) const
{
    // Bits round up to whole bytes: 504 bits make 63 bytes, and 64 when the descriptor uses report
    // ids.
    return (report.bits + 7) / 8 + (usesReportIds ? 1 : 0);
}

std::size_t ReportDescriptor::LongestInput() const
{
    std::size_t longest = 0;
    for (const ReportInfo& report : reports) {
        if (report.kind == ReportKind::Input)
            longest = std::max(longest, Length(report));
    }
    // Zero when the descriptor has no input reports.
    return longest;
}

ParsedDescriptor ParseReportDescriptor(std::span<const uint8_t> bytes)
{
    // A fresh Reader for each call, so no globals, stacks or reports carry over between
    // descriptors.
    return Reader().Run(bytes);
}

}  // namespace tx90
