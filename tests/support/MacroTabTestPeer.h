// The macro tab's selected action row, for the tests.
#pragma once

#include "editors/MacroTab.h"

class MacroTabTestPeer {
public:
    static int SelectedRow(const MacroTab& tab) { return tab.m_selectedRow; }
};
