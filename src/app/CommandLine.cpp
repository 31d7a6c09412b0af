#include "app/CommandLine.h"

CommandLine ParseCommandLine(const QStringList& argumentsAfterProgram)
{
    CommandLine line;
    for (const QString& argument : argumentsAfterProgram) {
        if (argument.compare(u"/Kill", Qt::CaseInsensitive) == 0)
            line.kill = true;
        else if (argument.compare(u"/Start", Qt::CaseInsensitive) == 0)
            line.start = true;
    }
    return line;
}
