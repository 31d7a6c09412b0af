// The look a skinned button shows and where on its sheet, for the tests.
#pragma once

#include "skin/CPngButton.h"

class CPngButtonTestPeer {
public:
    static bool IsHover(const CPngButton& button) { return button.m_hover; }
    static QPoint SheetOffset(const CPngButton& button) { return button.m_offset; }
    static const SkinSheet* ShownSheet(const CPngButton& button) { return button.m_shown; }
};
