/*
 * The constructor creates the named semaphores and keeps only those sem_open returned, so the
 * destructor closes and unlinks just those.
 */
#include "platform/NamedEvents.h"

#include <fcntl.h>

QByteArray NamedEvents::Name(QByteArrayView base, int number)
{
    // For example, base "X_" with number 7 gives "/X_Main_07", while 123 stays "/X_Main_123".
    return '/' + base.toByteArray() + "Main_" + QByteArray::number(number).rightJustified(2, '0');
}

NamedEvents::NamedEvents(QByteArrayView base)
{
    m_events.reserve(kCount);
    for (int number = 1; number <= kCount; ++number) {
        QByteArray name = Name(base, number);
        sem_t* handle = sem_open(name.constData(), O_CREAT, mode_t{0600}, 0u);
        if (handle != SEM_FAILED)
            m_events.push_back({std::move(name), handle});
    }
}

NamedEvents::~NamedEvents()
{
    for (const Event& event : m_events) {
        sem_close(event.handle);
        sem_unlink(event.name.constData());
    }
}
