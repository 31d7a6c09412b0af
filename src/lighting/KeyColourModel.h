#pragma once

#include "lighting/KeyColourKeys.h"
#include "lighting/KeyColourTable.h"
#include "lighting/RgbColour.h"
#include "storage/AppPaths.h"

#include <QString>

#include <array>
#include <optional>

inline constexpr int kPresetCount = 10;
inline constexpr int kPerKeyMode = 20;

enum KeyColourTool : int {
    kPaintTool = 0,  // paints with the paint colour; the key leaves the base colour
    kBaseTool = 1,   // paints with the base colour; the key follows it from then on
};

// What the per-key tools hold for the current profile, as its preset file has it.
struct KeyColourSettings {
    int preset = 0;         // 0-9
    int tool = kPaintTool;  // as read: a value other than 0 or 1 paints nothing
    RgbColour paintColour = 0;
    RgbColour baseColour = 0;
};

// Where the preset files are: the user's three (base + profile + ".userd") and the skin's template.
struct KeyColourFiles {
    QString userColourBase;
    QString templateFile;

    static KeyColourFiles Of(const AppPaths& paths) { return {paths.UserColourBase, ColourTemplateFile(paths)}; }
    QString OfProfile(int profile) const { return ColourFilePath(userColourBase, profile); }
};

// The per-key colours as the window and tesselctl hold them. Only the current profile's part is loaded
// from its file at a time; the other profiles keep what they had.
struct KeyColourModel {
    KeyColourFiles files;
    KeyColourTable table;
    // Whether each key (by its place in kColourKeys) follows the base colour, per profile.
    std::array<std::array<bool, kColourKeyCount>, kLightingProfileCount> baseFlags{};
    KeyColourSettings settings;
    std::array<QString, kPresetCount> presetNames;

    bool BaseFlag(int profile, int keyPosition) const
    {
        return baseFlags[static_cast<std::size_t>(profile)][static_cast<std::size_t>(keyPosition)];
    }
    // The flag of the first key with the index: keys sharing an index share the file's entry.
    bool FollowsBase(int profile, KeyIndex index) const
    {
        const std::optional<int> position = FirstColourKeyWithIndex(index);
        return position && BaseFlag(profile, *position);
    }
};
