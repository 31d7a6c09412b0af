#pragma once

#include "model/KeyboardWrite.h"
#include "model/Models.h"
#include "platform/Prompts.h"

#include <vector>

// Writing the applied model to the keyboard, and the check before a macro is deleted.

// The profiles whose key tables a write sends: all: 0, 1 and 2; otherwise the current one, none when it
// is not known.
[[nodiscard]] std::vector<int> ProfilesToWrite(bool all);

// Encodes the applied model and sends, in one bracket: begin, the macro buffer, the key table of each
// profile to write (all: profiles 0, 1 and 2; otherwise the current profile), end. Holds the applied-
// model lock throughout and never takes the edit-model lock: a play-macro key is sent as the position of
// its macro in the applied list, the very list the buffer is encoded from.
//
// Macros that do not fit the keyboard's memory even without names: "EXTRA_MACRO_TOO_LONG" and nothing is
// sent. An unknown current profile sends nothing either. Otherwise Written only when every report was
// taken; the first one that is not ends the data writes, end is still sent, and the result is Failed.
// Macros that fit only without names are sent without them, and "EXTRA_PROFILE_SPACE_TIGHT" follows a
// series that was written. `progress` is told after each report (begin, every chunk, end) of the
// 2 + macro-buffer chunks + 10 per key table planned.
[[nodiscard]] KeyboardWrite WriteKeyTables(Models& models, Prompts& prompts, bool all,
                                           const SeriesProgress& progress = {});

// true when the macro may be deleted: it is new, no key plays it, or the user confirms
// "MACRO_DELETE_CONFIRM_OF_KEYS". The keys looked at are the 512 records of each of the three profiles in
// the edit model, G keys included. The walk never leaves the model, and the question is asked after the
// edit-model lock is released.
[[nodiscard]] bool MacroInUse(Models& models, const MacroRecord& macro, Prompts& prompts);
