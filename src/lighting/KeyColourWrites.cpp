/*
 * Carries the per-key lighting actions out on three things at once: the keyboard, through
 * WriteKeyColours series; the in-memory KeyColourModel; and the current profile's preset file,
 * through UserColourFile. Most actions check the current profile first and return a rejected
 * result without touching anything. Reading a preset fills the settings, the table and the base
 * flags from the file, after which SendAllColours pushes the whole profile in eight chunks.
 * Painting writes to the keyboard first and records in the model and the file only the keys the
 * keyboard accepted. Each result keeps the keyboard outcome and the file outcome apart.
 */
#include "lighting/KeyColourWrites.h"

#include "device/CommandSet.h"
#include "lighting/LightingSeries.h"
#include "lighting/LightingWrites.h"
#include "lighting/UserColourFile.h"

#include <algorithm>
#include <vector>

namespace {

// A refusal with no keyboard error code, used when a request names no colour key.
constexpr LightingResult kRejected{LightingOutcome::Rejected, kCommandOk};

// One change of a preset file, read, changed and written under the lock of the user's files.
PresetFileOutcome Changed(const QString& path, const std::function<void(UserColourFile&)>& change)
{
    return UserColourFile::Change(path, change) ? PresetFileOutcome::Saved : PresetFileOutcome::NotSaved;
}

// The tool and the two colours of the preset in use, into its section of the current profile's file.
PresetFileOutcome SaveSettings(const LightingModel& model)
{
    const KeyColourSettings& settings = model.keyColours.settings;
    return Changed(model.keyColours.files.OfProfile(model.state.currentProfile),
                   [&settings](UserColourFile& file) { file.SetSettings(settings.preset, settings); });
}

// A preset of the file into the settings, the profile's part of the table and its base flags.
void TakePreset(KeyColourModel& model, int profile, const UserColourFile& file, int preset)
{
    // Settings come first, and then every colour key takes its preset entry; keys sharing an index
    // each read the same entry.
    model.settings = file.Settings(preset);
    for (int position = 0; position < kColourKeyCount; ++position) {
        const ColourKey& key = kColourKeys[std::size_t(position)];
        const UserColourFile::KeyEntry entry = file.Key(preset, key.index);
        model.table.SetColour(profile, key.index, entry.colour);
        model.baseFlags[std::size_t(profile)][std::size_t(position)] = entry.base;
    }
}

}  // namespace

std::optional<KeyPaint> PaintOf(const KeyColourSettings& settings)
{
    // The paint tool takes keys off the base colour; the base tool paints with the base colour and
    // marks the keys as following it.
    if (settings.tool == kPaintTool)
        return KeyPaint{settings.paintColour, false};
    if (settings.tool == kBaseTool)
        return KeyPaint{settings.baseColour, true};
    return std::nullopt;
}

LightingResult SendAllColours(const KeyColourTable& table, int profile)
{
    if (!ValidLightingProfile(profile))
        return {LightingOutcome::Rejected, kCommandBadProfile};
    // Eight writes; write i starts at key 18 × i, and together they cover the profile's colour
    // space.
    return RunLightingSeries(KeyColourTable::kSendReports, [&](int i) {
        return WriteKeyColours(table.SendChunk(profile, i), KeyColourTable::kKeysPerReport * i, profile);
    });
}

void FillPresetNames(KeyColourModel& model, int profile)
{
    // Only the names are read; the preset and the colours stay as they were.
    const UserColourFile file(model.files.OfProfile(profile));
    for (int n = 0; n < kPresetCount; ++n)
        model.presetNames[std::size_t(n)] = file.PresetName(n);
}

void ReadPreset(KeyColourModel& model, int profile)
{
    if (!ValidLightingProfile(profile))
        return;
    const UserColourFile file(model.files.OfProfile(profile));
    // Takes the preset the file marks as in use.
    TakePreset(model, profile, file, file.Preset());
}

LightingResult LoadPreset(KeyColourModel& model, int profile)
{
    if (!ValidLightingProfile(profile))
        return {LightingOutcome::Rejected, kCommandBadProfile};
    ReadPreset(model, profile);
    return SendAllColours(model.table, profile);
}

KeyColourResult PaintKey(LightingModel& model, int controlId)
{
    const std::optional<int> position = ColourKeyPosition(controlId);
    if (!position)
        return {kRejected, PresetFileOutcome::Unchanged};
    // A tool of a hand-edited file that is neither tool paints nothing, which is no failure.
    const std::optional<KeyPaint> paint = PaintOf(model.keyColours.settings);
    if (!paint)
        return {};
    const std::array<KeyIndex, 1> key{kColourKeys[std::size_t(*position)].index};
    return PaintKeys(model, key, *paint);
}

