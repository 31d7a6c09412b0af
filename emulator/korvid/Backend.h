#pragma once

#include "korvid/RequestTable.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace tx90 {

inline constexpr std::size_t kCommandReportSize = 64;

// What the exports need of the way a library reaches the keyboard: the stand-in's socket to the emulator,
// or the kernel's hidraw nodes. Command replies are delivered on one thread of the backend's, keyboard
// events and status changes on another.
class Backend {
public:
    virtual ~Backend() = default;

    // Ends and joins the backend's threads. Not from one of them.
    virtual void Stop() = 0;
    virtual bool IsDeliveryThread() const = 0;

    virtual uint32_t DeviceCount() const = 0;
    virtual RequestTable& Requests() = 0;

    // One command report to the keyboard: false when it was not taken (no keyboard, refused, gone).
    [[nodiscard]] virtual bool WriteReport(std::span<const uint8_t, kCommandReportSize> report) = 0;
    [[nodiscard]] virtual bool WriteStatus(std::span<const uint8_t, 2> bytes) = 0;
};

// Each library defines it: its backend, running, with its first look for the keyboard done, so the count
// is right as soon as Init returns.
std::shared_ptr<Backend> StartBackend();

}  // namespace tx90
