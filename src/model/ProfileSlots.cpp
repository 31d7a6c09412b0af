#include "model/ProfileSlots.h"

#include "model/ConfigBlock.h"
#include "model/KeyboardSync.h"
#include "model/ProfileFile.h"
#include "storage/Localisation.h"

#include <QFileInfo>

#include <memory>

namespace {

FileDialogRequest ProfileDialog()
{
    FileDialogRequest request;
    request.folder = QStringLiteral("*.tsp");
    request.filter = QStringLiteral("(*.tsp);;(*.*)");
    request.defaultSuffix = QStringLiteral("tsp");
    return request;
}

}  // namespace

ProfileSlots::ProfileSlots(Models& models, Prompts& prompts, ProfileWindow& window, QString workingFile)
    : m_models(models), m_prompts(prompts), m_window(window), m_workingFile(std::move(workingFile))
{
}

bool ProfileSlots::SaveWorkingFile()
{
    const std::lock_guard lock(m_models.editLock);
    if (!QFileInfo::exists(m_workingFile))
        return true;
    return WriteProfileFile(m_workingFile, m_models.edit) == 1;
}

void ProfileSlots::LoadWorkingFile(bool keepPending)
{
    {
        const std::lock_guard lock(m_models.editLock);
        const bool loaded = CurrentProfile() >= 0 && ReadBackToFile(m_models.presence, m_workingFile) == 1 &&
                            ReadProfileFile(m_workingFile, m_models.edit) == 1;
        if (!loaded)
            NewProfileImage(m_models.edit);
    }
    m_window.RedrawKeyAssignments();
    if (!keepPending)
        m_window.SetPendingChanges(false);
}

int ProfileSlots::SelectDeviceProfile(int slot)
{
    if (slot < 0 || slot >= kProfileCount)
        slot = 0;
    if (m_window.KeyEditorOpen()) {
        m_prompts.Message(LoadText(u"PROFILE_SEELCT_PROMPT2"));
        return 0;
    }
    if (m_window.HasPendingChanges()) {
        if (m_asking)
            return 0;
        m_asking = true;
        const bool apply = m_prompts.AskYesNo(LoadText(u"PROFILE_SELECT_PROMPT"));
        m_asking = false;
        if (apply) {
            m_window.ApplyPendingChanges();
        } else {
            m_window.SetPendingChanges(false);
            const std::lock_guard lock(m_models.editLock);
            // A working file that cannot be read leaves the edit model as it is; the switch goes on.
            static_cast<void>(ReadProfileFile(m_workingFile, m_models.edit));
        }
        SetCurrentProfile(slot);
    } else {
        SetCurrentProfile(slot);
        m_window.ProfileManagerSelected(slot);
    }
    {
        const std::lock_guard lock(m_models.editLock);
        m_window.RedrawKeyAssignments();
    }
    m_window.RefreshProfileCaption();
    return 1;
}

void ProfileSlots::ExportProfile()
{
    const QString path = m_prompts.SaveFile(ProfileDialog());
    if (!path.isEmpty())
        ExportFile(path);
}

void ProfileSlots::ImportProfile()
{
    const QString path = m_prompts.OpenFile(ProfileDialog());
    if (!path.isEmpty())
        ImportFile(path);
}

int ProfileSlots::ExportFile(const QString& path)
{
    const std::lock_guard lock(m_models.editLock);
    return WriteProfileFile(path, m_models.edit);
}

ProfileSlots::ImportResult ProfileSlots::ImportFile(const QString& path)
{
    ImportResult result = ImportResult::Done;
    {
        const std::lock_guard lock(m_models.editLock);
        if (ValidateProfileFile(path, m_prompts) != kProfileFileValid || ReadProfileFile(path, m_models.edit) != 1) {
            m_prompts.Message(LoadText(u"MAIN_PROMPT_INPORT"));
            return ImportResult::Invalid;
        }
        // The working file mirrors the keyboard: it changes only once the keyboard has taken the file.
        if (ApplyToKeyboard(m_models, m_prompts, true) != KeyboardWrite::Written)
            result = ImportResult::ApplyFailed;
        else if (!SaveWorkingFile())
            result = ImportResult::SaveFailed;
        m_window.RedrawKeyAssignments();
    }
    // A working file that cannot be rewritten is skipped silently, as every save of it is.
    if (result == ImportResult::ApplyFailed)
        m_prompts.Message(LoadText(u"MAIN_PROMPT_INPORT"));
    // After a failed apply the model differs from the keyboard: Apply stays available.
    m_window.SetPendingChanges(result == ImportResult::ApplyFailed);
    return result;
}
