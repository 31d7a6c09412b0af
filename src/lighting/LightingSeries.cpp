/*
 * Turns a series of report sends into a LightingResult: RunLightingSeries takes the keyboard
 * series lock and maps SendSeries's code to Done or Failed, and WriteLightingFields sends one
 * report per field of one profile's record.
 */
#include "lighting/LightingSeries.h"

#include "device/CommandSet.h"
#include "lighting/LightingRecord.h"
#include "model/KeyboardSeriesLock.h"

LightingResult RunLightingSeries(int reports, const SeriesStep& report)
{
    const KeyboardSeriesLock series;
    if (!series.Held())
        return {LightingOutcome::Busy, kCommandOk};
    const int result = SendSeries(reports, report);
    if (result != kCommandOk)
        return {LightingOutcome::Failed, result};
    return {LightingOutcome::Done, kCommandOk};
}

LightingResult WriteLightingFields(int profile, std::initializer_list<LightingField> fields)
{
    if (!ValidLightingProfile(profile))
        return {LightingOutcome::Rejected, kCommandBadProfile};
    return RunLightingSeries(static_cast<int>(fields.size()), [profile, fields](int i) {
        const LightingField& field = *(fields.begin() + i);
        const int result = WriteAt(field.bytes, LightingAddress(profile, field.offset));
        // The state takes a field only after its own write succeeded, so earlier fields stay taken
        // when a later one fails.
        if (result == kCommandOk && field.taken)
            field.taken();
        return result;
    });
}
