/*
 * Starts the emulator on a socket path shared by the whole process, then loads the HID library and
 * opens a device link whose events go to the session's sink. The session counts as ready only when
 * the link starts and one keyboard appears. The sink keeps presence counts and key codes under its
 * mutex, and it wakes waiters on each presence change, which WaitForPresenceChange relies on.
 */
#include "KeyboardSession.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>

namespace {

// The library reads the socket path once per process: every session of the program listens on this one, so
// all its tests can run in one process.
QString SocketPath()
{
    // Static, so every session gets the same folder and path, and the folder lasts until the
    // process ends.
    static QTemporaryDir folder;
    return folder.filePath(QStringLiteral("emu.sock"));
}

}  // namespace

KeyboardSession::KeyboardSession(QStringList emulatorArguments) : m_emulator(std::move(emulatorArguments), SocketPath())
{
    // On either early return m_ready stays false, and m_link may still be null.
    if (!m_emulator.Start())
        return;
    const KorvidLoadResult library = LoadKorvid(QStringLiteral(TESSEL_BIN_DIR));
    if (!library.Ok())
        return;
    m_link = std::make_unique<DeviceLink>(library.api);
    m_link->SetEventSink(&m_sink);
    m_ready = m_link->StartLink().Ok() && WaitForCount(1);
}

bool KeyboardSession::WaitForCount(int count)
{
    // At most 300 polls 10 ms apart, about three seconds, before it gives up.
    for (int i = 0; i < 300; ++i) {
        if (m_link->DeviceCount() == count)
            return true;
        QThread::msleep(10);
    }
    return false;
}

std::vector<int> KeyboardSession::PresenceChanges()
{
    std::lock_guard lock(m_sink.mutex);
    return m_sink.presence;
}

bool KeyboardSession::WaitForPresenceChange(int count)
{
    std::unique_lock lock(m_sink.mutex);
    return m_sink.changed.wait_for(lock, std::chrono::seconds(3),
                                   [&] { return !m_sink.presence.empty() && m_sink.presence.back() == count; });
}

std::vector<QByteArray> KeyboardSession::ReportsOut() const
{
    std::vector<QByteArray> reports;
    for (const QJsonObject& line : m_emulator.Trace()) {
        if (line.value("kind").toString() == u"out")
            reports.push_back(QByteArray::fromHex(line.value("hex").toString().toLatin1()));
    }
    return reports;
}

void KeyboardSession::Sink::OnKeyboardEvent(uint16_t code)
{
    std::lock_guard lock(mutex);
    events.push_back(code);
}

void KeyboardSession::Sink::OnPresenceChange(int count)
{
    {
        std::lock_guard lock(mutex);
        presence.push_back(count);
    }
    // Notified after the lock is released, so a woken waiter can take the mutex at once.
    changed.notify_all();
}
