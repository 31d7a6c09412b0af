#pragma once

#include "sysfs/ReportDescriptor.h"
#include "sysfs/Uevent.h"

#include <optional>
#include <string>
#include <vector>

namespace tx90 {

// Where the kernel's views are: the sysfs root ("/sys") and the device folder ("/dev"). The environment's
// TX90_SYSFS_ROOT and TX90_DEV_ROOT move them, so a test can lay out a device of its own.
struct HidrawRoots {
    std::string sysfs;
    std::string dev;
};
HidrawRoots HidrawRootsFromEnvironment();

// One hidraw node as sysfs describes it (class/hidraw/NAME/device/{uevent,report_descriptor}).
struct HidrawEntry {
    std::string name;                 // "hidraw3"; the node is the device folder's entry of that name
    std::optional<HidUevent> uevent;  // empty when unreadable or without a HID_ID
    ParsedDescriptor descriptor;
    // The physical device the interface belongs to: HID_PHYS without its "/inputN".
    std::string DeviceKey() const;
};

// Every hidraw entry, in the order of their numbers.
std::vector<HidrawEntry> ScanHidraw(const std::string& sysfsRoot);

}  // namespace tx90
