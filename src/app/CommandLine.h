// The program's keywords.
#pragma once

#include <QStringList>

struct CommandLine {
    bool kill = false;    // "/Kill": ask the running instance to exit
    bool update = false;  // "/Update": ask the running instance to open its firmware update dialog
    bool start = false;   // "/Start": stay in the tray, never open by itself (the start at logon)
    bool help = false;    // "--help" or "-h": print ProgramHelp and end, as command-line users expect
};

// The arguments after the program name, in any letter case and any order; anything else is ignored.
CommandLine ParseCommandLine(const QStringList& argumentsAfterProgram);

// The text of --help; the manual page is made from it.
const char* ProgramHelp();
