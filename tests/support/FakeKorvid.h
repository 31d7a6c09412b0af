#pragma once

#include "device/KorvidLibrary.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A stand-in for the HID service library, driven by the test: it records every request with its
// signing sum and answers reports through a responder the test sets. Replies are delivered on a
// thread of the fake's own, as the real library does.
class FakeKorvid {
public:
    using Report = std::array<uint8_t, 64>;
    // The fake seals a whole reply with its check sum on the way out, as the keyboard does, unless told
    // to deliver the bytes as they are.
    struct Reply {
        std::vector<uint8_t> bytes;
        std::chrono::milliseconds delay{0};
        bool asIs = false;
    };
    // Decides what a report gets: the replies to deliver (none = silence).
    using Responder = std::function<std::vector<Reply>(const Report&)>;

    FakeKorvid();
    ~FakeKorvid();

    KorvidApi Api() const;
    static FakeKorvid& Instance();

    void SetDeviceCount(int count);
    void SetRefuseWrites(bool refuse);
    // The standing read with this code is refused from now on; 0 refuses none.
    void SetRefusedRead(uint32_t code);
    void SetResponder(Responder responder);
    // A reply that echoes the request with the given status (and the request's payload).
    static Reply Echo(const Report& request, uint8_t status = 0, std::chrono::milliseconds delay = {});

    std::vector<Report> Reports() const;
    struct Signed {
        uint32_t code;
        uint32_t sum;
        std::vector<uint8_t> data;
        KorvidCallback callback;
    };
    std::vector<Signed> Requests() const;  // every signed call, in order
    std::array<uint8_t, 2> LastStatusBytes() const;

    // Deliver notifications as the library would, from its delivery thread.
    void RaiseStatusChange(int count);
    void RaiseKeyboardEvent(uint16_t code);
    void Deliver(std::vector<uint8_t> replyBytes, std::chrono::milliseconds delay = {});
    void WaitIdle();  // until every queued delivery has been made

    // The library's side of the calls (called through the C exports).
    int32_t DeviceCount(const KorvidUnitId* unit, uint32_t sum);
    int32_t AsyncRead(const KorvidUnitId* unit, KorvidCallback callback, uint32_t code, uint32_t sum, uint32_t* handle);
    int32_t StatusWrite(const KorvidUnitId* unit, KorvidCallback callback, uint32_t code, const uint8_t* data,
                        uint32_t length, uint32_t sum, uint32_t* handle);
    int32_t WriteOne(const KorvidUnitId* unit, const uint8_t* data, uint32_t length, uint32_t sum);
    int32_t DeleteRequest(uint32_t handle);

private:
    struct Delivery {
        std::chrono::steady_clock::time_point due;
        std::function<void()> action;
    };
    void Enqueue(std::chrono::milliseconds delay, std::function<void()> action);
    void Run();

    // Fakes nest: the newest serves the library until it goes, then the one made before it again.
    FakeKorvid* m_previous;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Delivery> m_queue;
    bool m_delivering = false;
    bool m_stop = false;
    int m_deviceCount = 1;
    bool m_refuse = false;
    uint32_t m_refusedRead = 0;
    Responder m_responder;
    KorvidCallback m_ctrlCallback = nullptr;
    KorvidCallback m_consCallback = nullptr;
    uint32_t m_nextHandle = 1;
    std::vector<Report> m_reports;
    std::vector<Signed> m_requests;
    std::array<uint8_t, 2> m_status{};
    std::thread m_thread;
};
