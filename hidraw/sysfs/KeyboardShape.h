#pragma once

#include "sysfs/ReportDescriptor.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tx90 {

inline constexpr uint8_t kCommandReportId = 4;
inline constexpr std::size_t kCommandReportLength = 64;  // with the report id, as the program builds it

// Where one channel of the keyboard is: which of the device's interfaces, and the report id there.
struct ChannelPlace {
    std::size_t interface = 0;
    uint8_t reportId = 0;
};

// The keyboard's three channels among its interfaces: the command channel is report id 4, 64 bytes in and
// out, on a vendor usage page; the event channel an input report on the consumer page; the status bytes
// go where the LED output report is.
struct KeyboardChannels {
    ChannelPlace command;
    ChannelPlace consumer;
    ChannelPlace led;
};

struct ShapeMatch {
    std::optional<KeyboardChannels> channels;
    std::string missing;  // when channels is empty: what was not found, in words
};

// `interfaces` are the report descriptors of one device's interfaces; the first fit of each channel wins.
ShapeMatch MatchKeyboardShape(std::span<const ReportDescriptor> interfaces);

}  // namespace tx90
