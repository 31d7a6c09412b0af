// Whether the lighting panel still has a job on its way, which only the tests wait for.
#pragma once

#include "lighting/panel/LightingPanel.h"

class LightingPanelTestPeer {
public:
    // A lighting job is queued or running, or its outcome has not been shown yet.
    static bool Busy(const LightingPanel& panel) { return panel.m_controller.Busy(); }
};
