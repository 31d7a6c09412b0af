#pragma once

#include "lighting/KeyColourModel.h"
#include "lighting/LightingRecord.h"
#include "lighting/UserColourFile.h"
#include "model/Models.h"

#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <optional>

// Everything a keyboard document holds: the profile image (key tables, macros, texts, as a profile file
// has them) and, from a keyboard, the lighting records, the per-key colours as the keyboard holds them and
// the colour preset files. A document made from a profile file has only the image.

struct ColourPreset {
    QString name;
    int tool = kPaintTool;
    RgbColour paintColour = 0;
    RgbColour baseColour = 0;
    std::map<KeyIndex, UserColourFile::KeyEntry> keys;  // every key of ColourKeyIndexes()
};

// One profile's preset file, as the per-key tools read it.
struct ColourPresetFile {
    int current = 0;
    std::array<ColourPreset, kPresetCount> presets;
};

using KeyColourBytes = std::array<uint8_t, KeyColourTable::kProfileBytes>;

struct KeyboardContents {
    std::array<QString, kProfileCount> profileNames;
    ProfileImage image;
    std::optional<LightingTable> lighting;
    std::optional<std::array<KeyColourBytes, kProfileCount>> keyColours;
    std::optional<std::array<ColourPresetFile, kProfileCount>> presets;
};
