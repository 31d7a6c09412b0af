/*
 * Serves one emulated Keyboard to local clients over a Unix stream socket, and optionally through
 * a virtual hidraw device, from a single-threaded ppoll loop. A connection starts as New and
 * becomes a Library after a Hello of the right protocol version, or a Control after its one
 * control frame, which is answered and then closed. Reports reach the keyboard through TakeReport,
 * and their replies wait in m_replies until the configured latency has passed. Memory changes
 * schedule a delayed save, and presence changes go to every library and the hidraw device.
 * Connections are erased only at the end of a loop round, so references taken during a round stay
 * valid.
 */
#include "emu/Server.h"

#include "emu/Dump.h"
#include "emu/StateFile.h"
#include "wire/UnixSocket.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <poll.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tx90 {

namespace {

// A library sends at most a report frame, a control run at most its words.
constexpr std::size_t kMaxPeerBody = 1 + kMaxControlPayload;
// A peer that stops reading is dropped rather than buffered without end.
constexpr std::size_t kMaxPendingOut = 16u << 20;
// One recv of up to this many bytes per readiness; more data waits for the next round.
constexpr std::size_t kReadChunk = 64u << 10;
constexpr int kExitFlushMs = 1000;
// A save runs 50 ms after the last change, but never later than 1 s after the first unsaved one.
// With changes every 10 ms, the saves land at about 1 s intervals.
constexpr auto kSaveQuietTime = std::chrono::milliseconds(50);
constexpr auto kSaveMaxDelay = std::chrono::milliseconds(1000);
// Replies to reports that came through the virtual hidraw device; connections count from 1.
constexpr uint64_t kHidrawPeer = 0;

void Complain(const std::string& text)
{
    std::cerr << "tx90-emu: " << text << '\n';
}

// Splits on zero bytes. Consecutive zeros give empty words, and bytes after the last zero are
// dropped: "a\0b" gives only "a".
std::vector<std::string> WordsOf(const std::vector<uint8_t>& payload)
{
    std::vector<std::string> words;
    std::string word;
    for (const uint8_t byte : payload) {
        if (byte == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word.push_back(static_cast<char>(byte));
        }
    }
    return words;
}

}  // namespace

Server::Server(ServerSettings settings, Keyboard& keyboard, TraceLog& trace, HidrawDevice* hidraw)
    : m_settings(std::move(settings)), m_keyboard(keyboard), m_trace(trace), m_hidraw(hidraw)
{
}

Server::~Server()
{
    for (auto& [id, connection] : m_connections)
        ::close(connection.fd);
    // Only a socket that was bound owns the path, so only then is it unlinked.
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
        ::unlink(m_settings.socketPath.c_str());
    }
    if (m_signalFd >= 0)
        ::close(m_signalFd);
}

