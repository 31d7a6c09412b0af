/*
 * Routes keyboard event codes: a bank switch flips the link's bank flag, writes the status and
 * shows the bank; a lighting change goes to the window; each tray code starts a thread that sets
 * the tray picture. Those threads are kept with a done flag; finished ones are joined when the
 * next one starts, and the remaining ones in WaitForWorkers, which the destructor calls.
 */
#include "app/KeyboardEvents.h"

#include <chrono>

namespace {

// How often a worker retries the guard, and how long it holds it after setting the picture.
constexpr auto kTrayStep = std::chrono::milliseconds(1);

}  // namespace

KeyboardEvents::KeyboardEvents(DeviceLink& link, KeyboardEventWindow& window) : m_link(link), m_window(window) {}

KeyboardEvents::~KeyboardEvents()
{
    WaitForWorkers();
}

void KeyboardEvents::OnKeyboardEvent(uint16_t code)
{
    switch (code) {
    case kBankSwitch:
        SwitchBank();
        break;
    case kLightingChanged:
        m_window.LightingChangedOnKeyboard();
        break;
    case kTrayStateOff:
    case kTrayStateOn:
        StartTrayWorker(code == kTrayStateOn);
        break;
    default:
        // Any other code is ignored.
        break;
    }
}

void KeyboardEvents::SwitchBank()
{
    // The flag is flipped before the status write, so the written status carries the new bank.
    m_link.SetBankFlag(!m_link.BankFlag());
    m_link.WriteStatus();
    m_window.ShowBank();
}

void KeyboardEvents::StartTrayWorker(bool on)
{
    const std::lock_guard lock(m_workersMutex);
    // Reaps finished workers under the mutex. done is set as the thread's last step, so the join
    // returns at once.
    std::erase_if(m_workers, [](Worker& worker) {
        if (!worker.done->load())
            return false;
        worker.thread.join();
        return true;
    });
    auto done = std::make_shared<std::atomic<bool>>(false);
    // Workers take turns through the guard, so two pictures are never being set at once.
    m_workers.push_back({std::thread([this, on, done] {
                             // exchange returns the old value: true means another worker holds the
                             // guard, so this one sleeps and tries again.
                             while (m_trayGuard.exchange(true))
                                 std::this_thread::sleep_for(kTrayStep);
                             m_window.ShowTrayState(on);
                             std::this_thread::sleep_for(kTrayStep);
                             m_trayGuard.store(false);
                             done->store(true);
                         }),
                         done});
}

void KeyboardEvents::WaitForWorkers()
{
    std::vector<Worker> workers;
    {
        const std::lock_guard lock(m_workersMutex);
        // Swapped under the mutex and joined outside it, so StartTrayWorker is not blocked during
        // the joins; workers started after the swap are not waited for here.
        workers.swap(m_workers);
    }
    for (Worker& worker : workers)
        worker.thread.join();
}
