/*
 * Connects the library to the emulated keyboard over a Unix stream socket and turns its frames
 * into host callbacks. Start makes one bounded hello/presence handshake on the caller's thread,
 * then hands the socket to the reader thread, which reconnects after a hang-up or protocol error.
 * Presence frames change the device count, acks wake the waiting WriteReport, replies are
 * delivered on the reader itself, and events and count changes go through the event thread.
 * m_mutex guards the count, sequence and ack state; m_sendMutex guards the descriptor writers use,
 * so a send never overlaps the reader closing it. Stop wakes every wait through one eventfd before
 * joining.
 */
#include "korvid/Link.h"

#include "wire/SocketPath.h"
#include "wire/UnixSocket.h"

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tx90 {

namespace {

// The largest frame the emulator sends a library is a reply.
constexpr std::size_t kMaxBody = 1 + kReportSize;
// How long one connection attempt may wait for the keyboard's presence; Init waits for the first.
constexpr auto kAttemptTimeout = std::chrono::milliseconds(500);
// Pause after a failed attempt, so an absent emulator is retried after 100 ms when connect fails
// at once, or after up to 600 ms when it connects but never announces presence.
constexpr auto kRetryPause = std::chrono::milliseconds(100);
// The emulator acknowledges at once; this only bounds a write to an emulator that hangs.
constexpr auto kAckTimeout = std::chrono::seconds(2);

}  // namespace

Link::Link(std::string socketPath) : m_socketPath(std::move(socketPath)), m_frames(kMaxBody)
{
    // Every blocking wait polls this eventfd as well: Connect, ReadLoop and WaitForStop. Nothing
    // ever reads it back, so after Stop writes to it, it stays readable and each later wait
    // returns at once.
    m_wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

Link::~Link()
{
    // Stop comes before closing the eventfd, because the reader thread is still polling it until
    // joined.
    Stop();
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

void Link::Start()
{
    bool present = false;
    const int fd = Connect(kAttemptTimeout, present);
    // The state found now is the initial one: nobody has a standing read yet to be told about it.
    if (fd >= 0)
        Attach(fd, present, false);
    // TakeFrames acts on whatever arrived behind the presence frame in the same read; a protocol
    // error there drops this connection, and the reader starts with -1 and retries.
    const bool attached = fd >= 0 && TakeFrames();
    if (fd >= 0 && !attached)
        Detach(fd);
    // The event thread runs before the reader exists, since the reader posts events and count
    // changes to it.
    m_events.Start();
    m_reader = std::thread(&Link::ReadLoop, this, attached ? fd : -1);
    m_started = true;
}

void Link::Stop()
{
    // A second Stop, such as the destructor's after an explicit one, returns here.
    if (!m_started)
        return;
    m_started = false;
    {
        std::lock_guard lock(m_mutex);
        // Set under m_mutex so a WriteReport waiting for its ack sees it when notified, and later
        // writes are refused.
        m_stopping = true;
    }
    m_ackArrived.notify_all();
    ::eventfd_write(m_wakeFd, 1);
    // The reader is joined before the event thread stops, because the reader may still be posting
    // to it.
    m_reader.join();
    m_events.Stop();
}

bool Link::IsDeliveryThread() const
{
    // Replies are delivered on the reader, so it counts as a delivery thread alongside the event
    // thread.
    return m_events.IsCurrent() || m_readerId.load() == std::this_thread::get_id();
}

uint32_t Link::DeviceCount() const
{
    std::lock_guard lock(m_mutex);
    return CountLocked();
}

bool Link::WriteReport(std::span<const uint8_t, kCommandReportSize> report)
{
    // Serialises whole transactions, so only one sequence is ever awaited and m_ack belongs to it.
    std::lock_guard writing(m_writeMutex);
    std::vector<uint8_t> payload;
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping || CountLocked() == 0)
            return false;
        // m_ack is reset so an earlier answer cannot satisfy this report; TakeFrames stores an ack
        // only when its sequence matches m_awaitedSequence.
        m_awaitedSequence = ++m_lastSequence;
        m_ack.reset();
        AppendLe32(payload, m_awaitedSequence);
    }
    payload.insert(payload.end(), report.begin(), report.end());
    if (!Send(FrameType::Report, payload))
        return false;
    std::unique_lock lock(m_mutex);
    // Wakes when the ack arrives, when Detach clears m_connected, or on Stop; after kAckTimeout
    // with no ack, value_or yields false.
    m_ackArrived.wait_for(lock, kAckTimeout, [this] { return m_ack.has_value() || !m_connected || m_stopping; });
    const bool accepted = m_ack.value_or(false);
    // Back to 0, so an ack arriving after the time-out matches nothing.
    m_awaitedSequence = 0;
    return accepted;
}

bool Link::WriteStatus(std::span<const uint8_t, 2> bytes)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping || CountLocked() == 0)
            return false;
    }
    // No acknowledgement is awaited for status bytes.
    return Send(FrameType::Status, bytes);
}

