#pragma once

#include "document/KeyboardContents.h"
#include "model/ProfileSlots.h"

#include <QString>

#include <functional>

// The whole keyboard to and from KeyboardContents: its key tables and macros, lighting records and per-key
// colours, and the user's colour preset files beside them. Nothing here touches a window: the window runs
// these on its keyboard worker, tesselctl on its own thread, each inside one series lock of its own.

// Everything read before anything is handed back: `contents` changes only when every read succeeded.
// The profile names are those the user gave this keyboard's profiles (ProfileName). False when the
// keyboard did not answer a read.
[[nodiscard]] bool ReadKeyboardContents(const PresenceState& presence, const KeyColourFiles& files,
                                        KeyboardContents& contents);

enum class RestoreStep { KeysAndMacros, Lighting, KeyColours, PresetFiles };

enum class RestoreOutcome {
    Done,
    KeysFailed,         // the keyboard did not take the key tables and macros (it may hold part of them)
    WorkingFileFailed,  // the keyboard took them, the working profile file could not be rewritten
    LightingFailed,     // the keys went; a lighting record did not
    KeyColoursFailed,   // the keys and the lighting went; a profile's colours did not
    PresetFilesFailed,  // the keyboard took everything; a preset file could not be written
};

// Progress: the step that begins, and within the keys the reports sent of those planned.
struct RestoreProgress {
    std::function<void(RestoreStep)> step;
    SeriesProgress keys;
};

// Writes what `contents` holds, in the order of RestoreStep, stopping at the first failure: the key tables
// and macros as an import does (through `profiles`, so the edit model and the working file follow), the three
// lighting records and colour tables byte for byte, then the preset files. A document without the
// keyboard's parts (one made from a profile file) writes the keys alone and leaves the rest as it was. The
// profile names are not sent: the keyboard keeps none.
[[nodiscard]] RestoreOutcome RestoreKeyboardContents(ProfileSlots& profiles, const KeyColourFiles& files,
                                                     KeyboardContents&& contents, const RestoreProgress& progress = {});

// The menu button's back-up of the whole keyboard: what the window edits (the edit model's profiles,
// macros and texts) with the keyboard's lighting and colours and the preset files, written to `path`.
// False when the keyboard did not answer or the file could not be written.
[[nodiscard]] bool BackUpToDocument(Models& models, const KeyColourFiles& files, const QString& path);

// The menu button's restore of a document: `refusal` says why the file was not one (nothing was written
// then); otherwise `outcome` is the restore's.
struct DocumentRestore {
    QString refusal;
    RestoreOutcome outcome = RestoreOutcome::Done;
};
DocumentRestore RestoreFromDocument(ProfileSlots& profiles, const KeyColourFiles& files, const QString& path,
                                    const SeriesProgress& progress);
