#pragma once

#include <QStringList>

// Exit codes every command keeps, so scripts can tell the cases apart.
enum CtlExit : int {
    kExitOk = 0,
    kExitFailure = 1,     // the library is missing, or the keyboard did not do what was asked
    kExitUsage = 2,       // bad arguments
    kExitNoKeyboard = 3,  // no keyboard present
};

// Each takes the arguments after its verb and returns an exit code; errors go to stderr in one line.
int RunStatus(const QStringList& arguments);
int RunProfile(const QStringList& arguments);
int RunExport(const QStringList& arguments);
int RunImport(const QStringList& arguments);
int RunValidate(const QStringList& arguments);
int RunShow(const QStringList& arguments);
int RunLighting(const QStringList& arguments);
int RunColours(const QStringList& arguments);
int RunBackup(const QStringList& arguments);
int RunRestore(const QStringList& arguments);
int RunConvert(const QStringList& arguments);
int RunKeys(const QStringList& arguments);
int RunMacros(const QStringList& arguments);
int RunDevices(const QStringList& arguments);
int RunUdevRule(const QStringList& arguments);
int RunRules(const QStringList& arguments);
