#include "app/FirmwareCheck.h"

#include "app/AppShell.h"

#include <QDir>

#include <array>

namespace {

constexpr auto kCaption = "Version update";
constexpr auto kText = "The current version is too low! Please update the program after upgrading.";
constexpr auto kUpdater = "Fennik-0104";
// Handed over as a command line would be, one word per argument.
constexpr std::array kUpdaterArguments{"In", "the", "upgrade"};

}  // namespace

bool CheckFirmwareVersion(AppShell& shell, const QString& helpDir, uint16_t version)
{
    if (!FirmwareTooOld(version))
        return false;
    if (shell.AskOkCancel(QString::fromLatin1(kText), QString::fromLatin1(kCaption))) {
        QStringList arguments;
        for (const char* word : kUpdaterArguments)
            arguments << QString::fromLatin1(word);
        shell.StartProgram(QDir(helpDir).filePath(QString::fromLatin1(kUpdater)), arguments, helpDir);
    }
    return true;
}
