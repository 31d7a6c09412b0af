// For tests that put a FIFO where the program reads a file: opening a FIFO for reading waits for a writer,
// so a reader that falls for it would hang the test. The read runs on a thread of its own; if it has not
// returned in good time, the FIFO's other end is opened, which lets it go, and the read counts as fallen.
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
    std::future<void> done = std::async(std::launch::async, read);
    if (done.wait_for(kGoodTime) == std::future_status::ready)
        return true;
    const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_CLOEXEC);
    if (writer >= 0)
        ::close(writer);
    done.wait();
    return false;
}
