/*
 * Turns the process's arguments into words and checks the arguments of the file-taking commands.
 * Each word is decoded with Qt's file-name codec and encoded again; if the bytes differ, the whole
 * command line is refused. ParseFileArguments fills in parsed and returns either an exit code to
 * stop with or nullopt to go on.
 */
#include "cli/CtlArguments.h"

#include "cli/CtlCommands.h"
#include "cli/CtlOutput.h"

#include <QFile>

std::optional<QStringList> CommandLineWords(int argc, const char* const* argv)
{
    QStringList words;
    for (int i = 1; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        const QString word = QFile::decodeName(bytes);
        // A word whose bytes do not survive the round trip is refused, rather than passed on with
        // replaced characters.
        if (QFile::encodeName(word) != bytes) {
            PrintError(QStringLiteral("argument %1, '%2', is not valid UTF-8 (shown with its bad bytes replaced); "
                                      "arguments are taken as UTF-8 only")
                           .arg(QString::number(i), word));
            return std::nullopt;
        }
        words << word;
    }
    return words;
}

std::optional<int> ParseFileArguments(const QString& command, const QStringList& arguments, const char* help,
                                      bool jsonAllowed, CtlFileArguments& parsed)
{
    const QString seeHelp = QStringLiteral(" (see tesselctl %1 --help)").arg(command);
    for (const QString& argument : arguments) {
        // Arguments are taken in order, so an unknown option or a second file that comes before
        // --help ends in a usage error instead.
        if (argument == u"--help" || argument == u"-h") {
            PrintOut(QString::fromUtf8(help));
            return kExitOk;
        }
        if (jsonAllowed && argument == u"--json") {
            parsed.json = true;
        } else if (argument.startsWith(u'-') && argument.size() > 1) {
            PrintError(QStringLiteral("%1: unknown option '%2'").arg(command, argument) + seeHelp);
            return kExitUsage;
        } else if (parsed.file.isEmpty()) {
            parsed.file = argument;
        } else {
            PrintError(QStringLiteral("%1: more than one file given").arg(command) + seeHelp);
            return kExitUsage;
        }
    }
    // A file is required even when --json was given.
    if (parsed.file.isEmpty()) {
        PrintError(QStringLiteral("%1: no file given").arg(command) + seeHelp);
        return kExitUsage;
    }
    return std::nullopt;
}
