/*
 * Stands in for the HID service library inside the test process, reached through plain C functions
 * that forward to whichever fake is current. Each call is recorded with its signing sum and unit
 * bytes. Each 64-byte report written is handed to the test's responder, and the replies it returns
 * are queued by due time. A single worker thread sends queued replies and notifications to the
 * callbacks the standing reads left. Tests set behaviour before the calls they drive, then call
 * WaitIdle before checking Reports or Requests.
 */
#include "FakeKorvid.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The fake every C export forwards to; the constructor sets it and the destructor puts back the
// one it replaced.
FakeKorvid* g_fake = nullptr;

extern "C" {
int32_t FakeInit(uint32_t)
{
    return 1;
}
int32_t FakeGetDeviceCount(const KorvidUnitId* unit, KorvidCallback, uint32_t, uint32_t sum, uint32_t*)
{
    return g_fake->DeviceCount(unit, sum);
}
int32_t FakeDeleteRequest(uint32_t handle)
{
    return g_fake->DeleteRequest(handle);
}
int32_t FakeAsyncRead(const KorvidUnitId* unit, KorvidCallback callback, uint32_t code, uint32_t sum, uint32_t* handle)
{
    return g_fake->AsyncRead(unit, callback, code, sum, handle);
}
int32_t FakeStatusWrite(const KorvidUnitId* unit, KorvidCallback callback, uint32_t code, const uint8_t* data,
                        uint32_t length, uint32_t sum, uint32_t* handle)
{
    return g_fake->StatusWrite(unit, callback, code, data, length, sum, handle);
}
int32_t FakeWriteOne(const KorvidUnitId* unit, KorvidCallback, uint32_t, const uint8_t* data, uint32_t length,
                     uint32_t sum, uint32_t*)
{
    return g_fake->WriteOne(unit, data, length, sum);
}
int32_t FakeEnd()
{
    return 1;
}
int32_t FakeDebug(uint32_t)
{
    return 0;
}
int32_t FakeStatusGet(const KorvidUnitId*, KorvidCallback, uint32_t, uint8_t*, uint32_t, uint32_t, uint32_t*)
{
    return 0;
}
}

// Copies the 16 unit id bytes so a recorded request still holds them after the caller's buffer is
// gone.
std::vector<uint8_t> UnitBytes(const KorvidUnitId* unit)
{
    return std::vector<uint8_t>(unit->bytes, unit->bytes + 16);
}

// The keyboard's check sum: bytes 3-63 added up, stored least significant byte first in bytes 1-2.
void Seal(std::vector<uint8_t>& report)
{
    // Shorter replies are left unsealed. For example, if bytes 3-63 add up to 0x1234, byte 1
    // becomes 0x34 and byte 2 becomes 0x12.
    if (report.size() < 64)
        return;
    unsigned sum = 0;
    for (std::size_t i = 3; i < 64; ++i)
        sum += report[i];
    report[1] = static_cast<uint8_t>(sum);
    report[2] = static_cast<uint8_t>(sum >> 8);
}

}  // namespace

// std::exchange makes this the current fake and remembers the previous one in one step.
FakeKorvid::FakeKorvid() : m_previous(std::exchange(g_fake, this))
{
    // By default each report gets one echo with status 0 and no delay.
    m_responder = [](const Report& request) { return std::vector<Reply>{Echo(request)}; };
    m_thread = std::thread([this] { Run(); });
}

FakeKorvid::~FakeKorvid()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    // The stop flag is set under the lock first, so Run sees it whether it is waiting or about to
    // wait. Queued deliveries not yet made are dropped.
    m_wake.notify_all();
    m_thread.join();
    // Restored only after the join, so this fake's thread can make no more callbacks once another
    // fake serves again.
    g_fake = m_previous;
}

FakeKorvid& FakeKorvid::Instance()
{
    // Needs a live fake; with none, g_fake is null.
    return *g_fake;
}

