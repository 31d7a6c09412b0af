#include "app/CTesselApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The window hides to the tray; only the exit command ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    return CTesselApp().Run(QApplication::arguments());
}
