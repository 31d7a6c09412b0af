/*
 * Copies a profile's colour preset file to and from a ColourPresetFile through UserColourFile.
 * Reading takes the current preset and, for each preset number, its name, tool settings and colour
 * keys; writing sets the same values back inside one UserColourFile::Change.
 */
#include "document/ColourPresetFiles.h"

#include "lighting/KeyColourNames.h"

ColourPresetFile ReadColourPresetFile(const QString& path)
{
    const UserColourFile file(path);
    ColourPresetFile read;
    read.current = file.Preset();
    for (int number = 0; number < kPresetCount; ++number) {
        ColourPreset& preset = read.presets[static_cast<std::size_t>(number)];
        const KeyColourSettings settings = file.Settings(number);
        preset.name = file.PresetName(number);
        preset.tool = settings.tool;
        preset.paintColour = settings.paintColour;
        preset.baseColour = settings.baseColour;
        // Only the keys ColourKeyIndexes lists are read, so preset.keys holds exactly those.
        for (const KeyIndex index : ColourKeyIndexes())
            preset.keys[index] = file.Key(number, index);
    }
    return read;
}

bool WriteColourPresetFile(const QString& path, const ColourPresetFile& presets)
{
    return UserColourFile::Change(path, [&presets](UserColourFile& file) {
        file.SetPreset(presets.current);
        for (int number = 0; number < kPresetCount; ++number) {
            const ColourPreset& preset = presets.presets[static_cast<std::size_t>(number)];
            file.SetPresetName(number, preset.name);
            // The settings record carries its own preset number as its first member.
            file.SetSettings(number, {number, preset.tool, preset.paintColour, preset.baseColour});
            // Only keys present in the map are written; a key missing from it leaves the file's
            // entry as it was.
            for (const auto& [index, entry] : preset.keys)
                file.SetKey(number, index, entry);
        }
    });
}
