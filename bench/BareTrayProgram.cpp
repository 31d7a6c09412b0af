// The yardstick of the start benchmark: the least a Qt 6 tray program with one window does. It starts in
// the tray, a second start asks the first to open its window ("/Kill": to end), and it says on stderr when
// its icon is in the tray and when its window has painted, as the real program does in its debug log.
#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWidget>

#include <cstdio>
#include <utility>

#include <unistd.h>

namespace {

constexpr int kAnswerWaitMs = 2000;

void Say(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::fflush(stderr);
}

class PlainWindow final : public QWidget {
protected:
    void showEvent(QShowEvent*) override { m_painted = false; }
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), QColor(0x20, 0x24, 0x28));
        if (!std::exchange(m_painted, true))
            Say("window painted");
    }

private:
    bool m_painted = false;
};

bool AskRunningInstance(const QString& server, const QByteArray& request)
{
    QLocalSocket socket;
    socket.connectToServer(server);
    if (!socket.waitForConnected(kAnswerWaitMs))
        return false;
    socket.write(request);
    return socket.waitForBytesWritten(kAnswerWaitMs) && socket.waitForReadyRead(kAnswerWaitMs);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QString server = QStringLiteral("bare_tray_program-%1").arg(::getuid());
    const bool kill = QApplication::arguments().contains(QStringLiteral("/Kill"));
    if (AskRunningInstance(server, kill ? "KILL" : "OPEN"))
        return 0;
    if (kill)
        return 0;

    PlainWindow window;
    window.resize(900, 560);
    QLocalServer listener;
    QLocalServer::removeServer(server);
    listener.setSocketOptions(QLocalServer::UserAccessOption);
    if (!listener.listen(server))
        return 1;
    QObject::connect(&listener, &QLocalServer::newConnection, &listener, [&] {
        QLocalSocket* peer = listener.nextPendingConnection();
        QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        QObject::connect(peer, &QLocalSocket::readyRead, peer, [peer, &window] {
            const QByteArray request = peer->readAll();
            peer->write("OK");
            if (request == "KILL")
                QApplication::quit();
            else
                window.show();
        });
    });

    QPixmap picture(32, 32);
    picture.fill(QColor(0x3D, 0xD6, 0xF5));
    QMenu menu;
    QObject::connect(menu.addAction(QStringLiteral("Open")), &QAction::triggered, &window, &QWidget::show);
    QObject::connect(menu.addAction(QStringLiteral("Exit")), &QAction::triggered, &app, &QApplication::quit);
    QSystemTrayIcon icon{QIcon(picture)};
    icon.setContextMenu(&menu);
    icon.show();
    QMetaObject::invokeMethod(
        &app, [] { Say("started: in the tray"); }, Qt::QueuedConnection);
    return QApplication::exec();
}
