// The main window's parts the tests look at, which nothing else in the program reaches through it.
#pragma once

#include "app/BusyIndicator.h"
#include "app/CTesselDlg.h"
#include "app/StatusLine.h"
#include "lighting/panel/LightingPanel.h"

class CTesselDlgTestPeer {
public:
    static LightingPanel& Lighting(CTesselDlg& window) { return *window.m_lighting; }
    static BusyIndicator& Busy(CTesselDlg& window) { return *window.m_busy; }
    static CTrayIcon& Tray(CTesselDlg& window) { return window.m_tray.Icon(); }
    static QMenu& ButtonMenu(CTesselDlg& window) { return window.m_buttonMenu.Menu(); }
    static CAboutDlg* About(const CTesselDlg& window) { return window.m_dialogs.About(); }
    static const MainSheets& Sheets(const CTesselDlg& window) { return window.m_sheets; }
    static bool PreviewRunning(const CTesselDlg& window) { return window.m_preview.Running(); }
    static WindowChannel& Channel(CTesselDlg& window) { return window.m_channel; }
    static StatusLine& Status(const CTesselDlg& window) { return *window.m_statusLine; }
    // Out of the tray, as the open command does when a keyboard is there.
    static void ShowWindow(CTesselDlg& window) { window.ShowWindow(); }
};
