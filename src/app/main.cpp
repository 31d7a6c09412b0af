#include "app/CTesselApp.h"
#include "app/CommandLine.h"
#include "app/DarkPalette.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // Answered before the window system is reached, so it works without a display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments += QString::fromLocal8Bit(argv[i]);
    if (ParseCommandLine(arguments).help) {
        std::fputs(ProgramHelp(), stdout);
        return 0;
    }

    QApplication app(argc, argv);
    UseDarkPalette();
    // The window hides to the tray; only the exit command ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    return CTesselApp().Run(QApplication::arguments());
}
