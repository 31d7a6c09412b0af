// The 208 named events that other programs of the product open by name. This program only makes them
// exist for its run: it never signals or waits on them. They are POSIX named semaphores, created not
// signalled.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <semaphore.h>

#include <vector>

class NamedEvents {
public:
    static constexpr int kCount = 208;
    static constexpr QByteArrayView kProductBase = "Tessel_Event_";

    // "/" + base + "Main_" + number, the number written with at least two digits.
    static QByteArray Name(QByteArrayView base, int number);

    // Makes events 1 to kCount. One left behind by a crashed run is reused; one that cannot be made is
    // skipped, since nothing in this program depends on them.
    explicit NamedEvents(QByteArrayView base = kProductBase);
    // Closes and unlinks the events this object made or reused, and no others.
    ~NamedEvents();
    NamedEvents(const NamedEvents&) = delete;
    NamedEvents& operator=(const NamedEvents&) = delete;

private:
    friend class NamedEventsTestPeer;

    struct Event {
        QByteArray name;
        sem_t* handle;
    };
    std::vector<Event> m_events;
};
