#include "app/StartAtLogin.h"

#include "platform/Autostart.h"
#include "platform/Prompts.h"
#include "storage/FormatText.h"
#include "storage/Localisation.h"

namespace {

// The same id as the program's desktop entry, so the desktop shows the autostart entry as this program.
Autostart ProgramAutostart()
{
    return Autostart(QStringLiteral(TESSEL_APP_ID));
}

}  // namespace

bool StartsAtLogin()
{
    return ProgramAutostart().IsEnabled();
}

void SetStartAtLogin(bool on, const QString& program, Prompts& prompts)
{
    const Autostart autostart = ProgramAutostart();
    const AutostartEntry entry{
        LoadText(u"MAIN_CAPTION"), program, {QStringLiteral("/Start")}, QStringLiteral(TESSEL_APP_ID)};
    const bool done = on ? autostart.Enable(entry) : autostart.Disable();
    if (!done)
        prompts.Message(FormatText(LoadText(u"START_AT_LOGIN_ERROR"), autostart.UserEntryPath()));
}
