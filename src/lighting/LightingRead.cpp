/*
 * Reads the keyboard's lighting records and turns them into the panel's state. ReadLighting holds
 * the series lock for the whole read and commits the table and state only after every record has
 * arrived.
 */
#include "lighting/LightingRead.h"

#include "device/CommandSet.h"
#include "model/ConfigBlock.h"
#include "model/KeyboardSeriesLock.h"

#include <algorithm>

void DecodeLightingRecord(const LightingRecord& record, LightingState& state)
{
    state.mode = record.mode;
    state.brightness = record.brightness;
    state.speed = record.speed;
    state.direction = record.direction;
    state.multicolour = record.multicolour != 0;
    state.colour = ColourOfRgb(record.colour[0], record.colour[1], record.colour[2]);
    state.baseColour = ColourOfRgb(record.baseColour[0], record.baseColour[1], record.baseColour[2]);
    // The report rate is clamped and the mode-17 colour is reset, so both stay within the ranges
    // the panel shows.
    state.reportRate = std::min<int>(record.reportRate, kHighestReportRate);
    state.mode17Colour = record.mode17Colour <= kHighestMode17Colour ? record.mode17Colour : 0;
}

LightingResult ReadLighting(LightingModel& model, const std::function<void(LightingModel&)>& withinSeries)
{
    const int profile = model.state.currentProfile;
    // The profile is checked before the lock is taken, so a bad profile sends nothing.
    if (!ValidLightingProfile(profile))
        return {LightingOutcome::Rejected, kCommandBadProfile};
    const KeyboardSeriesLock series;
    if (!series.Held())
        return {LightingOutcome::Busy, kCommandOk};

    model.modes = ModeTable();
    ConfigBlock block;
    if (const int result = ReadConfigBlock(block.bytes); result != kCommandOk)
        return {LightingOutcome::Failed, result};
    model.modes = ModeTable(block);

    LightingTable table{};
    int firstFailure = kCommandOk;
    // The bracket's own answers say nothing about the records: only the reads decide.
    (void)SendBegin();
    if (withinSeries)
        withinSeries(model);
    // The loop stops at the first failed read. Each read takes a whole chunk from the start of the
    // profile's record and keeps its first 42 bytes; profile 2, for example, reads at 2 x 42 = 84.
    for (int p = 0; p < kLightingProfileCount && firstFailure == kCommandOk; ++p) {
        std::array<uint8_t, kChunkSize> chunk{};
        firstFailure = ReadAt(chunk, static_cast<int>(kChunkSize), LightingAddress(p, 0));
        table[static_cast<std::size_t>(p)] = LightingRecordFromBytes(std::span(chunk).first<kLightingRecordSize>());
    }
    (void)SendEnd();
    if (firstFailure != kCommandOk)
        return {LightingOutcome::Failed, firstFailure};

    // This is reached only when every record arrived, so the table is replaced as a whole.
    model.table = table;
    DecodeLightingRecord(model.table[static_cast<std::size_t>(profile)], model.state);
    return {LightingOutcome::Done, kCommandOk};
}
