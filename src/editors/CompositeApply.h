// The key editor's apply on the edit model: the editor's macros replace the model's list, keys that
// played macros which are gone fall back to their own function, and the edited key gets its new record.
// Runs on the window's thread; each step holds the edit-model lock only while it writes.
#pragma once

#include "editors/KeyChoice.h"
#include "model/KeyAction.h"
#include "model/KeyImage.h"
#include "model/MacroRecord.h"

#include <vector>

struct Models;

// Every play-macro record of all profiles: id 0 is given the first macro; an id no macro has, or one a
// macro made in this editor took over from a deleted one, falls back to the default. True when a record
// changed.
[[nodiscard]] bool FixMacroAssignments(KeyImage& image, const std::vector<MacroRecord>& macros);

// The whole apply for `slot` of `profile` (0-2); the record stored.
KeyAction ApplyCompositeEdit(Models& models, int profile, int slot, const std::vector<MacroRecord>& macros,
                             const KeyChoice& choice);
