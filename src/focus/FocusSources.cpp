#include "focus/FocusSource.h"
#include "focus/WlrootsFocusSource.h"

std::unique_ptr<FocusSource> MakeFocusSource(DesktopSession session)
{
    switch (session) {
    case DesktopSession::Wlroots:
        return std::make_unique<WlrootsFocusSource>();
    case DesktopSession::X11:
    case DesktopSession::KdeWayland:
    case DesktopSession::GnomeWayland:
    case DesktopSession::Other:
        break;
    }
    return nullptr;
}
