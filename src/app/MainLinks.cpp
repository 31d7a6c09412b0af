/*
 * Opens addresses through the platform shell and shows a localised message when nothing opens
 * them. It also reads link addresses from the skin's [SCREEN] section and falls back to the help
 * page.
 */
#include "app/MainLinks.h"

#include "platform/AppShell.h"
#include "platform/Prompts.h"
#include "storage/CIniFile.h"
#include "storage/FormatText.h"
#include "storage/Localisation.h"

#include <QDir>

#include <utility>

namespace {

// Fallback text for MAIN_OPEN_FAILED_PROMPT; FormatText puts the address in place of %s.
constexpr QStringView kOpenFailed =
    u"Nothing on this computer opened %s: no web browser, or no program for such files, is installed.";

}  // namespace

MainLinks::MainLinks(AppShell& shell, Prompts& prompts, QString mainIni, QString helpDir)
    : m_shell(shell), m_prompts(prompts), m_mainIni(std::move(mainIni)), m_helpDir(std::move(helpDir))
{
}

void MainLinks::Open(const QString& address) const
{
    if (!m_shell.OpenDocument(address))
        m_prompts.Message(FormatText(LoadText(u"MAIN_OPEN_FAILED_PROMPT", kOpenFailed), address));
}

QString MainLinks::Setting(QStringView key) const
{
    // Addresses the skin leaves out lead to the help page, which says where to find the vendor.
    const QString help = HelpPage();
    // The help page is the default for a missing key. The next line also uses it when the key is
    // present but empty.
    const QString value = CIniFile(m_mainIni).GetString(u"SCREEN", key, help);
    return value.isEmpty() ? help : value;
}

QString MainLinks::HelpPage() const
{
    return QDir(m_helpDir).filePath(QStringLiteral("index.html"));
}
