#pragma once

#include "korvid_api.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <span>

namespace tx90 {

// The host's standing requests, by handle, and the calls that hand it what arrived.
class RequestTable {
public:
    uint32_t Add(uint32_t code, KorvidCallback callback);
    bool Remove(uint32_t handle);
    // Calls the callback of every standing request with this code, outside the lock, so a callback may
    // add or delete requests.
    void Deliver(uint32_t code, uint32_t kind, uint32_t value, std::span<const uint8_t> data) const;

private:
    struct Request {
        uint32_t code;
        KorvidCallback callback;
    };

    mutable std::mutex m_mutex;
    std::map<uint32_t, Request> m_requests;
    uint32_t m_lastHandle = 0;
};

}  // namespace tx90