// Replaces a stale socket file but refuses a path that is not a socket, or one where another
// emulator still accepts connections.
bool Server::Listen()
{
    const std::string& path = m_settings.socketPath;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) {
        if (!S_ISSOCK(info.st_mode)) {
            Complain(path + " exists and is not a socket");
            return false;
        }
        // A successful connect means a live emulator owns the path; a refused one means the file
        // was left behind.
        const int other = ConnectUnix(path);
        if (other >= 0) {
            ::close(other);
            Complain("another emulator already answers at " + path);
            return false;
        }
        ::unlink(path.c_str());  // left behind by an emulator that died
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    m_listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_listenFd < 0) {
        Complain(std::string("cannot create a socket: ") + std::strerror(errno));
        return false;
    }
    // The socket is the user's alone from the moment it exists.
    const mode_t previous = ::umask(0077);
    const int bound = ::bind(m_listenFd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    // Saved at once because the umask call comes before the error is reported.
    const int bindError = errno;
    ::umask(previous);
    if (bound != 0) {
        Complain("cannot listen at " + path + ": " + std::strerror(bindError));
        ::close(m_listenFd);
        m_listenFd = -1;
        return false;
    }
    // On this failure m_listenFd stays set, so the destructor closes it and unlinks the path.
    if (::chmod(path.c_str(), 0600) != 0 || ::listen(m_listenFd, 64) != 0) {
        Complain("cannot listen at " + path + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

int Server::Run()
{
    // SIGINT and SIGTERM are blocked so that they arrive only through the signalfd, and the loop
    // can end cleanly and save. SIGPIPE is ignored so writes to a vanished peer fail instead of
    // killing the process.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    ::sigprocmask(SIG_BLOCK, &signals, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
    m_signalFd = ::signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
    if (m_signalFd < 0) {
        Complain(std::string("cannot watch for signals: ") + std::strerror(errno));
        return 1;
    }
    if (!Listen())
        return 1;
    // The hidraw device appears only if the keyboard starts on the bus; later plugs go through
    // PresenceChanged.
    if (m_hidraw) {
        std::string problem = m_hidraw->Prepare();
        if (problem.empty() && m_keyboard.OnBus())
            problem = m_hidraw->Plug();
        if (!problem.empty()) {
            Complain(problem);
            return 1;
        }
    }

    std::vector<pollfd> polled;
    std::vector<uint64_t> polledIds;
    while (!m_stop) {
        // Layout: index 0 is the signalfd, 1 is the listener, then one entry per connection in
        // polledIds order, then the hidraw fds from firstHidraw on.
        polled.assign({{m_signalFd, POLLIN, 0}, {m_listenFd, POLLIN, 0}});
        polledIds.clear();
        for (const auto& [id, connection] : m_connections) {
            // POLLOUT only when output is queued, otherwise a writable socket would wake the loop
            // without end.
            const short events = static_cast<short>(POLLIN | (connection.out.empty() ? 0 : POLLOUT));
            polled.push_back({connection.fd, events, 0});
            polledIds.push_back(id);
        }
        const std::size_t firstHidraw = polled.size();
        for (const int fd : m_hidraw ? m_hidraw->PolledFds() : std::vector<int>())
            polled.push_back({fd, POLLIN, 0});
        // No save and no reply pending means ppoll waits with no timeout.
        const std::optional<Clock::duration> wait = TimeUntilNextWake();
        timespec timeout{};
        if (wait) {
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(*wait).count();
            timeout.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
            timeout.tv_nsec = static_cast<long>(ns % 1'000'000'000);
        }
        // On EINTR every revents is still zero from the assign, so the round just checks timers.
        if (::ppoll(polled.data(), polled.size(), wait ? &timeout : nullptr, nullptr) < 0 && errno != EINTR) {
            Complain(std::string("poll failed: ") + std::strerror(errno));
            return 1;
        }
        if (polled[0].revents != 0)
            m_stop = true;  // SIGINT or SIGTERM
        if (polled[1].revents & POLLIN)
            Accept();
        // Ids map revents back to connections; connections accepted this round are not in polled
        // and wait for the next round.
        for (std::size_t i = 0; i < polledIds.size(); ++i) {
            const auto it = m_connections.find(polledIds[i]);
            if (it == m_connections.end())
                continue;
            if (polled[i + 2].revents & (POLLIN | POLLHUP | POLLERR))
                Receive(it->first, it->second);
            // Replies queued while handling input leave in the same round, without waiting for
            // POLLOUT.
            if (!it->second.dead && !it->second.out.empty())
                Flush(it->second);
        }
        for (std::size_t i = firstHidraw; i < polled.size(); ++i) {
            if (polled[i].revents & POLLIN)
                OnHidraw(polled[i].fd);
        }
        SendDueReplies();
        SaveIfDue(false);
        // The only place connections are erased and closed: dead ones, and control ones whose
        // answer has gone out.
        for (auto it = m_connections.begin(); it != m_connections.end();) {
            Connection& connection = it->second;
            if (connection.dead || (connection.closeWhenSent && connection.out.empty())) {
                ::close(connection.fd);
                it = m_connections.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Forces any pending save. Then only control connections get a last flush, so a quit answer
    // still arrives.
    SaveIfDue(true);
    for (auto& [id, connection] : m_connections) {
        if (connection.role == Role::Control && !connection.dead)
            FlushBeforeExit(connection);
    }
    return 0;
}

std::optional<Server::Clock::duration> Server::TimeUntilNextWake() const
{
    std::optional<Clock::time_point> next = m_saveDue;
    // Replies are queued in arrival order with one fixed latency, so the front is taken as the
    // earliest due. The result is clamped to zero for times already past.
    if (!m_replies.empty() && (!next || m_replies.front().due < *next))
        next = m_replies.front().due;
    if (!next)
        return std::nullopt;
    return std::max(Clock::duration::zero(), *next - Clock::now());
}

void Server::Accept()
{
    // Accepts until accept4 fails, which on this non-blocking socket includes having no more
    // pending peers.
    for (;;) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        m_connections.emplace(m_nextId++, Connection{fd, Role::New, FrameReader(kMaxPeerBody), {}, false, false});
    }
}

void Server::Receive(uint64_t id, Connection& connection)
{
    std::vector<uint8_t> chunk(kReadChunk);
    const ssize_t received = ::recv(connection.fd, chunk.data(), chunk.size(), MSG_DONTWAIT);
    // EAGAIN, EWOULDBLOCK or EINTR just mean no data yet; any other error, or a zero-byte read at
    // end of stream, kills the connection.
    if (received < 0) {
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            connection.dead = true;
        return;
    }
    if (received == 0) {
        connection.dead = true;
        return;
    }
    connection.reader.Append(std::span(chunk).first(static_cast<std::size_t>(received)));
    Frame frame;
    // Stops once a control request has been answered, so further frames on that connection are
    // ignored.
    while (!connection.dead && !connection.closeWhenSent) {
        const FrameReader::Result result = connection.reader.Next(frame);
        if (result == FrameReader::Result::NeedMore)
            return;
        if (result == FrameReader::Result::Error) {
            connection.dead = true;
            return;
        }
        OnFrame(id, connection, frame);
    }
}

void Server::OnFrame(uint64_t id, Connection& connection, const Frame& frame)
{
    switch (connection.role) {
    case Role::New:
        // A library learns the keyboard's presence as soon as its Hello is accepted; a wrong
        // version or any other first frame kills the connection.
        if (frame.type == FrameType::Hello && frame.payload[0] == kProtocolVersion) {
            connection.role = Role::Library;
            const uint8_t present = m_keyboard.OnBus() ? 1 : 0;
            Send(connection, FrameType::Presence, std::span(&present, 1));
        } else if (frame.type == FrameType::Control) {
            connection.role = Role::Control;
            OnControl(connection, frame.payload);
        } else {
            connection.dead = true;
        }
        return;
    case Role::Library:
        if (frame.type == FrameType::Report)
            OnReport(connection, id, frame.payload);
        else if (frame.type == FrameType::Status)
            OnStatus(frame.payload);
        else
            connection.dead = true;
        return;
    // Reached only through a second control frame in the same read.
    case Role::Control:
        connection.dead = true;  // one request per control run
        return;
    }
}

void Server::OnReport(Connection& connection, uint64_t id, const std::vector<uint8_t>& payload)
{
    Report request{};
    // The first 4 payload bytes are a tag echoed in the ack, followed by the accepted flag; the
    // rest is the report.
    std::copy(payload.begin() + 4, payload.end(), request.begin());
    const bool accepted = TakeReport(request, id);
    std::vector<uint8_t> ack(payload.begin(), payload.begin() + 4);
    ack.push_back(accepted ? 1 : 0);
    Send(connection, FrameType::Ack, ack);
}

bool Server::TakeReport(const Report& request, uint64_t replyTo)
{
    // Taken before processing so the latency counts from arrival.
    const Clock::time_point received = Clock::now();
    Keyboard::Outcome outcome;
    // A keyboard off the bus never sees the report; the sender's write call fails.
    if (m_keyboard.OnBus()) {
        m_trace.Write("out", request);
        outcome = m_keyboard.Receive(request);
    }
    if (outcome.memoryChanged)
        Save();
    if (outcome.reply)
        m_replies.push_back({received + m_settings.latency, replyTo, *outcome.reply});
    // PresenceChanged then clears queued replies, as the keyboard is now off the bus.
    if (outcome.leftBus)
        PresenceChanged();
    return outcome.accepted;
}

void Server::OnHidraw(int fd)
{
    HidrawDevice::Received received;
    m_hidraw->Receive(fd, received);
    // hidraw has no way to refuse a report once written: a refused one simply gets no reply.
    for (const Report& request : received.commands)
        (void)TakeReport(request, kHidrawPeer);
    // Statuses are handled after the commands from the same read.
    for (const std::array<uint8_t, 2>& status : received.statuses)
        OnStatus(std::vector<uint8_t>(status.begin(), status.end()));
}

void Server::OnStatus(const std::vector<uint8_t>& payload)
{
    // A status written while the keyboard is off the bus is dropped and not traced.
    if (!m_keyboard.OnBus())
        return;
    m_keyboard.SetStatusBytes({payload[0], payload[1]});
    m_trace.Write("status", payload);
}

void Server::OnControl(Connection& connection, const std::vector<uint8_t>& payload)
{
    const Parsed<ControlCommand> parsed = ParseControlCommand(WordsOf(payload));
    // Result codes: 0 done, 1 the keyboard's state did not allow it, 2 the request itself was
    // wrong. A parse failure sends its error text with code 2.
    const auto [code, text] = parsed.value ? Execute(*parsed.value) : std::pair<uint8_t, std::string>{2, parsed.error};
    std::vector<uint8_t> result{code};
    result.insert(result.end(), text.begin(), text.end());
    Send(connection, FrameType::ControlResult, result);
    // The answer is one frame of the code byte followed by the text; the connection closes once it
    // has been sent.
    connection.closeWhenSent = true;
}

std::pair<uint8_t, std::string> Server::Execute(const ControlCommand& command)
{
    switch (command.verb) {
    case ControlVerb::Plug:
        if (m_keyboard.Plug())
            PresenceChanged();
        break;
    case ControlVerb::Unplug:
        if (m_keyboard.Unplug())
            PresenceChanged();
        break;
    case ControlVerb::Event: {
        if (!m_keyboard.OnBus())
            return {1, "the keyboard is not on the bus; no event was sent"};
        // Sent low byte first: event code 0x0102 goes out as 0x02, 0x01.
        const std::array<uint8_t, 2> code = {static_cast<uint8_t>(command.eventCode & 0xFF),
                                             static_cast<uint8_t>(command.eventCode >> 8)};
        SendToLibraries(FrameType::Event, code);
        if (m_hidraw)
            m_hidraw->SendEvent(code);
        m_trace.Write("event", code);
        break;
    }
    case ControlVerb::Poke:
        if (!m_keyboard.Poke(command.profile, command.offset, command.bytes))
            return {2, "the bytes do not lie inside the lighting record"};
        Save();
        break;
    case ControlVerb::Fault:
        m_keyboard.SetFault(command.fault, command.count);
        break;
    // A flash brings the keyboard back on the bus with new firmware, so it is saved and announced.
    case ControlVerb::Flash:
        if (!m_keyboard.Flash(command.firmware))
            return {1, "the keyboard is not in boot mode; nothing was flashed"};
        Save();
        PresenceChanged();
        break;
    case ControlVerb::Dump:
        return {0, DumpOf(m_keyboard) + "\n"};
    case ControlVerb::Reset:
        m_keyboard.Reset();
        Save();
        break;
    // The answer to quit is still sent, by FlushBeforeExit after the loop ends.
    case ControlVerb::Quit:
        m_stop = true;
        break;
    }
    return {0, {}};
}

void Server::PresenceChanged()
{
    const uint8_t present = m_keyboard.OnBus() ? 1 : 0;
    // Replies still on their way are lost with the keyboard.
    if (!present)
        m_replies.clear();
    m_trace.Write("plug", std::span(&present, 1));
    SendToLibraries(FrameType::Presence, std::span(&present, 1));
    // If the hidraw device fails to come back, the problem is reported and the server keeps
    // running.
    if (m_hidraw && !present) {
        m_hidraw->Unplug();
    } else if (m_hidraw) {
        if (const std::string problem = m_hidraw->Plug(); !problem.empty())
            Complain(problem);
    }
}

void Server::SendDueReplies()
{
    const Clock::time_point now = Clock::now();
    while (!m_replies.empty() && m_replies.front().due <= now) {
        const PendingReply pending = m_replies.front();
        m_replies.pop_front();
        // Replies with the hidraw peer id do not go through a connection.
        if (pending.connection == kHidrawPeer) {
            // Traced before it is sent, as a library's reply is: whoever holds the reply finds it traced.
            m_trace.Write("in", pending.reply);
            if (m_hidraw)
                m_hidraw->SendReply(pending.reply);
            continue;
        }
        // A reply for a library that has gone away is dropped.
        const auto it = m_connections.find(pending.connection);
        if (it == m_connections.end() || it->second.dead)
            continue;  // the library went away
        // Queued, traced, then flushed at once, so the trace line exists before the bytes leave.
        Send(it->second, FrameType::Reply, pending.reply);
        m_trace.Write("in", pending.reply);
        Flush(it->second);
    }
}

void Server::Send(Connection& connection, FrameType type, std::span<const uint8_t> payload)
{
    const std::vector<uint8_t> frame = EncodeFrame(type, payload);
    // Past 16 MiB of unsent output the connection is killed and this frame is dropped.
    if (connection.out.size() + frame.size() > kMaxPendingOut) {
        connection.dead = true;
        return;
    }
    connection.out.insert(connection.out.end(), frame.begin(), frame.end());
}

void Server::SendToLibraries(FrameType type, std::span<const uint8_t> payload)
{
    for (auto& [id, connection] : m_connections) {
        if (connection.role == Role::Library && !connection.dead)
            Send(connection, type, payload);
    }
}

void Server::Flush(Connection& connection)
{
    while (!connection.out.empty()) {
        const ssize_t sent =
            ::send(connection.fd, connection.out.data(), connection.out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                connection.dead = true;
            return;
        }
        // A partial send keeps the unsent tail; EAGAIN leaves it for POLLOUT in a later round.
        connection.out.erase(connection.out.begin(), connection.out.begin() + sent);
    }
}

void Server::FlushBeforeExit(Connection& connection)
{
    // The answer to `quit` is still queued when the loop ends; give it a moment to leave.
    while (!connection.dead && !connection.out.empty()) {
        pollfd writable{connection.fd, POLLOUT, 0};
        // Each wait for the socket to become writable lasts at most 1 s; a timeout or error gives
        // up on the rest.
        if (::poll(&writable, 1, kExitFlushMs) <= 0)
            return;
        Flush(connection);
    }
}

void Server::Save()
{
    // Without a state file, changes stay in memory only.
    if (m_settings.statePath.empty())
        return;
    const Clock::time_point now = Clock::now();
    if (!m_unsavedSince)
        m_unsavedSince = now;
    // The 50 ms window moves forward with each change, but never past 1 s after the first unsaved
    // one.
    m_saveDue = std::min(now + kSaveQuietTime, *m_unsavedSince + kSaveMaxDelay);
}

void Server::SaveIfDue(bool now)
{
    if (!m_saveDue || (!now && Clock::now() < *m_saveDue))
        return;
    // Both marks are cleared before writing, so the next Save opens a fresh window.
    m_saveDue.reset();
    m_unsavedSince.reset();
    const std::string error = SaveState(m_settings.statePath, m_keyboard.Memory());
    if (!error.empty())
        Complain(error);
}

}  // namespace tx90
