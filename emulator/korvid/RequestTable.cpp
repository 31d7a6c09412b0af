/*
 * Keeps the host's standing requests in a map keyed by handle under one mutex, and fans each
 * delivery out to every request registered for the delivered code.
 */
#include "korvid/RequestTable.h"

#include <utility>
#include <vector>

namespace tx90 {

uint32_t RequestTable::Add(uint32_t code, KorvidCallback callback)
{
    std::lock_guard lock(m_mutex);
    // Handles skip 0 and any handle still in use, so after the counter wraps a long-lived request
    // keeps its handle unique.
    do {
        ++m_lastHandle;
    } while (m_lastHandle == 0 || m_requests.contains(m_lastHandle));
    m_requests[m_lastHandle] = Request{code, callback};
    return m_lastHandle;
}

bool RequestTable::Remove(uint32_t handle)
{
    std::lock_guard lock(m_mutex);
    return m_requests.erase(handle) > 0;
}

void RequestTable::Deliver(uint32_t code, uint32_t kind, uint32_t value, std::span<const uint8_t> data) const
{
    std::vector<std::pair<uint32_t, KorvidCallback>> targets;
    {
        std::lock_guard lock(m_mutex);
        for (const auto& [handle, request] : m_requests) {
            if (request.code == code)
                targets.emplace_back(handle, request.callback);
        }
    }
    // An empty delivery, such as a status change, passes a null data pointer with size 0.
    const uint8_t* bytes = data.empty() ? nullptr : data.data();
    for (const auto& [handle, callback] : targets) {
        // Each callback gets its own transfer, request and notification built on this stack frame.
        KorvidTransfer transfer{static_cast<uint32_t>(data.size()), {}, bytes};
        KorvidRequest request{code, value, bytes, handle, &transfer};
        KorvidNotification notification{kind, 0, &request};
        callback(&notification);
    }
}

}  // namespace tx90