int Link::Connect(std::chrono::milliseconds timeout, bool& present)
{
    const int fd = ConnectUnix(m_socketPath);
    if (fd < 0)
        return -1;
    const uint8_t version = kProtocolVersion;
    // Bytes left over from an earlier connection must not be parsed as the start of this stream.
    m_frames.Clear();
    // The emulator answers a hello with the keyboard's presence before anything else.
    if (SendAll(fd, EncodeFrame(FrameType::Hello, std::span(&version, 1)))) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        std::vector<uint8_t> chunk(256);
        Frame frame;
        for (;;) {
            // Rounding up keeps a remainder such as 300 µs as 1 ms instead of 0, which would end
            // the attempt early.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd polled[2] = {{fd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
            // The attempt ends on time-out, on a poll failure, or when Stop signals the eventfd.
            if (left.count() <= 0 || ::poll(polled, 2, static_cast<int>(left.count())) <= 0 || polled[1].revents)
                break;
            // MSG_DONTWAIT because the descriptor is blocking; an empty read just polls again.
            const ssize_t received = ::recv(fd, chunk.data(), chunk.size(), MSG_DONTWAIT);
            if (received < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            if (received <= 0)
                break;
            m_frames.Append(std::span(chunk).first(static_cast<std::size_t>(received)));
            const FrameReader::Result result = m_frames.Next(frame);
            if (result == FrameReader::Result::NeedMore)
                continue;
            // The first complete frame must be a presence frame; PayloadFits has already ensured
            // it holds one byte. Anything else, or an error, abandons the attempt.
            if (result == FrameReader::Result::Frame && frame.type == FrameType::Presence) {
                present = frame.payload[0] != 0;
                // Bytes behind the presence frame stay in m_frames for TakeFrames.
                return fd;
            }
            break;
        }
    }
    ::close(fd);
    return -1;
}

