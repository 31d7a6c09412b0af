// A notification area on the session bus, as a Wayland desktop's panel offers it: the status notifier
// watcher with a host registered, so that a Qt program there finds a tray and its icon registers. It shows
// nothing; the focus benchmark starts it on its own bus to measure the program in the tray on the wayland
// platform.
//   tray_host_stand_in FILE   (made once the watcher's name is taken; each icon registered adds a line)
#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QObject>
#include <QStringList>

#include <cstdio>

namespace {

class StatusNotifierWatcher final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ IsStatusNotifierHostRegistered CONSTANT)
    Q_PROPERTY(int ProtocolVersion READ ProtocolVersion CONSTANT)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ RegisteredStatusNotifierItems)

public:
    explicit StatusNotifierWatcher(const QString& file) : m_file(file) {}
    bool IsStatusNotifierHostRegistered() const { return true; }
    int ProtocolVersion() const { return 0; }
    QStringList RegisteredStatusNotifierItems() const { return m_items; }

public slots:
    void RegisterStatusNotifierItem(const QString& service)
    {
        m_items.append(service);
        QFile file(m_file);
        if (file.open(QIODevice::Append))
            file.write(service.toUtf8() + '\n');
    }
    void RegisterStatusNotifierHost(const QString&) {}

private:
    QString m_file;
    QStringList m_items;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    StatusNotifierWatcher watcher(file);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties) ||
        !bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"))) {
        std::fprintf(stderr, "tray_host_stand_in: the session bus refused the watcher\n");
        return 1;
    }
    QFile ready(file);
    if (!ready.open(QIODevice::WriteOnly))
        return 1;
    ready.close();
    return app.exec();
}

#include "TrayHostStandIn.moc"
