#include "focus/FocusSource.h"

std::unique_ptr<FocusSource> MakeFocusSource(DesktopSession session)
{
    switch (session) {
    case DesktopSession::X11:
    case DesktopSession::Wlroots:
    case DesktopSession::KdeWayland:
    case DesktopSession::GnomeWayland:
    case DesktopSession::Other:
        break;
    }
    return nullptr;
}
