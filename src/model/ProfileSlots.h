#pragma once

#include "model/KeyboardWrite.h"
#include "model/Models.h"
#include "model/ProfileWindow.h"
#include "platform/Prompts.h"

#include <QString>

// The keyboard's three profiles as the program handles them: the working profile file that mirrors the
// keyboard, switching the active profile, and importing and exporting profile files.
//
// What talks to the keyboard (LoadWorkingFile, SwitchKeyboardProfile, ImportFile) touches no window: the
// window runs it on its keyboard worker and shows the result when the job has ended. What asks the user
// before a switch (PlanSwitch) runs on the window's thread and never touches the keyboard.
class ProfileSlots {
public:
    enum class ImportResult {
        Done,
        Invalid,      // the file failed validation or could not be read; the model is unchanged
        ApplyFailed,  // the model holds the file, the keyboard did not take it all; the working file is unchanged
        SaveFailed,   // the keyboard took the file, the working file could not be rewritten
    };
    enum class WorkingFileLoad {
        FromKeyboard,       // the keyboard was read; the working file and the model hold what it has
        EditsOverKeyboard,  // the same, with the edits it has not taken laid over it in the model
        KeptWorkingFile,    // the keyboard could not be read: the model holds the working file as it was
        KeptEdits,          // the keyboard could not be read: the model keeps the edits it has not taken
        Blank,              // the keyboard could not be read and there was no working file: a default image
    };
    enum class PendingEdits {
        Drop,  // the model becomes what the keyboard holds
        Keep,  // edits the keyboard has not taken stay in the model
    };
    enum class SwitchPlan {
        Refused,             // nothing happens: the key editor is open, the question is already open, or no slot
        Switch,              // nothing was pending
        SwitchAfterDiscard,  // the user dropped the pending changes
        SwitchAfterApply,    // the user wants the pending changes applied first
    };

    ProfileSlots(Models& models, Prompts& prompts, ProfileWindow& window, QString workingFile);

    Models& ModelsOf() { return m_models; }

    // Writes the edit model to the working file when that file exists, under the edit-model lock. False
    // only when the file exists and could not be rewritten (it then stays as it was).
    [[nodiscard]] bool SaveWorkingFile();

    // Rebuilds the working file from the keyboard and loads it into the edit model. The keyboard keeps no
    // texts and shows a launch-program key as its default and a text-block key as no function: where it
    // still shows that for a key the working file had as one of them, the key keeps its assignment and
    // text. When the keyboard cannot be read the working file and the model stay as
    // the working file was; a default image only when there is none.
    // With Keep, every key record and the macro list that the model holds differently from what the
    // keyboard was last known to hold are laid over the read; when the read fails, or nothing was known
    // of the keyboard before it, the model stays whole. The working file still mirrors the keyboard.
    [[nodiscard]] WorkingFileLoad LoadWorkingFile(PendingEdits pending = PendingEdits::Drop);
    // The working file into the edit model, without the keyboard. False, with the model unchanged, when
    // there is none or it cannot be read.
    [[nodiscard]] bool ReadWorkingFile();
    // The edits go: the edit model becomes what the keyboard was last known to hold, and the working file
    // follows it. Without that knowledge, the working file is read instead. False, with the model
    // unchanged, when neither can be had.
    [[nodiscard]] bool DiscardEdits();

    // Before `slot` (0-2; 3 and above mean 0, negative ones are refused) is made active: refuses while the
    // key editor is open ("PROFILE_SEELCT_PROMPT2"), and with pending changes asks
    // "PROFILE_SELECT_PROMPT". No reloads the edit model from the working file and clears the pending
    // changes; when the working file cannot be read the edits stay, and stay pending.
    [[nodiscard]] SwitchPlan PlanSwitch(int slot);
    // Makes `slot` the keyboard's active profile. True when the keyboard took it.
    [[nodiscard]] bool SwitchKeyboardProfile(int slot);
    // The slot a profile command means: 3 and above mean 0; -1 for a negative one.
    static int SlotOf(int slot);

    // The edit model written to `path`; no message either way. 1 or 0.
    [[nodiscard]] int ExportFile(const QString& path);
    // Validates and reads `path` into the edit model, writes all three profiles and the macros to the
    // keyboard, and only when the keyboard took them rewrites the working file. A file or a keyboard that
    // fails ends in "MAIN_PROMPT_INPORT"; a file that fails validation leaves the model as it was.
    [[nodiscard]] ImportResult ImportFile(const QString& path);
    // The same for an image read already: it becomes the edit model, all three profiles and the macros go
    // to the keyboard (with `progress`), and the working file follows once the keyboard took them. Never
    // Invalid, and says nothing to the user.
    [[nodiscard]] ImportResult ImportImage(ProfileImage&& image, const SeriesProgress& progress = {});

private:
    // Under the edit-model lock: `image` becomes the edit model.
    void ReplaceEditModel(ProfileImage&& image);

    Models& m_models;
    Prompts& m_prompts;
    ProfileWindow& m_window;
    QString m_workingFile;
    bool m_asking = false;  // the pending-changes question is open
};

// The dialog that export and import show.
FileDialogRequest ProfileFileDialog();
