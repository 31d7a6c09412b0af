#include "device/DeviceLink.h"

#include "device/CommandReport.h"
#include "device/Signing.h"

#include <QLoggingCategory>

#include <algorithm>
#include <shared_mutex>
#include <thread>

Q_LOGGING_CATEGORY(lcDevice, "tessel.device", QtWarningMsg)

namespace {

// The library's callback carries no context, so it finds the process's link here. Held shared for the
// whole of a dispatch, so a link is never destroyed under a running callback.
std::shared_mutex g_registryMutex;
DeviceLink* g_current = nullptr;

constexpr std::size_t kReportSize = 64;
constexpr std::size_t kCommandByte = 3;
constexpr std::size_t kStatusByte = 7;

bool IsErrorStatus(uint8_t status)
{
    return status == 0xFF || status == 0xFE;
}

std::array<uint8_t, kReportSize> MakeReport(std::span<const uint8_t> request)
{
    std::array<uint8_t, kReportSize> report{};
    std::copy_n(request.begin(), std::min(request.size(), kReportSize), report.begin());
    return report;
}

// Whether the stored reply answers `request`: a whole report with the request's command code whose check
// sum adds up. The keyboard seals each reply with the sum over bytes 3-63 just as it wants our requests
// sealed, error replies included, so a sum that does not add up means bytes were lost or changed on the
// way; such a reply, or a cut one, would hand the caller a payload that was never sent, and is asked for
// again like a lost one.
bool AnswersRequest(const std::array<uint8_t, kReportSize>& reply, std::size_t length,
                    const std::array<uint8_t, kReportSize>& request)
{
    const uint16_t sealed = static_cast<uint16_t>(reply[1] | (reply[2] << 8));
    return length == kReportSize && reply[kCommandByte] == request[kCommandByte] &&
           sealed == CommandReport::ComputeCheckSum(reply);
}

}  // namespace

DeviceLink::DeviceLink(const KorvidApi& api, LinkTimings timings) : m_api(api), m_timings(timings)
{
    std::unique_lock registry(g_registryMutex);
    if (g_current != nullptr)
        qCWarning(lcDevice) << "a second device link replaces the first";
    g_current = this;
}

DeviceLink::~DeviceLink()
{
    // The program keeps its link to the end; this matters to tests, which make one link after another.
    for (uint32_t* handle : {&m_consHandle, &m_ctrlHandle, &m_ledHandle}) {
        if (*handle != 0)
            m_api.DeleteRequestFromUnitId(*handle);
        *handle = 0;
    }
    std::unique_lock registry(g_registryMutex);
    if (g_current == this)
        g_current = nullptr;
}

DeviceLink* DeviceLink::Current()
{
    std::shared_lock registry(g_registryMutex);
    return g_current;
}

void DeviceLink::SetEventSink(LinkEventSink* sink)
{
    std::lock_guard lock(m_sinkMutex);
    m_sink = sink;
}

QString LinkStart::Describe() const
{
    return refusedCode == kKorvidCodeCons
               ? QStringLiteral("HID service library refused the standing read of keyboard events (CONS)")
               : QStringLiteral("HID service library refused the standing read of command replies (CTRL)");
}

LinkStart DeviceLink::StartLink()
{
    const auto registerRead = [this](const KorvidUnitId& unit, uint32_t code, uint32_t& handle) {
        const uint32_t sum = SignRequest(unit, &DeviceLink::Callback, code);
        // Whether an earlier read was there to delete does not matter: the new one replaces it.
        m_api.DeleteRequestFromUnitId(handle);
        return m_api.RequestAsyncRead(&unit, &DeviceLink::Callback, code, sum, &handle) > 0;
    };
    if (!registerRead(kEventUnitId, kKorvidCodeCons, m_consHandle))
        return {kKorvidCodeCons};
    if (!registerRead(kCommandUnitId, kKorvidCodeCtrl, m_ctrlHandle))
        return {kKorvidCodeCtrl};
    return {};
}

int DeviceLink::DeviceCount()
{
    const uint32_t sum = SignRequest(kCommandUnitId, nullptr, 0);
    return m_api.RequestGetDeviceCount(&kCommandUnitId, nullptr, 0, sum, nullptr);
}

std::array<uint8_t, 2> DeviceLink::StatusBytes() const
{
    return {kStatusByte0, m_statusByte1.load()};
}

bool DeviceLink::BankFlag() const
{
    return (m_statusByte1.load() & 0x01) != 0;
}

void DeviceLink::SetBankFlag(bool bankB)
{
    uint8_t current = m_statusByte1.load();
    while (!m_statusByte1.compare_exchange_weak(current,
                                                static_cast<uint8_t>(bankB ? (current | 0x01) : (current & ~0x01)))) {
    }
}

