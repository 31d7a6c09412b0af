#include "app/FirmwareCheck.h"

#include "platform/AppShell.h"
#include "storage/Localisation.h"

#include <QDir>

#include <array>

namespace {

// Shown when the language file has no text of its own for the question.
constexpr QStringView kCaption = u"Version update";
constexpr QStringView kText = u"The current version is too low! Please update the program after upgrading.";
constexpr auto kUpdater = "Fennik-0104";
// Handed over as a command line would be, one word per argument.
constexpr std::array kUpdaterArguments{"In", "the", "upgrade"};

}  // namespace

bool CheckFirmwareVersion(AppShell& shell, const QString& helpDir, uint16_t version)
{
    if (!FirmwareTooOld(version))
        return false;
    if (shell.AskOkCancel(LoadText(u"FIRMWARE_TOO_OLD_PROMPT", kText),
                          LoadText(u"FIRMWARE_TOO_OLD_CAPTION", kCaption))) {
        QStringList arguments;
        for (const char* word : kUpdaterArguments)
            arguments << QString::fromLatin1(word);
        shell.StartProgram(QDir(helpDir).filePath(QString::fromLatin1(kUpdater)), arguments, helpDir);
    }
    return true;
}
