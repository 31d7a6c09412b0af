// What the tests and benchmarks look at inside the program's worker threads: whether everything handed
// over has been handled, and waiting until it has. The program itself never needs to know.
#pragma once

#include "model/KeyboardWorker.h"
#include "model/PresenceThread.h"
#include "platform/SerialWorker.h"

#include <mutex>

class SerialWorkerTestPeer {
public:
    // Nothing queued or running, or stopped.
    static bool Idle(const SerialWorker& worker) { return worker.Idle(); }
    static bool Idle(const KeyboardWorker& worker) { return Idle(worker.m_serial); }
    static bool Idle(const PresenceThread& presence) { return Idle(presence.m_serial); }

    static void WaitIdle(SerialWorker& worker) { worker.WaitIdle(); }
    static void WaitIdle(KeyboardWorker& worker) { WaitIdle(worker.m_serial); }
    static void WaitIdle(PresenceThread& presence) { WaitIdle(presence.m_serial); }

    static bool Stopping(const KeyboardWorker& worker) { return worker.m_serial.Stopping(); }
    // A task runs and none waits behind it.
    static bool RunningTheLast(const KeyboardWorker& worker)
    {
        const SerialWorker& serial = worker.m_serial;
        const std::lock_guard lock(serial.m_mutex);
        return serial.m_running && serial.m_queue.empty();
    }
};