KeyColourResult PaintKeys(LightingModel& model, std::span<const KeyIndex> keys, KeyPaint paint)
{
    const int profile = model.state.currentProfile;
    // The request is refused before anything is sent when any index belongs to no colour key.
    const bool allKnown =
        std::all_of(keys.begin(), keys.end(), [](KeyIndex key) { return FirstColourKeyWithIndex(key).has_value(); });
    if (!allKnown || !ValidLightingProfile(profile))
        return {kRejected, PresetFileOutcome::Unchanged};
    KeyColourModel& colours = model.keyColours;
    const std::array<uint8_t, 3> rgb = RgbOfColour(paint.colour);
    KeyColourResult result;
    std::vector<KeyIndex> taken;
    for (const KeyIndex key : keys) {
        // Each key is its own one-write series, so a failure stops the loop with the keys already
        // written kept in taken; result.keyboard holds the outcome of the last key tried.
        result.keyboard = RunLightingSeries(1, [&](int) {
            const int written = WriteKeyColours(rgb, key, profile);
            if (written == kCommandOk)
                taken.push_back(key);
            return written;
        });
        if (!result.keyboard.Ok())
            break;
    }
    for (const KeyIndex key : taken) {
        colours.table.SetColour(profile, key, paint.colour);
        // Every position with the index gets the flag, so keys sharing it stay in step with
        // FollowsBase, which reads only the first.
        for (int position = 0; position < kColourKeyCount; ++position) {
            if (kColourKeys[std::size_t(position)].index == key)
                colours.baseFlags[std::size_t(profile)][std::size_t(position)] = paint.base;
        }
    }
    // When the keyboard accepted nothing there is nothing to save; an empty key list also returns
    // the default result here.
    if (taken.empty())
        return result;
    // Only the keys the keyboard took are written, into the preset in use.
    result.file = Changed(colours.files.OfProfile(profile), [&](UserColourFile& file) {
        for (const KeyIndex key : taken)
            file.SetKey(colours.settings.preset, key, {paint.colour, paint.base});
    });
    return result;
}

KeyColourResult SelectPreset(LightingModel& model, int preset)
{
    const int profile = model.state.currentProfile;
    if (preset < 0 || preset >= kPresetCount || !ValidLightingProfile(profile))
        return {kRejected, PresetFileOutcome::Unchanged};
    KeyColourResult result;
    // The preset is selected in the file first; the send below runs whatever the file outcome.
    result.file = Changed(model.keyColours.files.OfProfile(profile), [&](UserColourFile& file) {
        file.SetPreset(preset);
        // Taken from the file as it now reads, so a file that could not be written still shows the preset
        // asked for in this run.
        TakePreset(model.keyColours, profile, file, preset);
    });
    result.keyboard = SendAllColours(model.keyColours.table, profile);
    return result;
}

KeyColourResult RenamePreset(LightingModel& model, const QString& name)
{
    KeyColourModel& colours = model.keyColours;
    if (!ValidLightingProfile(model.state.currentProfile))
        return {kRejected, PresetFileOutcome::Unchanged};
    const int preset = colours.settings.preset;
    // The name is kept in memory even when the file is not saved.
    colours.presetNames[std::size_t(preset)] = name;
    return {{LightingOutcome::NothingSent, kCommandOk},
            Changed(colours.files.OfProfile(model.state.currentProfile),
                    [preset, &name](UserColourFile& file) { file.SetPresetName(preset, name); })};
}

KeyColourResult SetPaintColour(LightingModel& model, RgbColour colour)
{
    if (!ValidLightingProfile(model.state.currentProfile))
        return {kRejected, PresetFileOutcome::Unchanged};
    model.keyColours.settings.paintColour = colour;
    return {{LightingOutcome::NothingSent, kCommandOk}, SaveSettings(model)};
}

KeyColourResult SelectTool(LightingModel& model, int tool)
{
    // A tool other than paint or base is refused, so from here the file only gets the two known
    // values.
    if ((tool != kPaintTool && tool != kBaseTool) || !ValidLightingProfile(model.state.currentProfile))
        return {kRejected, PresetFileOutcome::Unchanged};
    model.keyColours.settings.tool = tool;
    return {{LightingOutcome::NothingSent, kCommandOk}, SaveSettings(model)};
}

