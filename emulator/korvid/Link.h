#pragma once

#include "korvid/Backend.h"
#include "korvid/DeliveryThread.h"
#include "korvid_api.h"
#include "wire/Frame.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace tx90 {

// The library's connection to the emulated keyboard and everything that hangs on it: the standing
// requests, the count of keyboards, and two threads: the socket reader, which also hands over the
// command replies, and the delivery of keyboard events and status changes. While no emulator answers, the reader tries again about every 100 ms.
class Link : public Backend {
public:
    explicit Link(std::string socketPath);
    ~Link() override;
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // Makes the first connection attempt on the caller's thread (bounded), so the count is right as
    // soon as this returns, then starts the threads.
    void Start();
    void Stop() override;
    bool IsDeliveryThread() const override;

    uint32_t DeviceCount() const override;
    RequestTable& Requests() override { return m_requests; }

    // Sends one report and waits for the keyboard to take it: false when refused, absent or gone.
    [[nodiscard]] bool WriteReport(std::span<const uint8_t, kCommandReportSize> report) override;
    [[nodiscard]] bool WriteStatus(std::span<const uint8_t, 2> bytes) override;

private:
    int Connect(std::chrono::milliseconds timeout, bool& present);
    void ReadLoop(int fd);
    bool TakeFrames();
    bool Pump(int fd);
    bool WaitForStop(std::chrono::milliseconds timeout) const;
    void Attach(int fd, bool present, bool announce);
    void Detach(int fd);
    void UpdatePresence(bool present);
    uint32_t CountLocked() const { return m_connected && m_present ? 1 : 0; }
    void AnnounceIfChanged(uint32_t before, uint32_t after);
    bool Send(FrameType type, std::span<const uint8_t> payload);

    const std::string m_socketPath;
    int m_wakeFd = -1;
    bool m_started = false;
    FrameReader m_frames;  // the reader thread's, or Start's before that thread exists
    RequestTable m_requests;

    mutable std::mutex m_mutex;
    std::condition_variable m_ackArrived;
    bool m_stopping = false;
    bool m_connected = false;
    bool m_present = false;
    uint32_t m_lastSequence = 0;
    uint32_t m_awaitedSequence = 0;
    std::optional<bool> m_ack;

    std::mutex m_sendMutex;
    int m_sendFd = -1;

    std::mutex m_writeMutex;  // one report waits for its acknowledgement at a time

    std::thread m_reader;  // reads the socket and delivers command replies
    std::atomic<std::thread::id> m_readerId{};
    DeliveryThread m_events;  // delivers keyboard events and status changes
};

}  // namespace tx90
