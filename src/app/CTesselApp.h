// The application object: the command line, one main instance per user, the daemon, and the main
// window's run from start to exit.
#pragma once

#include <QStringList>

class CTesselApp {
public:
    // The process's exit code: 0 in every case the program ends by itself, also when another instance was
    // told to open or to exit, or when the keyboard's library is missing.
    int Run(const QStringList& arguments);
};
