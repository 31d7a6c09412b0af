#pragma once

#include "lighting/KeyColourModel.h"
#include "lighting/LightingRead.h"
#include "lighting/LightingResult.h"

#include <map>
#include <optional>
#include <span>

// The per-key colours of mode 20: what each per-key tool does to the model, the keyboard and the current
// profile's preset file. Every keyboard write goes at once, as its own series under the keyboard series
// lock; every change reaches the file at once, in one write per operation, read, changed and written under
// the lock of the user's files (UserColourFile::Change). Nothing here touches a window, so the window runs
// these on its keyboard worker with its copy of the lighting.

enum class PresetFileOutcome {
    Unchanged,  // nothing needed writing
    Saved,
    NotSaved,         // the file could not be written; the model keeps the change for this run
    TemplateMissing,  // a reset found no template: the file was kept as it was
};

struct KeyColourResult {
    LightingResult keyboard{LightingOutcome::NothingSent, kCommandOk};
    PresetFileOutcome file = PresetFileOutcome::Unchanged;

    bool Ok() const
    {
        return keyboard.Ok() && (file == PresetFileOutcome::Unchanged || file == PresetFileOutcome::Saved);
    }
};

// What a click with the current tool gives a key: nullopt for a tool that paints nothing.
struct KeyPaint {
    RgbColour colour;
    bool base;
};
std::optional<KeyPaint> PaintOf(const KeyColourSettings& settings);

// Sends a profile's colours: begin, 8 reports of 54 bytes at key index 18 x i, end.
[[nodiscard]] LightingResult SendAllColours(const KeyColourTable& table, int profile);

// The ten preset names of a profile's file.
void FillPresetNames(KeyColourModel& model, int profile);
// The profile's current preset from its file into the settings, the table and the base flags.
void ReadPreset(KeyColourModel& model, int profile);
// ReadPreset, then the profile's colours to the keyboard.
[[nodiscard]] LightingResult LoadPreset(KeyColourModel& model, int profile);

// The rest act on the current profile of the lighting state.
// A click on a key of the picture (by control id) with the current tool: the key's colour goes to the
// keyboard, the table and the file. A tool that paints nothing sends and saves nothing, as no failure.
[[nodiscard]] KeyColourResult PaintKey(LightingModel& model, int controlId);
// Paints keys by KeyIndex, each sent as a series of its own as a click sends it, the file written once.
// The first key the keyboard does not take ends the painting, as a report not taken ends a series: the
// table, the flags and the file take only the keys the keyboard took, so painting again sends the rest.
// Every picture key with one of the indexes takes the base flag, as they share the file's entry. A KeyIndex
// no picture key has is refused before anything is sent.
[[nodiscard]] KeyColourResult PaintKeys(LightingModel& model, std::span<const KeyIndex> keys, KeyPaint paint);
[[nodiscard]] KeyColourResult SelectPreset(LightingModel& model, int preset);
// Names the current preset; an empty name is stored empty.
[[nodiscard]] KeyColourResult RenamePreset(LightingModel& model, const QString& name);
[[nodiscard]] KeyColourResult SetPaintColour(LightingModel& model, RgbColour colour);
[[nodiscard]] KeyColourResult SelectTool(LightingModel& model, int tool);
// The base colour repaints every key that follows it and sends all colours, even when it is the colour
// held, so that running it again repairs a send that failed; then, once the keyboard took them, the base
// colour goes to bytes 9-11 of the lighting record.
[[nodiscard]] KeyColourResult SetBaseColour(LightingModel& model, RgbColour colour);
// The template over the profile's file, then its names and current preset are loaded again. Without a
// template the file is kept and the outcome says so.
[[nodiscard]] KeyColourResult ResetPresetFile(LightingModel& model);

// What the window's Default button restores of the lighting: the lighting defaults, and when the keyboard
// offers mode 20 and took the defaults, the current profile's preset file from the template. Defaults the
// keyboard did not take end it there, the preset file left as it was.
[[nodiscard]] KeyColourResult RestoreLightingAndPresetDefaults(LightingModel& model);

// After the keyboard's records were read: a key follows the base colour exactly when its colour is the
// base colour of its profile's record. The profile whose preset is loaded keeps the file's flags when its
// record's base colour is not the preset's: the record then tells nothing of the preset's keys (a factory
// keyboard holds black there), and the file's flags are what the tools show.
void RecomputeBaseFlags(KeyColourModel& model, const LightingTable& records, int loadedProfile);

// The lighting of the current profile, read as ReadLighting does; when the keyboard offers mode 20, the
// preset names and the current preset are loaded and the colours sent inside the read's series, and
// `recomputeFlags` then derives the base flags from the records read.
[[nodiscard]] LightingResult ReadLightingAndKeyColours(LightingModel& model, bool recomputeFlags);

// Every colour key's colour in a profile, by control id.
std::map<int, RgbColour> KeyColoursByControl(const KeyColourModel& model, int profile);
