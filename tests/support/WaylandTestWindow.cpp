// A plain window on a Wayland compositor, for the focus-watching tests:
//   wayland_test_window DISPLAY APP_ID TITLE [SECOND_TITLE]
// SIGUSR1 makes it take the second title; SIGTERM closes it.
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QSocketNotifier>

#include <csignal>
#include <unistd.h>

namespace {

int retitlePipe[2];

void OnRetitleSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(retitlePipe[1], &byte, 1);
}

class PlainWindow : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(), size()), Qt::darkCyan); }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    qputenv("QT_QPA_PLATFORM", "wayland");
    qputenv("WAYLAND_DISPLAY", argv[1]);
    QGuiApplication app(argc, argv);
    // Qt gives the window's xdg_toplevel the desktop file name as its app id.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(argv[2]));
    const QString secondTitle = argc > 4 ? QString::fromUtf8(argv[4]) : QString();
    if (pipe(retitlePipe) != 0)
        return 1;
    std::signal(SIGUSR1, OnRetitleSignal);

    PlainWindow window;
    window.setTitle(QString::fromUtf8(argv[3]));
    window.resize(200, 150);
    QSocketNotifier retitle(retitlePipe[0], QSocketNotifier::Read);
    QObject::connect(&retitle, &QSocketNotifier::activated, &window, [&] {
        char byte;
        if (read(retitlePipe[0], &byte, 1) == 1)
            window.setTitle(secondTitle);
    });
    window.show();
    return app.exec();
}