void DeviceLink::WriteStatus()
{
    std::lock_guard lock(m_statusMutex);
    const std::array<uint8_t, 2> bytes = StatusBytes();
    const uint32_t sum = SignRequest(kStatusUnitId, &DeviceLink::Callback, kKorvidCodeLed, bytes);
    m_api.DeleteRequestFromUnitId(m_ledHandle);
    m_api.RequestStatusWrite(&kStatusUnitId, &DeviceLink::Callback, kKorvidCodeLed, bytes.data(),
                             static_cast<uint32_t>(bytes.size()), sum, &m_ledHandle);
}

int DeviceLink::Transact(std::span<const uint8_t> request, std::span<uint8_t> reply, int& received)
{
    received = 0;
    std::lock_guard transaction(m_transactionMutex);
    if (DeviceCount() == 0)
        return kTransactNoKeyboard;

    const std::array<uint8_t, kReportSize> report = MakeReport(request);
    const uint32_t sum = SignRequest(kCommandUnitId, nullptr, 0, report);

    const auto clearBusy = [this] {
        std::lock_guard slot(m_slotMutex);
        m_busy = false;
    };

    // One transaction at a time and every return clears the busy flag: no attempt ever finds it set.
    int attempts = 0;
    for (;;) {
        {
            std::lock_guard slot(m_slotMutex);
            m_expected = report;
            m_replyBuffer.fill(0);
            m_replyLength = 0;
            m_replyStored = false;
            m_busy = true;
        }

        if (m_api.RequestWriteOne(&kCommandUnitId, nullptr, 0, report.data(), kReportSize, sum, nullptr) <= 0) {
            clearBusy();
            return kTransactRefused;
        }

        std::unique_lock slot(m_slotMutex);
        const bool arrived = m_replyEvent.wait_for(slot, m_timings.replyWait, [this] { return m_replyStored; });
        // A reply that is not this request's counts as no reply: the request is sent again.
        const bool matched = arrived && AnswersRequest(m_replyBuffer, m_replyLength, report);
        const bool errorStatus = matched && IsErrorStatus(m_replyBuffer[kStatusByte]);
        ++attempts;
        if (matched && (!errorStatus || attempts >= 3)) {
            const std::size_t stored = std::min(m_replyLength, reply.size());
            std::copy_n(m_replyBuffer.begin(), stored, reply.begin());
            received = static_cast<int>(stored);
            m_busy = false;
            return kTransactOk;
        }
        m_busy = false;
        slot.unlock();
        if (attempts >= 3)
            return kTransactNoReply;
        std::this_thread::sleep_for(m_timings.retryPause);
    }
}

int DeviceLink::PostReport(std::span<const uint8_t> request)
{
    std::lock_guard transaction(m_transactionMutex);
    const std::array<uint8_t, kReportSize> report = MakeReport(request);
    const uint32_t sum = SignRequest(kCommandUnitId, nullptr, 0, report);
    return m_api.RequestWriteOne(&kCommandUnitId, nullptr, 0, report.data(), kReportSize, sum, nullptr);
}

void DeviceLink::StoreReply(const uint8_t* data, uint32_t length)
{
    if (data == nullptr)
        return;
    std::lock_guard slot(m_slotMutex);
    if (!m_busy || m_replyStored)
        return;  // nobody waits: a late or unrequested reply is dropped
    const std::size_t stored = std::min<std::size_t>(length, m_replyBuffer.size());
    // The keyboard repeats bytes 3-6 of the request. Same command but another length or address is the
    // late reply to an earlier chunk: dropped, the wait goes on.
    if (stored > 6 && data[kCommandByte] == m_expected[kCommandByte] &&
        !std::equal(data + 4, data + 7, m_expected.begin() + 4))
        return;
    std::copy_n(data, stored, m_replyBuffer.begin());
    m_replyLength = stored;
    m_replyStored = true;
    m_replyEvent.notify_one();
}

void DeviceLink::Dispatch(const KorvidNotification& notification)
{
    const KorvidRequest& request = *notification.request;
    if (notification.kind == kKorvidKindData && request.code == kKorvidCodeCtrl) {
        StoreReply(request.data, request.value);
        return;
    }
    std::lock_guard lock(m_sinkMutex);
    if (m_sink == nullptr)
        return;
    if (notification.kind == kKorvidKindData && request.code == kKorvidCodeCons) {
        const KorvidTransfer* transfer = request.transfer;
        if (transfer != nullptr && transfer->data != nullptr && transfer->length >= 2)
            m_sink->OnKeyboardEvent(static_cast<uint16_t>(transfer->data[0] | (transfer->data[1] << 8)));
    } else if (notification.kind == kKorvidKindStatusChange && request.code == kKorvidCodeCtrl) {
        m_sink->OnPresenceChange(static_cast<int>(request.value));
    }
}

int32_t DeviceLink::Callback(KorvidNotification* notification)
{
    if (notification == nullptr || notification->request == nullptr)
        return 1;
    std::shared_lock registry(g_registryMutex);
    if (g_current != nullptr)
        g_current->Dispatch(*notification);
    return 1;
}
