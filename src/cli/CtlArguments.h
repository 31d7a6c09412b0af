#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The arguments of the commands that take one profile file: FILE, and --json where the command has it.
struct CtlFileArguments {
    QString file;
    bool json = false;
};

// The words after the program's name, as text; nullopt, with the reason printed, when one of them is not.
// A file name reaches the file system as its text turned back into bytes: a word whose bytes do not come
// back the same (not valid UTF-8) would stand for another file than the one given, so it is refused.
std::optional<QStringList> CommandLineWords(int argc, const char* const* argv);

// nullopt: go on with `parsed`. Otherwise the command is over with that exit code: --help was printed
// (0), or a one-line error was (2).
std::optional<int> ParseFileArguments(const QString& command, const QStringList& arguments, const char* help,
                                      bool jsonAllowed, CtlFileArguments& parsed);
