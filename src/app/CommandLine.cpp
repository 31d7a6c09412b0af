/*
 * Turns the arguments after the program name into the four flags of CommandLine and supplies the
 * --help text.
 */
#include "app/CommandLine.h"

CommandLine ParseCommandLine(const QStringList& argumentsAfterProgram)
{
    CommandLine line;
    for (const QString& argument : argumentsAfterProgram) {
        // The slash keywords match in any case, so "/kill" sets kill too, while "--help" and "-h"
        // must match exactly; a repeated keyword only sets its flag again, and anything unmatched
        // is skipped.
        if (argument.compare(u"/Kill", Qt::CaseInsensitive) == 0)
            line.kill = true;
        else if (argument.compare(u"/Update", Qt::CaseInsensitive) == 0)
            line.update = true;
        else if (argument.compare(u"/Start", Qt::CaseInsensitive) == 0)
            line.start = true;
        else if (argument == u"--help" || argument == u"-h")
            line.help = true;
    }
    return line;
}

const char* ProgramHelp()
{
    // A raw string, so the text is printed as written, line breaks and all.
    return R"(usage: tessel [/Start] [/Kill] [/Update]

Sets up the Kelvane TX90 Keyboard: key assignments, macros, lighting, the
report rate, the keyboard's three on-board profiles and profile files. The
program lives in the tray and opens one window with a picture of the keyboard.
One instance runs per user: starting the program again opens the running
one's window.

Options:
  /Start    start in the tray; the window does not open by itself (the start
            at log-in uses it)
  /Kill     ask the running instance to exit; with none running, the program
            starts as usual
  /Update   ask the running instance to open its firmware update dialog;
            with none running, the program starts as usual
  -h, --help  show this help and exit

The keywords are recognised in any letter case and position; other arguments
are ignored.
)";
}
