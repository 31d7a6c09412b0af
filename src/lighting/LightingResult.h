#pragma once

#include "device/CommandSet.h"

enum class LightingOutcome {
    Done,         // every report of the series was answered with success
    NothingSent,  // nothing needed sending: the value was already held, or the mode has nothing to write
    Rejected,     // not a value of the field, no such mode item, or a profile outside 0-2: nothing changed or sent
    Busy,         // another process's series did not end in time: nothing sent
    Failed,       // a report failed; `code` is the first failure's
};

// What a lighting read or write came to.
struct LightingResult {
    LightingOutcome outcome = LightingOutcome::Done;
    int code = kCommandOk;

    bool Ok() const { return outcome == LightingOutcome::Done || outcome == LightingOutcome::NothingSent; }
};
