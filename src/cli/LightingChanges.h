#pragma once

#include "lighting/KeyColourWrites.h"
#include "lighting/LightingRead.h"

#include <QString>

#include <optional>

// One NAME=VALUE pair of `tesselctl lighting set`, checked and ready to apply.
struct LightingChange {
    enum class Field { Mode, Brightness, Speed, Direction, Colour, Multicolour, ReportRate, Mode17Colour, BaseColour };
    Field field;
    // Mode id, brightness, device speed, 255/0 direction, 0x00BBGGRR colour, 0/1 multicolour or an index.
    int value;
    QString pair;  // as given, for messages
};

// nullopt with a one-line reason when the pair names no field or its value is not one of the field's.
// Whether the keyboard offers a mode is left to OfferedByKeyboard.
std::optional<LightingChange> ParseLightingChange(const QString& pair, QString& error);

// False with a reason for a mode the keyboard does not offer.
bool OfferedByKeyboard(const LightingChange& change, const ModeTable& modes, QString& error);

// Runs the panel's operation for the change. Multicolour is a toggle there, so asking for the flag the
// keyboard already has sends nothing. The base colour is the per-key tools' base-colour button: it needs
// the current preset loaded into the model, and repaints the keys that follow it, keyboard and file.
[[nodiscard]] KeyColourResult ApplyLightingChange(const LightingChange& change, LightingModel& model);
