#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The arguments of the commands that take one profile file: FILE, and --json where the command has it.
struct CtlFileArguments {
    QString file;
    bool json = false;
};

// nullopt: go on with `parsed`. Otherwise the command is over with that exit code: --help was printed
// (0), or a one-line error was (2).
std::optional<int> ParseFileArguments(const QString& command, const QStringList& arguments, const char* help,
                                      bool jsonAllowed, CtlFileArguments& parsed);
