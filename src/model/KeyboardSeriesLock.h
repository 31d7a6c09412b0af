#pragma once

#include <QLockFile>

#include <chrono>
#include <memory>
#include <stop_token>

// One series of reports to or from the keyboard at a time across the processes of this user (the window,
// tesselctl). The keyboard answers every report to the process that sent it, but knows nothing of series:
// two applies at once would interleave report by report and leave tables and macro memory made of
// chunks from both. Held for the length of a series; a process that dies holding it loses it.
//
// A thread that already holds it may take it again (a job of the keyboard worker holds it while it runs an
// apply that takes it too): the inner one holds without waiting and the lock goes with the outermost.
class KeyboardSeriesLock {
public:
    static constexpr std::chrono::milliseconds kWait{20000};

    // Waits up to `wait` for another process's series to end, or until `stop` is requested: a program that
    // exits must not sit out another program's series.
    explicit KeyboardSeriesLock(std::chrono::milliseconds wait = kWait, std::stop_token stop = {});
    ~KeyboardSeriesLock();
    KeyboardSeriesLock(const KeyboardSeriesLock&) = delete;
    KeyboardSeriesLock& operator=(const KeyboardSeriesLock&) = delete;

    // False when the wait ran out or was stopped (or the lock file cannot be made): the series must not be
    // sent.
    [[nodiscard]] bool Held() const { return m_held; }
    // The lock file, for diagnostics and tests.
    static QString FileName();

private:
    std::unique_ptr<QLockFile> m_file;  // only in the outermost holder of a thread
    bool m_held = false;
};
