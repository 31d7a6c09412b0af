/*
 * Presents the emulated keyboard as a hidraw device tree under a chosen root, with
 * pseudo-terminals standing in for the device nodes. Plug writes each interface's uevent and
 * report_descriptor into a staging folder and renames it into sys/class/hidraw. It then opens one
 * pseudo-terminal pair per interface and links dev/hidrawN to its slave. Unplug undoes this and
 * closes the pairs, and the destructor calls it. The emulator polls the masters the host writes
 * to, Receive cuts what arrives into whole reports, and SendReply and SendEvent write to the
 * masters, dropping everything while unplugged.
 */
#include "emu/HidrawDevice.h"

#include "emu/HidDescriptors.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <termios.h>
#include <unistd.h>

namespace tx90 {

namespace {

namespace fs = std::filesystem;

// Indexes into both m_nodes and kInterfaces; node i appears as hidraw i.
constexpr std::size_t kKeysNode = 0;
constexpr std::size_t kConsumerNode = 1;
constexpr std::size_t kCommandNode = 2;

struct Interface {
    std::span<const uint8_t> descriptor;
    std::size_t inputLength;   // what the host reads: the longest input report with its id
    std::size_t outputLength;  // what the host writes
};

// The consumer interface takes no host writes (output length 0), so it is neither polled nor read;
// the command interface moves whole 64-byte reports both ways.
const std::array<Interface, 3> kInterfaces = {{
    {hid::kKeysAndLeds, 8, hid::kStatusReportLength},
    {hid::kConsumer, hid::kConsumerReportLength, 0},
    {hid::kCommands, std::tuple_size_v<Report>, std::tuple_size_v<Report>},
}};

// Zero-padded upper-case hex of the given width, e.g. Hex(0x1A2B, 8) gives 00001A2B.
std::string Hex(unsigned value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%0*X", digits, value);
    return text;
}

bool WriteFile(const fs::path& path, std::span<const uint8_t> bytes)
{
    // trunc replaces an earlier file; a failed open or write leaves the stream false, and that
    // becomes the result.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

std::string NodeName(std::size_t index)
{
    return "hidraw" + std::to_string(index);
}

}  // namespace

HidrawDevice::HidrawDevice(std::string root, uint16_t vendor, uint16_t product)
    : m_root(std::move(root)), m_vendor(vendor), m_product(product)
{
}

// Unplug removes the links and sysfs entries and closes every descriptor.
HidrawDevice::~HidrawDevice()
{
    Unplug();
}

std::string HidrawDevice::Prepare()
{
    std::error_code error;
    fs::create_directories(fs::path(m_root) / "sys" / "class", error);
    if (!error)
        fs::create_directories(fs::path(m_root) / "dev", error);
    // dev is made only if sys/class succeeded; the empty string means both folders exist.
    return error ? "cannot make the hidraw folders under " + m_root + ": " + error.message() : std::string();
}

std::string HidrawDevice::Plug()
{
    // Plugging an already plugged device does nothing.
    if (m_plugged)
        return {};
    // The entries are written aside and moved in whole: whoever looks sees all the interfaces or none.
    const fs::path classes = fs::path(m_root) / "sys" / "class";
    const fs::path staging = classes / "hidraw.new";
    std::error_code error;
    // Leftovers of an earlier plug that failed midway are cleared first.
    fs::remove_all(staging, error);
    const std::string ids = Hex(m_vendor, 8) + ":" + Hex(m_product, 8);
    for (std::size_t i = 0; i < kInterfaces.size(); ++i) {
        const fs::path device = staging / NodeName(i) / "device";
        fs::create_directories(device, error);
        const std::string uevent = "DRIVER=hid-generic\nHID_ID=0003:" + ids + "\nHID_NAME=Kelvane TX90 Keyboard\n" +
                                   "HID_PHYS=tx90-emu/input" + std::to_string(i) + "\nHID_UNIQ=\n";
        if (error ||
            !WriteFile(device / "uevent", std::span(reinterpret_cast<const uint8_t*>(uevent.data()), uevent.size())) ||
            !WriteFile(device / "report_descriptor", kInterfaces[i].descriptor))
            return "cannot write the hidraw entries under " + staging.string();
    }
    // The old folder goes first, since renaming a directory onto a non-empty one fails; its error
    // is overwritten by the rename's, which is the one checked.
    fs::remove_all(classes / "hidraw", error);
    fs::rename(staging, classes / "hidraw", error);
    if (error)
        return "cannot move the hidraw entries into place: " + error.message();
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        // The lengths are set before MakeNode, which uses inputLength as the terminal's minimum
        // read.
        m_nodes[i].inputLength = kInterfaces[i].inputLength;
        m_nodes[i].outputLength = kInterfaces[i].outputLength;
        if (std::string problem = MakeNode(m_nodes[i]); !problem.empty()) {
            // Closes whatever MakeNode has opened so far, including a node that failed partway.
            CloseNodes();
            return problem;
        }
    }
    // The nodes appear last, as the kernel's do after their sysfs entries.
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        char slave[128];
        // A stale link from an earlier run is removed first, because symlink fails when the path
        // already exists.
        const fs::path node = fs::path(m_root) / "dev" / NodeName(i);
        ::unlink(node.c_str());
        if (::ptsname_r(m_nodes[i].master, slave, sizeof(slave)) != 0 || ::symlink(slave, node.c_str()) != 0) {
            // Unplug removes the links already made, the sysfs entries and all pairs.
            Unplug();
            return "cannot make " + node.string() + ": " + std::strerror(errno);
        }
    }
    // Set only now, so Write sends nothing until every node exists.
    m_plugged = true;
    return {};
}

