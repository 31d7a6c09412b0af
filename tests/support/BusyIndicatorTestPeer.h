// Whether the busy picture shows, for the tests.
#pragma once

#include "app/BusyIndicator.h"

class BusyIndicatorTestPeer {
public:
    static bool Showing(const BusyIndicator& busy) { return busy.Showing(); }
};
