// Whether the profile manager's apply is with the keyboard worker, for the tests.
#pragma once

#include "editors/CTessel_DlgProfile.h"

class CTessel_DlgProfileTestPeer {
public:
    static bool Applying(const CTessel_DlgProfile& manager) { return manager.m_applying; }
};
