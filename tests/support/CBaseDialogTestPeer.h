// A skinned dialog's decoded background, for the tests.
#pragma once

#include "skin/CBaseDialog.h"

class CBaseDialogTestPeer {
public:
    static const QImage& Background(const CBaseDialog& dialog) { return dialog.m_background; }
};
