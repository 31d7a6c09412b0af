#pragma once

#include "model/KeyboardWrite.h"
#include "model/Models.h"
#include "platform/Prompts.h"

#include <QString>

// Keeping the keyboard and the models in step: what is read when a keyboard arrives, the apply, and the
// read-back into a profile file.

// What the program learns of a keyboard that has just arrived: its default key table (a failed read
// shows "MAIN_DEFAULT_MATRIX_PROMPT" and keeps the table held so far), and the size of its macro memory,
// its firmware version and what its profile names are kept under (a failed read keeps what was held). True when both reads succeeded.
// A keyboard pulled out during the read gets no message: its table is not at fault, its removal is
// already on its way, and a message box nobody answers would hold up every presence change after it.
[[nodiscard]] bool ReadKeyboardOnArrival(PresenceState& presence, Prompts& prompts);

// Copies the edit model to the applied model and writes it in one bracket (WriteKeyTables): all = true
// the three profiles, otherwise the current one, unless the macro list's ids differ from those the
// keyboard is known to hold (or nothing is known of it): then all three, since key tables name macros by
// position. A write the keyboard took whole becomes what the keyboard is known to hold. The text pool offsets are stored in the edit model's
// records on the way. Takes the keyboard series lock first, so that no other process's series mixes with
// it, then the edit-model lock while the model is copied, and the applied-model lock for the copy and the
// whole write. A caller that holds the edit-model lock keeps the edit model for the whole write.
// The result and `progress` are WriteKeyTables'; NothingSent also when memory runs out or another
// process's series does not end in time.
[[nodiscard]] KeyboardWrite ApplyToKeyboard(Models& models, Prompts& prompts, bool all,
                                            const SeriesProgress& progress = {});

// Reads the keyboard's three key tables and its macros into `image`: the new descriptor block, banks 0-2
// decoded against the default key table held in `presence`, bank 3 zero, no texts (the keyboard has none).
// Touches neither model. The reads hold the keyboard series lock, so they never see half of another
// process's apply. 1, or 0 with `image` as it was when a read failed.
[[nodiscard]] int ReadBackImage(const PresenceState& presence, ProfileImage& image);
// ReadBackImage written as a profile file at `path`. Everything is read before the file is touched, so a
// keyboard that fails part-way leaves the file as it was. 1 or 0.
[[nodiscard]] int ReadBackToFile(const PresenceState& presence, const QString& path);
