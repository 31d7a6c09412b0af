#include "lighting/LightingSeries.h"

#include "device/CommandSet.h"
#include "lighting/LightingRecord.h"
#include "model/KeyboardSeriesLock.h"

LightingResult RunLightingSeries(const std::function<void(const NoteReport& note)>& send)
{
    const KeyboardSeriesLock series;
    if (!series.Held())
        return {LightingOutcome::Busy, kCommandOk};
    int firstFailure = kCommandOk;
    const NoteReport note = [&firstFailure](int result) {
        if (firstFailure == kCommandOk)
            firstFailure = result;
    };
    note(SendBegin());
    send(note);
    note(SendEnd());
    if (firstFailure != kCommandOk)
        return {LightingOutcome::Failed, firstFailure};
    return {LightingOutcome::Done, kCommandOk};
}

LightingResult WriteLightingFields(int profile, std::initializer_list<LightingField> fields)
{
    if (!ValidLightingProfile(profile))
        return {LightingOutcome::Rejected, kCommandBadProfile};
    return RunLightingSeries([profile, fields](const NoteReport& note) {
        for (const LightingField& field : fields)
            note(WriteAt(field.bytes, LightingAddress(profile, field.offset)));
    });
}
