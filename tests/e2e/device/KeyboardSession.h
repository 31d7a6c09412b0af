#pragma once

#include "EmulatorProcess.h"

#include "device/DeviceLink.h"

#include <QString>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

// An emulated keyboard of the test's own with the real HID service library the test program runs against
// (KorvidBackend.h) and a device link on it.
class KeyboardSession {
public:
    explicit KeyboardSession(QStringList emulatorArguments = {});

    bool Ready() const { return m_ready; }
    EmulatorProcess& Emulator() { return m_emulator; }
    DeviceLink& Link() { return *m_link; }

    // Waits until the library reports `count` keyboards (polled, bounded).
    bool WaitForCount(int count);
    // The presence changes the library reported so far.
    std::vector<int> PresenceChanges();
    bool WaitForPresenceChange(int count);

    // The command reports the emulator received since the trace was last cleared, as byte arrays.
    std::vector<QByteArray> ReportsOut() const;

private:
    class Sink : public LinkEventSink {
    public:
        void OnKeyboardEvent(uint16_t code) override;
        void OnPresenceChange(int count) override;
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<int> presence;
        std::vector<uint16_t> events;
    };

    EmulatorProcess m_emulator;
    Sink m_sink;  // outlives the link, which calls it
    std::unique_ptr<DeviceLink> m_link;
    bool m_ready = false;
};
