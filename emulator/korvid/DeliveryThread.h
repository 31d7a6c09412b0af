#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace tx90 {

// A thread that runs posted work in order: the library calls the host's callback only from threads like
// this one, never from the socket reader, so a slow callback holds up its own kind of news alone.
class DeliveryThread {
public:
    DeliveryThread() = default;
    ~DeliveryThread();
    DeliveryThread(const DeliveryThread&) = delete;
    DeliveryThread& operator=(const DeliveryThread&) = delete;

    void Start();
    void Post(std::function<void()> work);
    // Drops what is still queued and waits for the running work to end. Not from the thread itself.
    void Stop();
    bool IsCurrent() const;

private:
    void Loop();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_queue;
    bool m_stop = false;
    std::thread m_thread;
    std::atomic<std::thread::id> m_id{};
};

}  // namespace tx90
