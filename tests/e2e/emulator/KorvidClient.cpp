/*
 * Loads the Korvid library with dlopen, checks every export it needs, and drives it as a host
 * would. Every request carries a signing sum computed by looking up each byte of the unit id, the
 * callback address, the code and the data in kSigningTable. The library calls back through a plain
 * function per slot, which pushes into that slot's global Inbox. The Inbox sorts notifications
 * into status, reply and event queues under a mutex, and the Next functions wait up to 5 s for an
 * entry. Open must succeed before any request is made; the file also holds helpers that build,
 * checksum and hex-encode 64-byte reports.
 */
#include "KorvidClient.h"

#include "KorvidBackend.h"

#include <dlfcn.h>
#include <filesystem>
#include <unistd.h>

namespace emutest {

namespace {

constexpr auto kWait = std::chrono::seconds(5);
constexpr int kSlots = 2;

// The inboxes are global because a callback gets only the notification and no pointer back to its
// client; each slot's template instance writes to its own inbox.
Inbox g_inboxes[kSlots];

template <int Slot>
int32_t Receive(KorvidNotification* notification)
{
    g_inboxes[Slot].Push(notification->request->code, *notification);
    return 1;
}

constexpr KorvidCallback kCallbacks[kSlots] = {&Receive<0>, &Receive<1>};

template <typename Fn>
bool Resolve(void* handle, const char* name, Fn& target)
{
    target = reinterpret_cast<Fn>(::dlsym(handle, name));
    return target != nullptr;
}

}  // namespace

// Byte layout: 0 is report id 4, bytes 1 and 2 are the checksum, 3 is the command, 4 the length, 5
// and 6 the address low byte first, and 8 onward up to 56 payload bytes; longer payloads are cut.
// For example, address 515 gives 0x03 then 0x02.
Report MakeReport(uint8_t command, uint8_t length, uint16_t address, const std::string& payloadHex)
{
    Report report{};
    report[0] = 4;
    report[3] = command;
    report[4] = length;
    report[5] = static_cast<uint8_t>(address & 0xFF);
    report[6] = static_cast<uint8_t>(address >> 8);
    const std::vector<uint8_t> payload = Bytes(payloadHex);
    for (std::size_t i = 0; i < payload.size() && i < 56; ++i)
        report[8 + i] = payload[i];
    // Must come last, because the sum covers the command, address and payload just written.
    SealReport(report);
    return report;
}

// Sums bytes 3 to the end and stores the low 16 bits, low byte first, in bytes 1 and 2; anything
// above 16 bits is dropped.
void SealReport(Report& report)
{
    unsigned sum = 0;
    for (std::size_t i = 3; i < report.size(); ++i)
        sum += report[i];
    report[1] = static_cast<uint8_t>(sum & 0xFF);
    report[2] = static_cast<uint8_t>((sum >> 8) & 0xFF);
}

std::string Hex(const uint8_t* bytes, std::size_t size)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

// A trailing odd digit is ignored; non-hex text makes stoi throw.
std::vector<uint8_t> Bytes(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

uint32_t SigningSum(const KorvidUnitId& unit, KorvidCallback callback, uint32_t code, const uint8_t* data,
                    std::size_t size)
{
    uint32_t sum = 0;
    for (const uint8_t byte : unit.bytes)
        sum += kSigningTable[byte];
    // Only the low 32 bits of the callback address enter the sum, one byte at a time from the
    // lowest.
    const auto callbackWord = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(callback));
    for (const uint32_t word : {callbackWord, code}) {
        for (int shift = 0; shift < 32; shift += 8)
            sum += kSigningTable[(word >> shift) & 0xFF];
    }
    for (std::size_t i = 0; i < size; ++i)
        sum += kSigningTable[data[i]];
    return sum;
}

void Inbox::Push(uint32_t code, const KorvidNotification& notification)
{
    Notice notice;
    notice.kind = notification.kind;
    notice.value = notification.request->value;
    const KorvidTransfer* transfer = notification.request->transfer;
    {
        std::lock_guard lock(m_mutex);
        // Status changes count only on the command code. Data on the command code becomes a reply
        // of value bytes, and data on the consumer code with a transfer becomes an event. Anything
        // else is dropped.
        if (notification.kind == kKorvidKindStatusChange && code == kKorvidCodeCtrl) {
            m_statuses.push_back(notice);
        } else if (notification.kind == kKorvidKindData && code == kKorvidCodeCtrl) {
            notice.bytes.assign(notification.request->data, notification.request->data + notice.value);
            m_replies.push_back(notice);
        } else if (notification.kind == kKorvidKindData && code == kKorvidCodeCons && transfer != nullptr) {
            notice.bytes.assign(transfer->data, transfer->data + transfer->length);
            m_events.push_back(notice);
        }
    }
    // Notifying after the lock is released spares woken waiters from blocking on it again.
    m_arrived.notify_all();
}

std::optional<Notice> Inbox::Next(std::deque<Notice>& queue)
{
    std::unique_lock lock(m_mutex);
    // The predicate guards against spurious wakeups. A timeout yields nullopt and leaves the queue
    // untouched.
    if (!m_arrived.wait_for(lock, kWait, [&queue] { return !queue.empty(); }))
        return std::nullopt;
    Notice notice = queue.front();
    queue.pop_front();
    return notice;
}

KorvidClient::KorvidClient(int slot) : m_slot(slot)
{
}

KorvidClient::~KorvidClient()
{
    Close();
}

std::string KorvidClient::LibraryPath()
{
    return TestBackend() == KorvidBackend::Hidraw ? TESSEL_BIN_DIR "/libKorvidHidraw.so"
                                                  : TESSEL_BIN_DIR "/libKorvid.so";
}

bool KorvidClient::Open()
{
    std::string path = LibraryPath();
    if (m_slot > 0) {
        // A distinct file name makes dlopen load a separate instance with its own state instead of
        // returning the handle already loaded from the original path.
        m_copy = std::filesystem::temp_directory_path() /
                 ("libKorvid-copy-" + std::to_string(::getpid()) + "-" + std::to_string(m_slot) + ".so");
        std::filesystem::copy_file(path, m_copy, std::filesystem::copy_options::overwrite_existing);
        path = m_copy;
    }
    m_handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (m_handle == nullptr)
        return false;
    // Every expected export must be present before the individually used ones are resolved.
    for (const char* name : kKorvidExportNames) {
        if (::dlsym(m_handle, name) == nullptr)
            return false;
    }
    if (!Resolve(m_handle, "Init", init) || !Resolve(m_handle, "RequestGetDeviceCount", getDeviceCount) ||
        !Resolve(m_handle, "DeleteRequestFromUnitId", deleteRequest) ||
        !Resolve(m_handle, "RequestAsyncRead", asyncRead) || !Resolve(m_handle, "RequestStatusWrite", statusWrite) ||
        !Resolve(m_handle, "RequestWriteOne", writeOne) || !Resolve(m_handle, "End", end))
        return false;
    if (init(0) <= 0)
        return false;
    uint32_t handle = 0;
    const KorvidCallback callback = Callback();
    // Registers this slot's callback for events, then for command replies; both must return 1. The
    // returned handles are not kept.
    return asyncRead(&kEventUnitId, callback, kKorvidCodeCons,
                     SigningSum(kEventUnitId, callback, kKorvidCodeCons, nullptr, 0), &handle) == 1 &&
           asyncRead(&kCommandUnitId, callback, kKorvidCodeCtrl,
                     SigningSum(kCommandUnitId, callback, kKorvidCodeCtrl, nullptr, 0), &handle) == 1;
}

// Resets the handle so a later Close or the destructor does nothing. With callEnd false, End is
// skipped and the library is only unloaded.
void KorvidClient::Close(bool callEnd)
{
    if (m_handle == nullptr)
        return;
    if (callEnd && end != nullptr)
        end();
    ::dlclose(m_handle);
    m_handle = nullptr;
    if (!m_copy.empty())
        std::filesystem::remove(m_copy);
}

int32_t KorvidClient::DeviceCount()
{
    return getDeviceCount(&kCommandUnitId, nullptr, 0, SigningSum(kCommandUnitId, nullptr, 0, nullptr, 0), nullptr);
}

int32_t KorvidClient::WriteOne(const Report& report)
{
    return writeOne(&kCommandUnitId, nullptr, 0, report.data(), 64,
                    SigningSum(kCommandUnitId, nullptr, 0, report.data(), report.size()), nullptr);
}

std::optional<Report> KorvidClient::Transact(const Report& report)
{
    // Takes the next reply in this slot's queue as the answer, which holds only while replies
    // arrive in request order.
    if (WriteOne(report) != 1)
        return std::nullopt;
    const std::optional<Notice> reply = Received().NextReply();
    if (!reply || reply->bytes.size() != 64)
        return std::nullopt;
    Report bytes{};
    std::copy(reply->bytes.begin(), reply->bytes.end(), bytes.begin());
    return bytes;
}

int32_t KorvidClient::WriteStatus(uint8_t first, uint8_t second)
{
    const uint8_t bytes[2] = {first, second};
    uint32_t handle = 0;
    const KorvidCallback callback = Callback();
    return statusWrite(&kStatusUnitId, callback, kKorvidCodeLed, bytes, 2,
                       SigningSum(kStatusUnitId, callback, kKorvidCodeLed, bytes, 2), &handle);
}

KorvidCallback KorvidClient::Callback() const
{
    // Clients built with the same slot share one inbox and one callback.
    return kCallbacks[m_slot];
}

Inbox& KorvidClient::Received()
{
    return g_inboxes[m_slot];
}

}  // namespace emutest