void Link::ReadLoop(int fd)
{
    // Recorded so IsDeliveryThread recognises callbacks running on this thread.
    m_readerId.store(std::this_thread::get_id());
    // A zero time-out checks the eventfd without blocking.
    while (!WaitForStop(std::chrono::milliseconds(0))) {
        if (fd < 0) {
            bool present = false;
            fd = Connect(kAttemptTimeout, present);
            if (fd >= 0)
                Attach(fd, present, true);
            if (fd >= 0 && !TakeFrames()) {
                Detach(fd);
                fd = -1;
            }
            // Waits only after a failed attempt; true means Stop was signalled meanwhile.
            if (fd < 0 && WaitForStop(kRetryPause))
                break;
            continue;
        }
        pollfd polled[2] = {{fd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        // An interrupted poll goes round again; any other failure ends the reader.
        if (::poll(polled, 2, -1) < 0 && errno != EINTR)
            break;
        // Stop takes precedence over pending input.
        if (polled[1].revents)
            break;
        // Hang-up and error flags also lead into Pump, where recv returns 0 or fails and the
        // connection is dropped.
        if (polled[0].revents && !Pump(fd)) {
            Detach(fd);
            fd = -1;
        }
    }
    if (fd >= 0) {
        // Closed under m_sendMutex so a Send already in progress finishes before the descriptor
        // number is freed.
        std::lock_guard lock(m_sendMutex);
        ::close(fd);
        m_sendFd = -1;
    }
}

bool Link::Pump(int fd)
{
    // One recv per wake-up; poll reports the socket again while more data waits.
    std::vector<uint8_t> chunk(4096);
    const ssize_t received = ::recv(fd, chunk.data(), chunk.size(), MSG_DONTWAIT);
    if (received < 0)
        return errno == EAGAIN || errno == EINTR;
    if (received == 0)
        return false;  // the emulator hung up
    m_frames.Append(std::span(chunk).first(static_cast<std::size_t>(received)));
    return TakeFrames();
}

// Acts on every complete frame received so far; false when the emulator broke the protocol.
bool Link::TakeFrames()
{
    Frame frame;
    for (;;) {
        const FrameReader::Result result = m_frames.Next(frame);
        if (result == FrameReader::Result::NeedMore)
            return true;
        if (result == FrameReader::Result::Error)
            return false;
        switch (frame.type) {
        case FrameType::Presence:
            UpdatePresence(frame.payload[0] != 0);
            break;
        case FrameType::Ack: {
            // PayloadFits guarantees five bytes: the sequence, then the accepted flag.
            const uint32_t sequence = ReadLe32(std::span(frame.payload).first<4>());
            {
                std::lock_guard lock(m_mutex);
                // An ack for a report nobody awaits, including sequence 0, is dropped; this break
                // leaves the switch case.
                if (sequence != m_awaitedSequence || sequence == 0)
                    break;
                m_ack = frame.payload[4] != 0;
            }
            // Notified after the lock is released, so the woken writer can take it at once.
            m_ackArrived.notify_all();
            break;
        }
        case FrameType::Reply:
            // Replies are handed over on the reader thread itself: one thread hop less on every
            // transaction, and the reply thread stays apart from the event thread all the same.
            m_requests.Deliver(kKorvidCodeCtrl, kKorvidKindData, static_cast<uint32_t>(frame.payload.size()),
                               frame.payload);
            break;
        case FrameType::Event:
            // The payload is copied into the closure because frame is reused for the next frame.
            m_events.Post([this, data = frame.payload] {
                m_requests.Deliver(kKorvidCodeCons, kKorvidKindData, static_cast<uint32_t>(data.size()), data);
            });
            break;
        default:
            // Valid frame types the emulator has no reason to send, such as Hello or Report, count
            // as a protocol break.
            return false;
        }
    }
}

bool Link::WaitForStop(std::chrono::milliseconds timeout) const
{
    pollfd polled{m_wakeFd, POLLIN, 0};
    // True once the eventfd is readable, which it stays for good after Stop.
    return ::poll(&polled, 1, static_cast<int>(timeout.count())) > 0;
}

void Link::Attach(int fd, bool present, bool announce)
{
    {
        std::lock_guard lock(m_sendMutex);
        // The send descriptor is published before the count, so a writer that sees count 1 finds a
        // descriptor.
        m_sendFd = fd;
    }
    uint32_t before = 0;
    uint32_t after = 0;
    {
        std::lock_guard lock(m_mutex);
        // Before and after are read under the same lock as the change, so the announced pair is
        // consistent.
        before = CountLocked();
        m_connected = true;
        m_present = present;
        after = CountLocked();
    }
    if (announce)
        AnnounceIfChanged(before, after);
}

void Link::Detach(int fd)
{
    {
        std::lock_guard lock(m_sendMutex);
        ::close(fd);
        m_sendFd = -1;
    }
    uint32_t before = 0;
    {
        std::lock_guard lock(m_mutex);
        before = CountLocked();
        m_connected = false;
        // Presence is cleared too, so the next connection's count comes only from its own
        // handshake.
        m_present = false;
    }
    // Wakes a WriteReport waiting for an ack; its predicate sees the lost connection and it
    // returns false.
    m_ackArrived.notify_all();
    // After a detach the count is always 0.
    AnnounceIfChanged(before, 0);
}

void Link::UpdatePresence(bool present)
{
    uint32_t before = 0;
    uint32_t after = 0;
    {
        std::lock_guard lock(m_mutex);
        before = CountLocked();
        m_present = present;
        after = CountLocked();
    }
    AnnounceIfChanged(before, after);
}

void Link::AnnounceIfChanged(uint32_t before, uint32_t after)
{
    if (before != after)
        m_events.Post([this, after] { m_requests.Deliver(kKorvidCodeCtrl, kKorvidKindStatusChange, after, {}); });
}

bool Link::Send(FrameType type, std::span<const uint8_t> payload)
{
    std::lock_guard lock(m_sendMutex);
    if (m_sendFd < 0)
        return false;
    if (SendAll(m_sendFd, EncodeFrame(type, payload)))
        return true;
    // Part of a frame may have gone out; the stream is unusable, so let the reader see a hang-up.
    ::shutdown(m_sendFd, SHUT_RDWR);
    return false;
}

}  // namespace tx90

namespace tx90 {

std::shared_ptr<Backend> StartBackend()
{
    // Start can block the caller for up to the 500 ms attempt bound while the first connection is
    // made.
    auto link = std::make_shared<Link>(DefaultSocketPath());
    link->Start();
    return link;
}

}  // namespace tx90
