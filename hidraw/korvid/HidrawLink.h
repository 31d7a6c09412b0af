#pragma once

#include "korvid/Backend.h"
#include "korvid/DeliveryThread.h"
#include "korvid/FileDescriptor.h"
#include "sysfs/HidIds.h"
#include "sysfs/HidrawScan.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tx90 {

// The keyboard through the kernel's hidraw nodes. The device folder is watched with inotify: every node
// that appears or goes makes the library look again, and nothing is polled. One thread of the library's
// reads the open nodes with poll() and hands over the command replies; keyboard events and status changes
// go through a delivery thread. A node that hangs up or answers ENODEV or EIO is a disconnect.
class HidrawLink : public Backend {
public:
    HidrawLink(std::optional<HidIds> ids, HidrawRoots roots);
    ~HidrawLink() override;
    HidrawLink(const HidrawLink&) = delete;
    HidrawLink& operator=(const HidrawLink&) = delete;

    // Looks for the keyboard on the caller's thread, then starts the threads.
    void Start();
    void Stop() override;
    bool IsDeliveryThread() const override;

    uint32_t DeviceCount() const override;
    RequestTable& Requests() override { return m_requests; }

    // Written with write() on the caller's thread: true when the whole report went to the node.
    [[nodiscard]] bool WriteReport(std::span<const uint8_t, kCommandReportSize> report) override;
    [[nodiscard]] bool WriteStatus(std::span<const uint8_t, 2> bytes) override;

private:
    // One opened node and what its input reports are.
    struct Node {
        std::string name;
        std::shared_ptr<FileDescriptor> fd;
        std::size_t readLength = 0;  // the longest input report, with its id
        bool usesReportIds = false;
        bool command = false;   // its input report 4 is the command reply
        bool consumer = false;  // one of its input reports is the event channel's
        uint8_t consumerId = 0;
    };

    void Loop();
    // Finds the keyboard and opens its nodes when it is not attached yet.
    void LookForKeyboard(bool announce);
    void Detach();
    // Reads one input report; false when the node is gone.
    bool ReadReport(const Node& node);
    void OnWatchEvents();
    void SetCount(uint32_t count, bool announce);
    void Say(const std::string& line);

    const std::optional<HidIds> m_ids;
    const HidrawRoots m_roots;
    int m_inotifyFd = -1;
    int m_wakeFd = -1;
    bool m_started = false;
    std::vector<Node> m_nodes;  // the reader thread's, or Start's before that thread exists
    std::string m_lastSaid;     // a problem is said once, not at every look

    mutable std::mutex m_mutex;
    uint32_t m_count = 0;
    std::shared_ptr<FileDescriptor> m_commandFd;
    std::shared_ptr<FileDescriptor> m_ledFd;
    std::size_t m_ledLength = 0;  // as written: the report id byte (0 without ids), then the LED bits
    uint8_t m_ledId = 0;

    RequestTable m_requests;
    std::thread m_reader;
    std::atomic<std::thread::id> m_readerId{};
    DeliveryThread m_events;
};

}  // namespace tx90
