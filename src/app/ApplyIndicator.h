// The busy animation shown around an Apply. A short thread of its own receives "show" and "hide" and has
// the window show the picture with its ten frames, and hide it again a little after the Apply ended.
#pragma once

#include <QObject>
#include <QPixmap>
#include <QTimer>

#include <array>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

class QLabel;
class WindowChannel;

class ApplyIndicator : public QObject {
    Q_OBJECT
public:
    enum class Message { Show, Hide };

    static constexpr int kFrameCount = 10;

    ApplyIndicator(QLabel& picture, const QString& skinDir, WindowChannel& channel);
    // Waits for the thread; the channel must be closed first when the window no longer runs.
    ~ApplyIndicator() override;

    // A new thread for one Apply (the previous one is waited for first).
    void Start();
    void Post(Message message);

    // On the window's thread.
    void ShowBusy();
    void HideBusy();
    int Frame() const { return m_frame; }

private:
    void Run();
    void NextFrame();

    QLabel& m_picture;
    WindowChannel& m_channel;
    std::array<QPixmap, kFrameCount> m_frames;
    int m_frame = 0;
    QTimer m_frameTimer;  // 50 ms while the picture shows

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Message> m_queue;
    std::thread m_thread;
};
