/*
 * Lists the kernel's hidraw nodes under a sysfs root that the environment can move. ScanHidraw
 * walks class/hidraw, reads each entry's uevent and report descriptor through ReadSmallFile,
 * parses both, and returns the entries sorted by node number; DeviceKey then lets callers group
 * the entries of one physical device.
 */
#include "sysfs/HidrawScan.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tx90 {

namespace {

std::string Variable(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

std::optional<std::string> ReadSmallFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string text;
    // sysfs files are small; a report descriptor is at most 4096 bytes, one more says it is longer.
    text.resize(kMaxDescriptorSize + 1);
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // gcount trims the buffer to what was read, so a short file keeps its true length and an
    // overlong descriptor arrives one byte too long for the parser to refuse.
    text.resize(static_cast<std::size_t>(file.gcount()));
    return text;
}

unsigned long NodeNumber(const std::string& name)
{
    // Skips the six letters of "hidraw": "hidraw12" gives 12, so hidraw12 sorts after hidraw2 and
    // not before it as text would.
    return std::strtoul(name.c_str() + 6, nullptr, 10);
}

}  // namespace

HidrawRoots HidrawRootsFromEnvironment()
{
    return {Variable("TX90_SYSFS_ROOT", "/sys"), Variable("TX90_DEV_ROOT", "/dev")};
}

std::string HidrawEntry::DeviceKey() const
{
    // Without a uevent the node's own name is the key, so such a node stands alone.
    if (!uevent)
        return name;
    const std::string& phys = uevent->phys;
    const auto slash = phys.rfind("/input");
    // "usb-1-2/input1" gives "usb-1-2", shared by every interface of that device; a phys with no
    // "/input" is kept whole.
    return slash == std::string::npos ? phys : phys.substr(0, slash);
}

std::vector<HidrawEntry> ScanHidraw(const std::string& sysfsRoot)
{
    std::vector<HidrawEntry> entries;
    const std::filesystem::path folder = std::filesystem::path(sysfsRoot) / "class" / "hidraw";
    std::error_code error;
    // The error code makes a missing folder give an empty list instead of throwing.
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = item.path().filename().string();
        if (!name.starts_with("hidraw"))
            continue;
        HidrawEntry entry;
        entry.name = name;
        if (const std::optional<std::string> uevent = ReadSmallFile(item.path() / "device" / "uevent"))
            entry.uevent = ParseHidUevent(*uevent);
        if (const std::optional<std::string> bytes = ReadSmallFile(item.path() / "device" / "report_descriptor"))
            entry.descriptor =
                ParseReportDescriptor(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
        else
            entry.descriptor.error = "the report descriptor cannot be read";
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(),
              [](const HidrawEntry& a, const HidrawEntry& b) { return NodeNumber(a.name) < NodeNumber(b.name); });
    return entries;
}

}  // namespace tx90
