#pragma once

#include "model/Models.h"
#include "model/ProfileWindow.h"
#include "platform/Prompts.h"

#include <QString>

// The keyboard's three profiles as the program handles them: the working profile file that mirrors the
// keyboard, switching the active profile, and importing and exporting profile files. The windows are
// reached through ProfileWindow, questions and file dialogs through Prompts.
class ProfileSlots {
public:
    enum class ImportResult {
        Done,
        Invalid,      // the file failed validation or could not be read; the model is unchanged
        ApplyFailed,  // the model holds the file, the keyboard did not take it all; the working file is unchanged
        SaveFailed,   // the keyboard took the file, the working file could not be rewritten
    };

    ProfileSlots(Models& models, Prompts& prompts, ProfileWindow& window, QString workingFile);

    // Writes the edit model to the working file when that file exists, under the edit-model lock. False
    // only when the file exists and could not be rewritten (it then stays as it was).
    bool SaveWorkingFile();
    // Rebuilds the working file from the keyboard and loads it into the edit model; a default image when
    // the keyboard's profile is unknown or the rebuild fails. Then the key picture is redrawn and, unless
    // `keepPending`, the main window has no pending changes.
    void LoadWorkingFile(bool keepPending);

    // Makes `slot` (0-2; anything else means 0) the keyboard's active profile, after asking what to do
    // with pending changes. 0 when refused: the key editor is open, or the question is already being
    // asked.
    int SelectDeviceProfile(int slot);

    // The menu commands: a file dialog, then ExportFile / ImportFile.
    void ExportProfile();
    void ImportProfile();

    // The edit model written to `path`; no message either way. 1 or 0.
    int ExportFile(const QString& path);
    // Validates and reads `path` into the edit model, writes all three profiles and the macros to the
    // keyboard, and only when the keyboard took them rewrites the working file. A file or a keyboard that
    // fails ends in "MAIN_PROMPT_INPORT"; a file that fails validation leaves the model as it was.
    ImportResult ImportFile(const QString& path);

private:
    Models& m_models;
    Prompts& m_prompts;
    ProfileWindow& m_window;
    QString m_workingFile;
    bool m_asking = false;  // the pending-changes question is open
};
