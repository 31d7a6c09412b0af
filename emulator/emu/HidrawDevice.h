#pragma once

#include "emu/Firmware.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tx90 {

// The keyboard as the kernel would present it over hidraw, under a folder a test names:
//   ROOT/sys/class/hidraw/hidrawN/device/{uevent,report_descriptor}  one entry per interface
//   ROOT/dev/hidrawN                                                 the node: a link to a pseudo-terminal
// hidraw0 is the keys and the LED output report, hidraw1 the keyboard events, hidraw2 the command channel.
// Each node is a pseudo-terminal in raw mode that hands a reader whole reports (its minimum read is the
// report's length), so a library opens it with open() and reads and writes reports as on hidraw. Plugging
// writes the sysfs entries and then makes the nodes; unplugging removes the nodes and hangs them up.
class HidrawDevice {
public:
    HidrawDevice(std::string root, uint16_t vendor, uint16_t product);
    ~HidrawDevice();
    HidrawDevice(const HidrawDevice&) = delete;
    HidrawDevice& operator=(const HidrawDevice&) = delete;

    // The folders, made empty; the error, or empty when done.
    std::string Prepare();
    // The error, or empty when the device is there.
    std::string Plug();
    void Unplug();

    // What the emulator polls: the command and LED nodes, which the host writes to.
    std::vector<int> PolledFds() const;
    struct Received {
        std::vector<Report> commands;
        std::vector<std::array<uint8_t, 2>> statuses;
    };
    // Takes what arrived on one polled descriptor; whole reports only, the rest waits for its bytes.
    void Receive(int fd, Received& received);

    void SendReply(const Report& reply);
    void SendEvent(std::array<uint8_t, 2> code);

private:
    struct Node {
        int master = -1;
        int slave = -1;  // kept open, so the master never sees a hang-up while the host's is closed
        std::size_t inputLength = 0;
        std::size_t outputLength = 0;  // what the host writes: cut into reports of this length
        std::vector<uint8_t> pending;
    };

    std::string MakeNode(Node& node);
    void Write(Node& node, std::span<const uint8_t> bytes);
    void CloseNodes();

    const std::string m_root;
    const uint16_t m_vendor;
    const uint16_t m_product;
    std::array<Node, 3> m_nodes;
    bool m_plugged = false;
};

}  // namespace tx90
