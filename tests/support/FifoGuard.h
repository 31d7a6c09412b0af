// For tests that put a FIFO where the program reads a file: opening a FIFO for reading waits for a writer,
// so a reader that falls for it would hang the test. The read runs on a thread of its own; if it has not
// returned in good time, the FIFO's other end is opened for each open that waits on it, which lets the read
// go on to its end, and the read counts as fallen.
#pragma once

#include <QFile>
#include <QString>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <unistd.h>

// True when `read` returned without waiting on the FIFO at `fifo`.
inline bool ReturnsWithoutWaitingOn(const QString& fifo, const std::function<void()>& read)
{
    constexpr auto kGoodTime = std::chrono::seconds(10);
    constexpr auto kRetry = std::chrono::milliseconds(10);
    std::future<void> done = std::async(std::launch::async, read);
    if (done.wait_for(kGoodTime) == std::future_status::ready)
        return true;
    const QByteArray name = QFile::encodeName(fifo);
    while (done.wait_for(kRetry) != std::future_status::ready) {
        // Opens only while a reader waits; closed at once, so the reader sees the end of the file.
        const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            ::close(writer);
    }
    return false;
}
