#pragma once

#include "emu/ControlCommand.h"
#include "emu/HidrawDevice.h"
#include "emu/Keyboard.h"
#include "emu/TraceLog.h"
#include "wire/Frame.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tx90 {

struct ServerSettings {
    std::string socketPath;
    std::string statePath;  // empty: memory only
    std::chrono::microseconds latency{0};
};

// The emulator's one thread: a poll loop over the listening socket, every peer and a signal descriptor,
// with replies held in a queue until their time has come. Libraries say hello and then send reports and
// status writes; control runs send one request, get one result and are closed. With a virtual hidraw
// device its nodes are polled too, and its reports go to the same keyboard.
class Server {
public:
    // hidraw: the virtual hidraw device, or none.
    Server(ServerSettings settings, Keyboard& keyboard, TraceLog& trace, HidrawDevice* hidraw = nullptr);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Serves until `quit`, SIGINT or SIGTERM; the exit code (1: cannot listen).
    int Run();

private:
    using Clock = std::chrono::steady_clock;
    enum class Role { New, Library, Control };
    struct Connection {
        int fd = -1;
        Role role = Role::New;
        FrameReader reader;
        std::vector<uint8_t> out;
        bool closeWhenSent = false;
        bool dead = false;
    };
    struct PendingReply {
        Clock::time_point due;
        uint64_t connection;
        Report reply;
    };

    bool Listen();
    void Accept();
    void Receive(uint64_t id, Connection& connection);
    void Flush(Connection& connection);
    void FlushBeforeExit(Connection& connection);
    void OnFrame(uint64_t id, Connection& connection, const Frame& frame);
    void OnReport(Connection& connection, uint64_t id, const std::vector<uint8_t>& payload);
    // One command report, whose reply goes back to `replyTo`; whether the keyboard took it.
    [[nodiscard]] bool TakeReport(const Report& request, uint64_t replyTo);
    void OnHidraw(int fd);
    void OnStatus(const std::vector<uint8_t>& payload);
    void OnControl(Connection& connection, const std::vector<uint8_t>& payload);
    std::pair<uint8_t, std::string> Execute(const ControlCommand& command);
    void Send(Connection& connection, FrameType type, std::span<const uint8_t> payload);
    void SendToLibraries(FrameType type, std::span<const uint8_t> payload);
    void PresenceChanged();
    void SendDueReplies();
    // A change the keyboard keeps is saved once the changes stop for a moment (a burst of writes, such
    // as a whole macro buffer, is one save rather than hundreds), at the latest a second after the
    // first unsaved change, and always before the emulator ends.
    void Save();
    void SaveIfDue(bool now);
    std::optional<Clock::duration> TimeUntilNextWake() const;

    ServerSettings m_settings;
    Keyboard& m_keyboard;
    TraceLog& m_trace;
    HidrawDevice* m_hidraw;
    int m_listenFd = -1;
    int m_signalFd = -1;
    bool m_stop = false;
    uint64_t m_nextId = 1;
    std::map<uint64_t, Connection> m_connections;
    std::deque<PendingReply> m_replies;               // due times never decrease: the latency is fixed
    std::optional<Clock::time_point> m_unsavedSince;  // the first change not yet in the state file
    std::optional<Clock::time_point> m_saveDue;
};

}  // namespace tx90