std::string HidrawDevice::MakeNode(Node& node)
{
    // The master is non-blocking, so Receive's read never waits; grantpt and unlockpt must succeed
    // before the slave can be opened.
    node.master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    char slave[128];
    if (node.master < 0 || ::grantpt(node.master) != 0 || ::unlockpt(node.master) != 0 ||
        ::ptsname_r(node.master, slave, sizeof(slave)) != 0)
        return std::string("cannot make a pseudo-terminal: ") + std::strerror(errno);
    node.slave = ::open(slave, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios settings{};
    if (node.slave < 0 || ::tcgetattr(node.slave, &settings) != 0)
        return std::string("cannot open a pseudo-terminal: ") + std::strerror(errno);
    ::cfmakeraw(&settings);
    // A read returns once a whole report is there, and poll says readable only then.
    settings.c_cc[VMIN] = static_cast<cc_t>(node.inputLength);
    // No timer: a read waits for the full minimum, e.g. 64 bytes on the command node.
    settings.c_cc[VTIME] = 0;
    if (::tcsetattr(node.slave, TCSANOW, &settings) != 0)
        return std::string("cannot set a pseudo-terminal raw: ") + std::strerror(errno);
    return {};
}

void HidrawDevice::Unplug()
{
    for (std::size_t i = 0; i < m_nodes.size(); ++i)
        ::unlink((fs::path(m_root) / "dev" / NodeName(i)).c_str());
    std::error_code error;
    const fs::path classes = fs::path(m_root) / "sys" / "class";
    // Renamed aside before deletion, so the hidraw folder vanishes in one step rather than file by
    // file; Unplug returns nothing, so errors here are ignored.
    fs::rename(classes / "hidraw", classes / "hidraw.old", error);
    fs::remove_all(classes / "hidraw.old", error);
    // Closing the masters hangs up whoever still holds a node, as a pulled cable does.
    CloseNodes();
    m_plugged = false;
}

void HidrawDevice::CloseNodes()
{
    for (Node& node : m_nodes) {
        if (node.slave >= 0)
            ::close(node.slave);
        if (node.master >= 0)
            ::close(node.master);
        // Resetting the node also clears its lengths and any partial report left in pending.
        node = Node{};
    }
}

std::vector<int> HidrawDevice::PolledFds() const
{
    if (!m_plugged)
        return {};
    // The consumer node is left out: the host never writes to it.
    return {m_nodes[kKeysNode].master, m_nodes[kCommandNode].master};
}

void HidrawDevice::Receive(int fd, Received& received)
{
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        Node& node = m_nodes[i];
        // Only the node owning fd is handled, with one read per call.
        if (node.master != fd || node.outputLength == 0)
            continue;
        uint8_t chunk[4096];
        const ssize_t count = ::read(fd, chunk, sizeof(chunk));
        // Zero or an error, including an empty non-blocking master, leaves pending as it was.
        if (count <= 0)
            return;
        node.pending.insert(node.pending.end(), chunk, chunk + count);
        std::size_t at = 0;
        // Takes every whole report; e.g. on the command node, 100 pending bytes yield one 64-byte
        // report and 36 bytes wait for the rest.
        for (; node.pending.size() - at >= node.outputLength; at += node.outputLength) {
            const auto report = std::span(node.pending).subspan(at, node.outputLength);
            if (i == kCommandNode) {
                Report command{};
                std::copy(report.begin(), report.end(), command.begin());
                received.commands.push_back(command);
            } else {
                // The LED node's reports are 2 bytes: the report id, then the LED bits.
                received.statuses.push_back({report[0], report[1]});
            }
        }
        // Only the consumed bytes are dropped, which keeps a partial report at the front.
        node.pending.erase(node.pending.begin(), node.pending.begin() + static_cast<std::ptrdiff_t>(at));
        return;
    }
}

void HidrawDevice::SendReply(const Report& reply)
{
    Write(m_nodes[kCommandNode], reply);
}

void HidrawDevice::SendEvent(std::array<uint8_t, 2> code)
{
    // The code bytes follow report id 2 in the order given; the descriptor makes the host read
    // them as one 16-bit value, least significant byte first.
    const std::array<uint8_t, hid::kConsumerReportLength> report = {hid::kConsumerReportId, code[0], code[1]};
    Write(m_nodes[kConsumerNode], report);
}

void HidrawDevice::Write(Node& node, std::span<const uint8_t> bytes)
{
    // While unplugged the masters are closed, so the report is dropped.
    if (!m_plugged)
        return;
    // A report nobody reads is lost, as on the bus; the node never holds the emulator up.
    [[maybe_unused]] const ssize_t written = ::write(node.master, bytes.data(), bytes.size());
}

}  // namespace tx90
