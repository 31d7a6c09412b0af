/*
 * Drives the busy picture for one Apply from a thread of its own. Start launches Run, Post queues
 * Show or Hide under the mutex, and Run turns each message into a call on the window's thread
 * through the WindowChannel. Show makes ShowBusy restart the animation. Hide, after a 100 ms
 * pause, makes HideBusy stop it and ends the thread, so each Apply needs its own Start.
 */
#include "app/ApplyIndicator.h"

#include "app/WindowChannel.h"

#include <QDir>
#include <QLabel>

#include <chrono>

namespace {

constexpr auto kFrameInterval = std::chrono::milliseconds(50);
constexpr auto kHideDelay = std::chrono::milliseconds(100);

}  // namespace

ApplyIndicator::ApplyIndicator(QLabel& picture, const QString& skinDir, WindowChannel& channel)
    : m_picture(picture), m_channel(channel)
{
    for (int i = 0; i < kFrameCount; ++i)
        m_frames[std::size_t(i)] = QPixmap(QDir(skinDir).filePath(QStringLiteral("jdt%1.bmp").arg(i + 1)));
    m_frameTimer.setInterval(kFrameInterval);
    connect(&m_frameTimer, &QTimer::timeout, this, &ApplyIndicator::NextFrame);
}

ApplyIndicator::~ApplyIndicator()
{
    if (m_thread.joinable())
        m_thread.join();
}

void ApplyIndicator::Start()
{
    if (m_thread.joinable())
        m_thread.join();
    {
        const std::lock_guard lock(m_mutex);
        // Messages left over from the previous Apply would otherwise be acted on by the new
        // thread.
        m_queue.clear();
    }
    m_thread = std::thread([this] { Run(); });
}

void ApplyIndicator::Post(Message message)
{
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back(message);
    }
    m_wake.notify_all();
}

void ApplyIndicator::Run()
{
    for (;;) {
        Message message;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return !m_queue.empty(); });
            message = m_queue.front();
            m_queue.pop_front();
        }
        if (message == Message::Show) {
            m_channel.Post([this] { ShowBusy(); });
            continue;
        }
        // The thread sleeps here, not the window, so the picture stays 100 ms after the Apply
        // while the window keeps running.
        std::this_thread::sleep_for(kHideDelay);
        m_channel.Post([this] { HideBusy(); });
        return;
    }
}

void ApplyIndicator::ShowBusy()
{
    m_frame = 0;
    m_picture.setPixmap(m_frames[0]);
    m_picture.show();
    m_frameTimer.start();
}

void ApplyIndicator::NextFrame()
{
    // At 50 ms a frame the ten frames take 500 ms a turn; frame 9 wraps to 0.
    m_frame = (m_frame + 1) % kFrameCount;
    m_picture.setPixmap(m_frames[std::size_t(m_frame)]);
}

void ApplyIndicator::HideBusy()
{
    m_frameTimer.stop();
    m_picture.hide();
}
