#include "focus/FocusSource.h"
#include "focus/X11FocusSource.h"

std::unique_ptr<FocusSource> MakeFocusSource(DesktopSession session)
{
    switch (session) {
    case DesktopSession::X11:
        return std::make_unique<X11FocusSource>();
    case DesktopSession::Wlroots:
    case DesktopSession::KdeWayland:
    case DesktopSession::GnomeWayland:
    case DesktopSession::Other:
        break;
    }
    return nullptr;
}
