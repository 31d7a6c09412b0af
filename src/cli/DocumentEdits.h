#pragma once

#include "cli/CtlDocument.h"
#include "cli/LightingChanges.h"

#include <span>

// The keyboard verbs applied to a keyboard document instead of the keyboard, so that a profile can be
// prepared offline and restored later. Each reads the whole document, changes it as the verb changes the
// keyboard, and writes it back whole; a refusal changes nothing.

// lighting set --file: the pairs into the profile's lighting record; base also repaints the keys of the
// current preset that follow the base colour, in the preset and in the keyboard's colours.
int SetLightingInDocument(const DocumentTarget& target, std::span<const LightingChange> changes);

// colours paint --file: the keys take the colour in the current preset (and stop following the base
// colour) and in the keyboard's colours.
int PaintKeysInDocument(const DocumentTarget& target, std::span<const KeyIndex> keys, RgbColour colour);
