/*
 * Backend over Linux hidraw nodes. It finds the keyboard by its ids among the hidraw entries in
 * sysfs, opens the nodes of its command, consumer and LED interfaces, and runs one thread that
 * polls them together with a stop eventfd and an inotify watch on the device directory. Replies
 * read on the command node are delivered on that thread; consumer codes and count changes are
 * posted to the event thread. Writers copy the shared command or LED descriptor under m_mutex, so
 * Detach can drop it while a write still holds its copy. m_nodes belongs to the loop thread, or to
 * Start before that thread exists.
 */
#include "korvid/HidrawLink.h"

#include "sysfs/HidConfig.h"
#include "sysfs/KeyboardShape.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <map>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>

namespace tx90 {

namespace {

bool IsNodeName(std::string_view name)
{
    // Inotify events for names without this prefix are ignored.
    return name.starts_with("hidraw");
}

// Retries only on EINTR; any other failure is returned with errno as the call left it.
ssize_t Retried(ssize_t (*call)(int, void*, std::size_t), int fd, void* buffer, std::size_t size)
{
    ssize_t result = 0;
    do {
        result = call(fd, buffer, size);
    } while (result < 0 && errno == EINTR);
    return result;
}

bool WriteWhole(const FileDescriptor& fd, std::span<const uint8_t> bytes)
{
    ssize_t written = 0;
    do {
        written = ::write(fd.Get(), bytes.data(), bytes.size());
    } while (written < 0 && errno == EINTR);
    // A hidraw write carries one whole report, so a short count counts as failure.
    return written == static_cast<ssize_t>(bytes.size());
}

}  // namespace

HidrawLink::HidrawLink(std::optional<HidIds> ids, HidrawRoots roots) : m_ids(ids), m_roots(std::move(roots))
{
    m_wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // Non-blocking, so OnWatchEvents can drain it until read fails.
    m_inotifyFd = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
}

HidrawLink::~HidrawLink()
{
    Stop();
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
    if (m_inotifyFd >= 0)
        ::close(m_inotifyFd);
}

void HidrawLink::Start()
{
    // Without ids LookForKeyboard never searches and the count stays 0, but the thread still runs.
    if (!m_ids)
        Say("no keyboard ids are set: put ids=VVVV:PPPP in " + UserHidConfigPath() +
            " (tesselctl devices lists the HID devices present)");
    // The watch comes first, so a node that appears during the first look is not missed.
    constexpr uint32_t kChanges = IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM | IN_ATTRIB;
    // A failed watch is reported but not fatal: a keyboard found now still works, only its later
    // comings and goings go unseen.
    if (::inotify_add_watch(m_inotifyFd, m_roots.dev.c_str(), kChanges) < 0)
        Say("cannot watch " + m_roots.dev + " for keyboards coming and going: " + std::strerror(errno));
    // What is found now is the initial state: nobody has a standing read yet to be told about it.
    LookForKeyboard(false);
    m_events.Start();
    m_reader = std::thread(&HidrawLink::Loop, this);
    m_started = true;
}

void HidrawLink::Stop()
{
    if (!m_started)
        return;
    m_started = false;
    ::eventfd_write(m_wakeFd, 1);
    // Joined first so the loop no longer touches m_nodes when it is cleared.
    m_reader.join();
    m_events.Stop();
    m_nodes.clear();
    std::lock_guard lock(m_mutex);
    // A writer still holding a copy keeps its descriptor open until its write returns.
    m_commandFd.reset();
    m_ledFd.reset();
}

bool HidrawLink::IsDeliveryThread() const
{
    return m_events.IsCurrent() || m_readerId.load() == std::this_thread::get_id();
}

uint32_t HidrawLink::DeviceCount() const
{
    std::lock_guard lock(m_mutex);
    return m_count;
}

bool HidrawLink::WriteReport(std::span<const uint8_t, kCommandReportSize> report)
{
    // hidraw sends a report under the id in its first byte: anything but the command report would reach
    // another of the keyboard's reports.
    if (report[0] != kCommandReportId)
        return false;
    std::shared_ptr<FileDescriptor> fd;
    {
        std::lock_guard lock(m_mutex);
        fd = m_commandFd;
    }
    // The local copy keeps the descriptor open for the write even if Detach resets m_commandFd
    // meanwhile.
    return fd && WriteWhole(*fd, report);
}

bool HidrawLink::WriteStatus(std::span<const uint8_t, 2> bytes)
{
    std::shared_ptr<FileDescriptor> fd;
    std::vector<uint8_t> report;
    {
        std::lock_guard lock(m_mutex);
        if (!m_ledFd)
            return false;
        fd = m_ledFd;
        // The second status byte holds the LED bits; the first is the LED report's own id.
        report.assign(m_ledLength, 0);
        report[0] = m_ledId;
    }
    report[1] = bytes[1];
    return WriteWhole(*fd, report);
}

void HidrawLink::Loop()
{
    m_readerId.store(std::this_thread::get_id());
    std::vector<pollfd> polled;
    for (;;) {
        // Rebuilt on each pass because m_nodes may have changed; polled[i + 2] belongs to
        // m_nodes[i].
        polled.assign({{m_wakeFd, POLLIN, 0}, {m_inotifyFd, POLLIN, 0}});
        for (const Node& node : m_nodes)
            polled.push_back({node.fd->Get(), POLLIN, 0});
        if (::poll(polled.data(), polled.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            Say(std::string("poll failed: ") + std::strerror(errno));
            return;
        }
        // Stop takes precedence over any pending input or watch event.
        if (polled[0].revents != 0)
            return;
        bool gone = false;
        // The scan stops at the first lost node, since Detach drops all of them together.
        for (std::size_t i = 0; i < m_nodes.size() && !gone; ++i) {
            const short events = polled[i + 2].revents;
            if (events & POLLIN)
                gone = !ReadReport(m_nodes[i]);
            else if (events & (POLLHUP | POLLERR | POLLNVAL))
                gone = true;
        }
        if (gone)
            Detach();
        // Detach leaves m_nodes empty, so either path may attach again; OnWatchEvents looks only
        // when its events concern hidraw nodes or the queue overflowed.
        if (polled[1].revents != 0)
            OnWatchEvents();
        else if (gone)
            LookForKeyboard(true);
    }
}

bool HidrawLink::ReadReport(const Node& node)
{
    std::vector<uint8_t> buffer(node.readLength);
    // The buffer holds the longest input report the interface's descriptor declares.
    const ssize_t received = Retried(::read, node.fd->Get(), buffer.data(), buffer.size());
    if (received < 0)
        return errno == EAGAIN;  // ENODEV, EIO and the rest: the keyboard is gone
    if (received == 0)
        return false;  // hung up
    const std::span<const uint8_t> report(buffer.data(), static_cast<std::size_t>(received));
    // Without report ids the id is taken as 0, which then matches a consumer report id of 0.
    const uint8_t id = node.usesReportIds ? report[0] : 0;
    // Only a full-length command report counts as a reply; other reports on the same node are
    // ignored.
    if (node.command && id == kCommandReportId && report.size() == kCommandReportLength) {
        // Replies are handed over on this thread: the event thread stays apart all the same.
        m_requests.Deliver(kKorvidCodeCtrl, kKorvidKindData, static_cast<uint32_t>(report.size()), report);
    } else if (node.consumer && id == node.consumerId) {
        // The two code bytes follow the id byte when ids are used; shorter reports are ignored.
        const std::span<const uint8_t> fields = node.usesReportIds ? report.subspan(1) : report;
        if (fields.size() >= 2) {
            // The code is copied into the closure because buffer dies when this returns.
            m_events.Post([this, code = std::vector<uint8_t>(fields.begin(), fields.begin() + 2)] {
                m_requests.Deliver(kKorvidCodeCons, kKorvidKindData, static_cast<uint32_t>(code.size()), code);
            });
        }
    }
    return true;
}

void HidrawLink::OnWatchEvents()
{
    // Aligned so each record can be read through an inotify_event pointer.
    alignas(inotify_event) char buffer[4096];
    bool relevant = false;
    bool oursGone = false;
    for (;;) {
        const ssize_t received = Retried(::read, m_inotifyFd, buffer, sizeof(buffer));
        // The watch descriptor is non-blocking, so reading drains the queue and stops once it
        // fails with EAGAIN.
        if (received <= 0)
            break;
        for (ssize_t at = 0; at < received;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Each record is its header plus a name field of event->len bytes.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            // On overflow, events were lost, so a fresh look is forced.
            if (event->mask & IN_Q_OVERFLOW) {
                relevant = true;
                continue;
            }
            const std::string_view name = event->len > 0 ? std::string_view(event->name) : std::string_view();
            if (!IsNodeName(name))
                continue;
            relevant = true;
            if (event->mask & (IN_DELETE | IN_MOVED_FROM)) {
                // A node in use was deleted or moved away.
                for (const Node& node : m_nodes)
                    oursGone = oursGone || node.name == name;
            }
        }
    }
    if (oursGone)
        Detach();
    if (relevant)
        LookForKeyboard(true);
}

void HidrawLink::LookForKeyboard(bool announce)
{
    // A look is made only while no keyboard is held and ids are set.
    if (!m_nodes.empty() || !m_ids)
        return;
    // The interfaces of each physical device with the ids, in the order their nodes were made.
    std::vector<std::string> deviceOrder;
    // Entries are grouped by device key; deviceOrder keeps the order in which keys were first
    // seen.
    std::map<std::string, std::vector<HidrawEntry>> devices;
    for (HidrawEntry& entry : ScanHidraw(m_roots.sysfs)) {
        if (!entry.uevent || entry.uevent->ids != *m_ids)
            continue;
        const std::string key = entry.DeviceKey();
        if (!devices.contains(key))
            deviceOrder.push_back(key);
        devices[key].push_back(std::move(entry));
    }
    for (const std::string& key : deviceOrder) {
        const std::vector<HidrawEntry>& interfaces = devices[key];
        std::vector<ReportDescriptor> descriptors;
        std::vector<const HidrawEntry*> described;
        std::string unreadable;
        for (const HidrawEntry& entry : interfaces) {
            // descriptors and described stay parallel, and the channel interfaces refer to their
            // indexes; interfaces with unreadable descriptors are left out of both.
            if (entry.descriptor.value) {
                descriptors.push_back(*entry.descriptor.value);
                described.push_back(&entry);
            } else {
                unreadable += "; " + entry.name + "'s report descriptor: " + entry.descriptor.error;
            }
        }
        const ShapeMatch match = MatchKeyboardShape(descriptors);
        // A device that does not match is reported with the reason, and the next device is tried.
        if (!match.channels) {
            Say("the device " + FormatHidIds(*m_ids) + " (" + interfaces.front().uevent->name +
                ") is not taken for the keyboard: " + match.missing + unreadable);
            continue;
        }
        const KeyboardChannels& channels = *match.channels;
        std::vector<Node> nodes;
        std::map<std::size_t, std::size_t> nodeOf;  // interface -> index in nodes
        // An interface may carry several channels; nodeOf opens it once, so channels sharing an
        // interface share one Node and descriptor.
        for (const std::size_t interface :
             {channels.command.interface, channels.consumer.interface, channels.led.interface}) {
            if (nodeOf.contains(interface))
                continue;
            const std::string path = m_roots.dev + "/" + described[interface]->name;
            const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
            if (fd < 0) {
                // A node not there yet is made in a moment, and its arrival is watched for.
                if (errno == EACCES || errno == EPERM)
                    Say("cannot open " + path + ": " + std::strerror(errno) + " (tesselctl udev-rule " +
                        FormatHidIds(*m_ids) + " writes a rule that lets you)");
                // The whole look is abandoned; nodes already opened close as `nodes` goes away,
                // and a later watch event or loss looks again.
                return;
            }
            nodeOf[interface] = nodes.size();
            const ReportDescriptor& descriptor = descriptors[interface];
            nodes.push_back({described[interface]->name, std::make_shared<FileDescriptor>(fd),
                             descriptor.LongestInput(), descriptor.usesReportIds, false, false, 0});
        }
        Node& command = nodes[nodeOf[channels.command.interface]];
        Node& consumer = nodes[nodeOf[channels.consumer.interface]];
        command.command = true;
        consumer.consumer = true;
        consumer.consumerId = channels.consumer.reportId;
        const ReportDescriptor& ledDescriptor = descriptors[channels.led.interface];
        const ReportInfo* led = ledDescriptor.Find(ReportKind::Output, channels.led.reportId);
        {
            std::lock_guard lock(m_mutex);
            m_commandFd = command.fd;
            m_ledFd = nodes[nodeOf[channels.led.interface]].fd;
            m_ledId = channels.led.reportId;
            // The LED report is its id byte plus the LED bytes, at least one: 8 bits give 1 + 1 =
            // 2 bytes.
            m_ledLength = 1 + std::max<std::size_t>(1, (led->bits + 7) / 8);
        }
        m_nodes = std::move(nodes);
        // Clears the repeat filter, so a message that recurs after this success is printed again.
        m_lastSaid.clear();
        // The first matching device is taken and the search ends.
        SetCount(1, announce);
        return;
    }
}

void HidrawLink::Detach()
{
    m_nodes.clear();
    {
        std::lock_guard lock(m_mutex);
        m_commandFd.reset();
        m_ledFd.reset();
    }
    // Announced every time; SetCount posts only when the count actually changes.
    SetCount(0, true);
}

void HidrawLink::SetCount(uint32_t count, bool announce)
{
    uint32_t before = 0;
    {
        std::lock_guard lock(m_mutex);
        before = m_count;
        m_count = count;
    }
    // Changes found by Start's initial look are never announced.
    if (announce && before != count)
        m_events.Post([this, count] { m_requests.Deliver(kKorvidCodeCtrl, kKorvidKindStatusChange, count, {}); });
}

void HidrawLink::Say(const std::string& line)
{
    // Only consecutive repeats are dropped; an alternating pair of lines is printed every time.
    if (line == m_lastSaid)
        return;
    m_lastSaid = line;
    std::cerr << "libKorvidHidraw: " << line << std::endl;
}

}  // namespace tx90
