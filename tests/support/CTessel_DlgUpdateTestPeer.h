// The update dialog's chosen updater and whether a job of its own is with the worker, for the tests.
#pragma once

#include "editors/CTessel_DlgUpdate.h"

class CTessel_DlgUpdateTestPeer {
public:
    static const QString& ChosenPath(const CTessel_DlgUpdate& dialog) { return dialog.m_chosenPath; }
    static ColorStatic* PathText(const CTessel_DlgUpdate& dialog) { return dialog.m_pathText; }
    static bool Working(const CTessel_DlgUpdate& dialog) { return dialog.m_working; }
};