KeyColourResult SetBaseColour(LightingModel& model, RgbColour colour)
{
    const int profile = model.state.currentProfile;
    if (!ValidLightingProfile(profile))
        return {kRejected, PresetFileOutcome::Unchanged};
    KeyColourModel& colours = model.keyColours;
    // Repainted and sent even when the colour is the one held: a send that failed part-way left some keys
    // with the old colour while the file has the new one, and choosing the colour again must repair that.
    colours.settings.baseColour = colour;
    // Only keys flagged as following the base colour change; painted keys keep their colours.
    for (int position = 0; position < kColourKeyCount; ++position) {
        if (colours.BaseFlag(profile, position))
            colours.table.SetColour(profile, kColourKeys[std::size_t(position)].index, colour);
    }
    KeyColourResult result;
    result.file = Changed(colours.files.OfProfile(profile), [&](UserColourFile& file) {
        file.SetSettings(colours.settings.preset, colours.settings);
        for (int position = 0; position < kColourKeyCount; ++position) {
            if (colours.BaseFlag(profile, position))
                file.SetKey(colours.settings.preset, kColourKeys[std::size_t(position)].index, {colour, true});
        }
    });
    // All key colours go first. The profile's own base-colour setting is written through the
    // overload taking the lighting state only when that send succeeded, and its result then
    // replaces the result of the send.
    result.keyboard = SendAllColours(colours.table, profile);
    if (result.keyboard.Ok())
        result.keyboard = SetBaseColour(model.state, colour);
    return result;
}

KeyColourResult ResetPresetFile(LightingModel& model)
{
    const int profile = model.state.currentProfile;
    if (!ValidLightingProfile(profile))
        return {kRejected, PresetFileOutcome::Unchanged};
    KeyColourModel& colours = model.keyColours;
    KeyColourResult result;
    // Each reset outcome maps to a file outcome; the keyboard is loaded below whichever it was.
    switch (UserColourFile::ResetFromTemplate(colours.files.OfProfile(profile), colours.files.templateFile)) {
    case UserColourFile::Reset::Done:
        result.file = PresetFileOutcome::Saved;
        break;
    case UserColourFile::Reset::TemplateMissing:
        result.file = PresetFileOutcome::TemplateMissing;
        break;
    case UserColourFile::Reset::Failed:
        result.file = PresetFileOutcome::NotSaved;
        break;
    }
    // Names and preset are read back from the file as it now stands, so a failed reset still
    // leaves the model and the keyboard matching the file.
    FillPresetNames(colours, profile);
    result.keyboard = LoadPreset(colours, profile);
    return result;
}

KeyColourResult RestoreLightingAndPresetDefaults(LightingModel& model)
{
    const LightingResult restored = RestoreLightingDefaults(model.state, model.modes);
    // When the defaults could not be restored, or the keyboard offers no per-key mode, the preset
    // file is left alone.
    if (!restored.Ok() || !model.modes.Offers(kPerKeyMode))
        return {restored, PresetFileOutcome::Unchanged};
    return ResetPresetFile(model);
}

void RecomputeBaseFlags(KeyColourModel& model, const LightingTable& records, int loadedProfile)
{
    for (int p = 0; p < kLightingProfileCount; ++p) {
        const auto& base = records[std::size_t(p)].baseColour;
        const RgbColour baseColour = ColourOfRgb(base[0], base[1], base[2]);
        // On the loaded profile, the flags read from the file are kept when the keyboard's base
        // colour differs from the file's. Otherwise, and on every other profile, a key follows the
        // base exactly when its colour equals it.
        if (p == loadedProfile && baseColour != model.settings.baseColour)
            continue;
        for (int position = 0; position < kColourKeyCount; ++position) {
            const RgbColour colour = model.table.Colour(p, kColourKeys[std::size_t(position)].index);
            // Example: with base 255,0,0, a key holding 255,0,0 is flagged and one holding 254,0,0
            // is not.
            model.baseFlags[std::size_t(p)][std::size_t(position)] = colour == baseColour;
        }
    }
}

LightingResult ReadLightingAndKeyColours(LightingModel& model, bool recomputeFlags)
{
    // The colours' own series nests inside the read's: the keyboard takes a begin within a begin.
    const LightingResult read = ReadLighting(model, [](LightingModel& inRead) {
        // Without the per-key mode, no preset file is read and no colours are sent.
        if (!inRead.modes.Offers(kPerKeyMode))
            return;
        FillPresetNames(inRead.keyColours, inRead.state.currentProfile);
        // A refused send leaves the keyboard with its previous colours; the read goes on regardless.
        static_cast<void>(LoadPreset(inRead.keyColours, inRead.state.currentProfile));
    });
    // Flags are rebuilt only after a read that succeeded, from the lighting records it left in
    // model.table.
    if (read.Ok() && recomputeFlags && model.modes.Offers(kPerKeyMode))
        RecomputeBaseFlags(model.keyColours, model.table, model.state.currentProfile);
    return read;
}

std::map<int, RgbColour> KeyColoursByControl(const KeyColourModel& model, int profile)
{
    std::map<int, RgbColour> colours;
    if (!ValidLightingProfile(profile))
        return colours;
    // Every colour key's control gets an entry, so keys sharing an index all show that index's
    // colour; an invalid profile gives an empty map.
    for (const ColourKey& key : kColourKeys)
        colours.emplace(key.controlId, model.table.Colour(profile, key.index));
    return colours;
}
