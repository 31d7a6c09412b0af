#include "lighting/LightingSeries.h"

#include "device/CommandSet.h"
#include "lighting/LightingRecord.h"
#include "model/KeyboardSeriesLock.h"

LightingResult WriteLightingFields(int profile, std::initializer_list<LightingField> fields)
{
    if (!ValidLightingProfile(profile))
        return {LightingOutcome::Rejected, kCommandBadProfile};
    const KeyboardSeriesLock series;
    if (!series.Held())
        return {LightingOutcome::Busy, kCommandOk};
    int firstFailure = kCommandOk;
    const auto note = [&firstFailure](int result) {
        if (firstFailure == kCommandOk)
            firstFailure = result;
    };
    note(SendBegin());
    for (const LightingField& field : fields)
        note(WriteAt(field.bytes, LightingAddress(profile, field.offset)));
    note(SendEnd());
    if (firstFailure != kCommandOk)
        return {LightingOutcome::Failed, firstFailure};
    return {LightingOutcome::Done, kCommandOk};
}
