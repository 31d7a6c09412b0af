#pragma once

#include "korvid_api.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The test's own driver of a HID service library (the stand-in, or the hidraw one when the test program
// runs against it): loads it with dlopen, signs requests the way the library
// expects, and collects what the library's threads deliver. Independent of the program's code.
namespace emutest {

using Report = std::array<uint8_t, 64>;

// A request report with its check sum; the payload is given as hex.
Report MakeReport(uint8_t command, uint8_t length, uint16_t address, const std::string& payloadHex = {});
void SealReport(Report& report);
std::string Hex(const uint8_t* bytes, std::size_t size);
template <std::size_t N>
std::string Hex(const std::array<uint8_t, N>& bytes)
{
    return Hex(bytes.data(), N);
}
std::vector<uint8_t> Bytes(const std::string& hex);

uint32_t SigningSum(const KorvidUnitId& unit, KorvidCallback callback, uint32_t code, const uint8_t* data,
                    std::size_t size);

struct Notice {
    uint32_t kind = 0;
    uint32_t value = 0;
    std::vector<uint8_t> bytes;
};

// What one library instance delivered, by kind, in order.
class Inbox {
public:
    void Push(uint32_t code, const KorvidNotification& notification);
    std::optional<Notice> NextReply() { return Next(m_replies); }
    std::optional<Notice> NextStatus() { return Next(m_statuses); }
    std::optional<Notice> NextEvent() { return Next(m_events); }

private:
    std::optional<Notice> Next(std::deque<Notice>& queue);

    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<Notice> m_replies;
    std::deque<Notice> m_statuses;
    std::deque<Notice> m_events;
};

// One loaded instance of the library. Slot 0 loads it from the build's bin folder; other
// slots load a copy under another name, so the process holds independent instances, each with its own
// connection, callback and inbox.
class KorvidClient {
public:
    explicit KorvidClient(int slot = 0);
    static std::string LibraryPath();  // the library the test program runs against
    ~KorvidClient();
    KorvidClient(const KorvidClient&) = delete;
    KorvidClient& operator=(const KorvidClient&) = delete;

    // dlopen, resolve all twelve exports, Init, register the 'CTRL' and 'CONS' reads.
    bool Open();
    // End (when asked) and dlclose.
    void Close(bool callEnd = true);

    int32_t DeviceCount();
    int32_t WriteOne(const Report& report);
    // Sends the report and waits for the next reply; none when refused or nothing came.
    std::optional<Report> Transact(const Report& report);
    int32_t WriteStatus(uint8_t first, uint8_t second);

    KorvidCallback Callback() const;
    Inbox& Received();

    KorvidInitFn init = nullptr;
    KorvidRequestGetDeviceCountFn getDeviceCount = nullptr;
    KorvidDeleteRequestFromUnitIdFn deleteRequest = nullptr;
    KorvidRequestAsyncReadFn asyncRead = nullptr;
    KorvidRequestStatusWriteFn statusWrite = nullptr;
    KorvidRequestWriteOneFn writeOne = nullptr;
    KorvidEndFn end = nullptr;

private:
    int m_slot;
    std::string m_copy;
    void* m_handle = nullptr;
};

}  // namespace emutest