KorvidApi FakeKorvid::Api() const
{
    // Several slots share one fake: both delete entries map to DeleteRequest, RequestWrite maps to
    // WriteOne, and the set-feature slot maps to StatusWrite.
    KorvidApi api;
    api.Init = FakeInit;
    api.RequestGetDeviceCount = FakeGetDeviceCount;
    api.DeleteRequestFromUnitId = FakeDeleteRequest;
    api.RequestAsyncRead = FakeAsyncRead;
    api.RequestStatusWrite = FakeStatusWrite;
    api.RequestWriteOne = FakeWriteOne;
    api.End = FakeEnd;
    api.Debug = FakeDebug;
    api.DeleteRequestFromHandle = FakeDeleteRequest;
    api.RequestWrite = FakeWriteOne;
    api.RequestStatusGet = FakeStatusGet;
    api.RequestStatusSetFeature = FakeStatusWrite;
    return api;
}

void FakeKorvid::SetDeviceCount(int count)
{
    std::lock_guard lock(m_mutex);
    m_deviceCount = count;
}

void FakeKorvid::SetRefuseWrites(bool refuse)
{
    std::lock_guard lock(m_mutex);
    m_refuse = refuse;
}

void FakeKorvid::SetRefusedRead(uint32_t code)
{
    std::lock_guard lock(m_mutex);
    m_refusedRead = code;
}

void FakeKorvid::SetResponder(Responder responder)
{
    std::lock_guard lock(m_mutex);
    m_responder = std::move(responder);
}

FakeKorvid::Reply FakeKorvid::Echo(const Report& request, uint8_t status, std::chrono::milliseconds delay)
{
    Reply reply{std::vector<uint8_t>(request.begin(), request.end()), delay};
    // Byte 7 of the copied request carries the status. The check sum is added later, in WriteOne,
    // unless asIs is set.
    reply.bytes[7] = status;
    return reply;
}

std::vector<FakeKorvid::Report> FakeKorvid::Reports() const
{
    std::lock_guard lock(m_mutex);
    return m_reports;
}

std::vector<FakeKorvid::Signed> FakeKorvid::Requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::array<uint8_t, 2> FakeKorvid::LastStatusBytes() const
{
    std::lock_guard lock(m_mutex);
    return m_status;
}

int32_t FakeKorvid::DeviceCount(const KorvidUnitId* unit, uint32_t sum)
{
    std::lock_guard lock(m_mutex);
    // Recorded with code 0 and no callback.
    m_requests.push_back({0, sum, UnitBytes(unit), nullptr});
    return m_deviceCount;
}

int32_t FakeKorvid::AsyncRead(const KorvidUnitId* unit, KorvidCallback callback, uint32_t code, uint32_t sum,
                              uint32_t* handle)
{
    std::lock_guard lock(m_mutex);
    m_requests.push_back({code, sum, UnitBytes(unit), callback});
    // A refused read is still recorded but leaves the stored callback and handle as they were.
    if (code == m_refusedRead)
        return 0;
    (code == kKorvidCodeCtrl ? m_ctrlCallback : m_consCallback) = callback;
    *handle = m_nextHandle++;
    // A read with the ctrl code takes replies and status changes; a read with any other code takes
    // keyboard events. Handles count up from 1 and are shared with StatusWrite.
    return 1;
}

int32_t FakeKorvid::StatusWrite(const KorvidUnitId* unit, KorvidCallback callback, uint32_t code, const uint8_t* data,
                                uint32_t length, uint32_t sum, uint32_t* handle)
{
    std::lock_guard lock(m_mutex);
    std::vector<uint8_t> signedBytes = UnitBytes(unit);
    signedBytes.insert(signedBytes.end(), data, data + length);
    m_requests.push_back({code, sum, signedBytes, callback});
    // Keeps at most the first two data bytes; with one byte, the second stored byte keeps its
    // earlier value.
    std::copy_n(data, std::min<uint32_t>(length, 2), m_status.begin());
    *handle = m_nextHandle++;
    return 1;
}

