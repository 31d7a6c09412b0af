#pragma once

#include "device/KorvidLibrary.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>

// What the keyboard reports of its own accord, handed on from the library's threads. Implemented by the
// layers above (keyboard events, presence handling); called on a thread of the library's.
class LinkEventSink {
public:
    virtual ~LinkEventSink() = default;
    virtual void OnKeyboardEvent(uint16_t code) = 0;
    virtual void OnPresenceChange(int count) = 0;  // the new number of keyboards; 0 = gone
};

struct LinkTimings {
    std::chrono::milliseconds replyWait{1000};  // one attempt's wait for its reply
    std::chrono::milliseconds retryPause{10};   // between attempts
};

// What became of registering the standing reads. Without them no reply and no keyboard event ever
// reaches the program, so a refusal is as fatal as a missing export.
struct [[nodiscard]] LinkStart {
    uint32_t refusedCode = 0;  // the read the library refused ('CONS' or 'CTRL'); 0 when both stand

    [[nodiscard]] bool Ok() const { return refusedCode == 0; }
    QString Describe() const;  // when not Ok: one line naming the refused read
};

// Transact results.
enum TransactResult : int {
    kTransactOk = 1,          // a reply with the request's command code arrived (status left to the caller)
    kTransactNoKeyboard = 0,  // no keyboard present, or the wait failed
    kTransactRefused = -1,    // the library refused the report
    kTransactNoReply = -2,    // no matching reply in three attempts
};

// The one link between this process and the HID service library: signs every request, keeps the
// standing reads for replies ('CTRL') and keyboard events ('CONS') open, writes the status bytes, and
// runs transactions. Exactly one exists per process at a time; the library's callback finds it through
// Current().
//
// Transactions are serialised: a mutex is held for the whole of Transact and PostReport, so two threads
// can never share the one reply slot. A reply is taken only while a transaction waits, and only when its
// length and address bytes repeat the request's (the keyboard echoes bytes 3-6), so a late reply to an
// earlier chunk of the same command can never be handed to the next chunk. A reply cut short or with a
// check sum that does not add up counts as no reply, like one with another command code.
class DeviceLink {
public:
    explicit DeviceLink(const KorvidApi& api, LinkTimings timings = {});
    ~DeviceLink();
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    static DeviceLink* Current();

    // Keyboard events and presence changes go here from now on; nullptr drops them.
    void SetEventSink(LinkEventSink* sink);

    // Registers the 'CONS' read, then the 'CTRL' read; stops at the first one the library refuses.
    LinkStart StartLink();
    [[nodiscard]] int DeviceCount();
    // Sends the two status bytes on the status channel; the library's answer is not used.
    void WriteStatus();
    [[nodiscard]] std::array<uint8_t, 2> StatusBytes() const;
    [[nodiscard]] bool BankFlag() const;  // bit 0 of status byte 1: false = bank A, true = bank B
    void SetBankFlag(bool bankB);

    // Sends one report (request cut or zero-padded to 64 bytes) and waits for the reply with the same
    // command code, up to three attempts. On kTransactOk, `received` is the number of reply bytes stored
    // in `reply` (at most its size). The reply's status byte is left to the caller.
    [[nodiscard]] int Transact(std::span<const uint8_t> request, std::span<uint8_t> reply, int& received);
    // Sends one report without waiting; returns the library's result (<= 0 = refused).
    [[nodiscard]] int PostReport(std::span<const uint8_t> request);

private:
    static int32_t Callback(KorvidNotification* notification);
    void StoreReply(const uint8_t* data, uint32_t length);
    void Dispatch(const KorvidNotification& notification);

    KorvidApi m_api;
    LinkTimings m_timings;

    uint32_t m_ctrlHandle = 0;
    uint32_t m_consHandle = 0;
    uint32_t m_ledHandle = 0;
    std::mutex m_statusMutex;  // the 'LED' handle and the order of status writes
    std::atomic<uint8_t> m_statusByte1{0x02};
    static constexpr uint8_t kStatusByte0 = 0x05;

    std::mutex m_transactionMutex;  // one transaction in flight per process
    std::mutex m_slotMutex;         // the reply slot, shared with the callback thread
    std::condition_variable m_replyEvent;
    bool m_busy = false;  // a transaction waits for its reply; every Transact leaves it false
    bool m_replyStored = false;
    std::array<uint8_t, 64> m_expected{};  // the outstanding request
    std::array<uint8_t, 64> m_replyBuffer{};
    std::size_t m_replyLength = 0;

    std::recursive_mutex m_sinkMutex;  // held while a handler runs, so a sink is never called after it is unset
    LinkEventSink* m_sink = nullptr;
};
