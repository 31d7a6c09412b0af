// The key editor's controls and whether it holds edits, for the tests.
#pragma once

#include "editors/Tessel_DlgComposite.h"

class Tessel_DlgCompositeTestPeer {
public:
    static CompositeControls& Controls(Tessel_DlgComposite& editor) { return editor.m_controls; }
    static bool HasChanges(const Tessel_DlgComposite& editor) { return editor.m_changed; }
};
