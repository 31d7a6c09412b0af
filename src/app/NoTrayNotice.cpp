#include "app/NoTrayNotice.h"

#include "platform/Prompts.h"
#include "storage/Localisation.h"

#include <utility>

void NoTrayNotice::WindowMinimised()
{
    if (!(m_startHidden || m_windowShown) || std::exchange(m_said, true))
        return;
    const QString notice = LoadText(
        u"MAIN_NO_TRAY_PROMPT",
        u"This desktop shows no notification area (tray), where the program would otherwise wait. Its "
        u"window stays in the task bar instead: OK, Cancel and the window manager's close (Alt+F4) minimise it.");
    // After the caller is done: the message box's event loop must not run in the middle of its work.
    QMetaObject::invokeMethod(
        this, [this, notice] { m_prompts.Message(notice); }, Qt::QueuedConnection);
}
