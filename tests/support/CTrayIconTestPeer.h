// What the tray icon shows, for the tests.
#pragma once

#include "app/CTrayIcon.h"

class CTrayIconTestPeer {
public:
    static bool Created(const CTrayIcon& icon) { return icon.m_created; }
    static QString Tooltip(const CTrayIcon& icon) { return icon.Tooltip(); }
    static QMenu* Menu(const CTrayIcon& icon) { return icon.m_menu.get(); }
};