int32_t FakeKorvid::WriteOne(const KorvidUnitId* unit, const uint8_t* data, uint32_t length, uint32_t sum)
{
    Responder responder;
    Report report{};
    {
        std::lock_guard lock(m_mutex);
        std::vector<uint8_t> signedBytes = UnitBytes(unit);
        signedBytes.insert(signedBytes.end(), data, data + length);
        m_requests.push_back({0, sum, signedBytes, nullptr});
        // Refused writes and reports of any length other than 64 are recorded in Requests but
        // never reach Reports or the responder.
        if (m_refuse || length != 64)
            return 0;
        std::copy_n(data, 64, report.begin());
        m_reports.push_back(report);
        // The responder is copied under the lock and called outside it, so it may call Deliver or
        // other locking members without deadlock.
        responder = m_responder;
    }
    for (Reply& reply : responder(report)) {
        if (!reply.asIs)
            Seal(reply.bytes);
        Deliver(std::move(reply.bytes), reply.delay);
    }
    return 1;
}

int32_t FakeKorvid::DeleteRequest(uint32_t)
{
    return 1;
}

void FakeKorvid::RaiseStatusChange(int count)
{
    Enqueue({}, [this, count] {
        // The device count travels in the request's length field, with no data or transfer.
        KorvidRequest request{kKorvidCodeCtrl, static_cast<uint32_t>(count), nullptr, 0, nullptr};
        KorvidNotification notification{kKorvidKindStatusChange, 0, &request};
        if (m_ctrlCallback != nullptr)
            m_ctrlCallback(&notification);
    });
}

void FakeKorvid::RaiseKeyboardEvent(uint16_t code)
{
    Enqueue({}, [this, code] {
        // The code is sent low byte first, so 0x1234 becomes {0x34, 0x12}.
        const uint8_t bytes[2] = {static_cast<uint8_t>(code), static_cast<uint8_t>(code >> 8)};
        KorvidTransfer transfer{2, {}, bytes};
        // Request, transfer and bytes live on the delivery thread's stack, so the callback may use
        // them only while it runs.
        KorvidRequest request{kKorvidCodeCons, 2, nullptr, 0, &transfer};
        KorvidNotification notification{kKorvidKindData, 0, &request};
        if (m_consCallback != nullptr)
            m_consCallback(&notification);
    });
}

void FakeKorvid::Deliver(std::vector<uint8_t> replyBytes, std::chrono::milliseconds delay)
{
    // The bytes move into the action, so the data pointer stays valid until the callback returns.
    Enqueue(delay, [this, bytes = std::move(replyBytes)] {
        KorvidRequest request{kKorvidCodeCtrl, static_cast<uint32_t>(bytes.size()), bytes.data(), 0, nullptr};
        KorvidNotification notification{kKorvidKindData, 0, &request};
        if (m_ctrlCallback != nullptr)  // no standing read: nobody to tell
            m_ctrlCallback(&notification);
    });
}

void FakeKorvid::WaitIdle()
{
    std::unique_lock lock(m_mutex);
    // m_delivering also counts as busy, because an action runs after it has left the queue, with
    // the lock released.
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_delivering; });
}

void FakeKorvid::Enqueue(std::chrono::milliseconds delay, std::function<void()> action)
{
    {
        std::lock_guard lock(m_mutex);
        const auto due = std::chrono::steady_clock::now() + delay;
        // Inserting before the first entry due strictly later keeps entries with equal due times
        // in the order they were queued.
        const auto at = std::find_if(m_queue.begin(), m_queue.end(), [due](const Delivery& d) { return d.due > due; });
        m_queue.insert(at, Delivery{due, std::move(action)});
    }
    m_wake.notify_all();
}

void FakeKorvid::Run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_stop)
            return;
        if (m_queue.empty()) {
            // WaitIdle is woken only here, when the queue has drained, including right after the
            // last action finishes.
            m_idle.notify_all();
            m_wake.wait(lock);
            continue;
        }
        if (std::chrono::steady_clock::now() < m_queue.front().due) {
            // The wait is re-checked from the top, because a new earlier entry or a stop may wake
            // it first.
            m_wake.wait_until(lock, m_queue.front().due);
            continue;
        }
        std::function<void()> action = std::move(m_queue.front().action);
        m_queue.pop_front();
        m_delivering = true;
        // The lock is released around the action so callbacks and responders can call back into
        // the fake.
        lock.unlock();
        action();
        lock.lock();
        m_delivering = false;
    }
}
