#pragma once

#include "lighting/LightingRead.h"

#include <QString>

// The per-key colours of the model's current profile from its preset file, as the window holds them: the
// preset names and the current preset. False, with one line on stderr naming `command`, when the user has
// no folder for the preset files.
[[nodiscard]] bool LoadKeyColours(LightingModel& model, const QString& command);
