#include "model/ProfileSlots.h"

#include "model/ConfigBlock.h"
#include "model/KeyboardSync.h"
#include "model/PendingEdits.h"
#include "model/ProfileFile.h"
#include "storage/Localisation.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <memory>
#include <new>
#include <utility>

namespace {

// What a launch-program or text-block key reads back as: the keyboard keeps the key's default for the
// first and no function for the second, and keeps no text for either.
uint16_t ReadBackTypeOf(uint16_t type)
{
    switch (type) {
    case kActionLaunch:
        return kActionDefault;
    case kActionTextBlock:
        return kActionDisabled;
    default:
        return type;
    }
}

// A key that read back as the old file's launch-program or text-block key would read back is still that
// key: it gets its assignment and text back instead of losing them at every start and replug.
void CarryTexts(const ProfileImage& old, ProfileImage& fresh)
{
    for (int bank = 0; bank < kProfileCount; ++bank) {
        for (int slot = 0; slot < kBankSize; ++slot) {
            const int record = bank * kBankSize + slot;
            const KeyAction& was = old.keyImage.Bank(bank)[std::size_t(slot)];
            KeyAction& now = fresh.keyImage.Bank(bank)[std::size_t(slot)];
            const std::optional<std::u16string_view> text = old.texts.Text(record);
            if (ReadBackTypeOf(was.type) == was.type || now.type != ReadBackTypeOf(was.type) || !text)
                continue;
            now = was;
            fresh.texts.Set(record, *text);
        }
    }
}

// Clears the flag when the question is over, however it ends.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& m_flag;
};

}  // namespace

FileDialogRequest ProfileFileDialog()
{
    FileDialogRequest request;
    request.folder = QStringLiteral("*.tsp");
    request.filter = QStringLiteral("(*.tsp);;(*.*)");
    request.defaultSuffix = QStringLiteral("tsp");
    return request;
}

ProfileSlots::ProfileSlots(Models& models, Prompts& prompts, ProfileWindow& window, QString workingFile)
    : m_models(models), m_prompts(prompts), m_window(window), m_workingFile(std::move(workingFile))
{
}

bool ProfileSlots::SaveWorkingFile()
{
    if (!QFileInfo::exists(m_workingFile))
        return true;
    const std::unique_ptr<ProfileImage> edit = CopyOfEdit(m_models);
    return edit && WriteProfileFile(m_workingFile, *edit) == 1;
}

void ProfileSlots::ReplaceEditModel(ProfileImage&& image)
{
    m_models.edit = std::move(image);
    ++m_models.editGeneration;
}

ProfileSlots::WorkingFileLoad ProfileSlots::LoadWorkingFile(PendingEdits pending)
{
    // The keyboard is read into a file of its own first, so a read that fails part-way leaves the working
    // file alone, and the edit model is not held while the keyboard is being read. That file is a private
    // temporary one, so the keyboard is read even when the working file's folder cannot be used.
    QTemporaryFile readBackFile;
    const bool made = readBackFile.open();
    const QString readBack = readBackFile.fileName();
    readBackFile.close();
    const bool keyboardRead = made && CurrentProfile() >= 0 && ReadBackToFile(m_models.presence, readBack) == 1;
    const bool keep = pending == PendingEdits::Keep;
    try {
        auto fresh = std::make_unique<ProfileImage>();
        const bool freshRead = keyboardRead && ReadProfileFile(readBack, *fresh) == 1;

        if (keep && !freshRead)
            return WorkingFileLoad::KeptEdits;
        // Only this worker writes the working file: it is read and written without holding the window's
        // edit model, which is taken only to replace it.
        auto old = std::make_unique<ProfileImage>();
        const bool haveOld = QFileInfo::exists(m_workingFile) && ReadProfileFile(m_workingFile, *old) == 1;
        if (freshRead) {
            if (haveOld)
                CarryTexts(*old, *fresh);
            // A working file that cannot be written is skipped, as every save of it is; the model still
            // shows the keyboard.
            static_cast<void>(WriteProfileFile(m_workingFile, *fresh));
            const std::lock_guard lock(m_models.editLock);
            const std::lock_guard known(m_models.appliedLock);
            const bool knewKeyboard = std::exchange(m_models.keyboardKnown, true);
            auto before = std::make_unique<ProfileImage>(*fresh);
            std::swap(*before, m_models.keyboard);
            // Nothing tells the edits apart from what the keyboard held before: the model stays whole.
            if (keep && !knewKeyboard)
                return WorkingFileLoad::EditsOverKeyboard;
            const bool laid = keep && LayEditsOver(*before, m_models.edit, *fresh);
            ReplaceEditModel(std::move(*fresh));
            return laid ? WorkingFileLoad::EditsOverKeyboard : WorkingFileLoad::FromKeyboard;
        }
        if (haveOld) {
            const std::lock_guard lock(m_models.editLock);
            ReplaceEditModel(std::move(*old));
            return WorkingFileLoad::KeptWorkingFile;
        }
    } catch (const std::bad_alloc&) {
        // The model stays as it was: nothing better can be had without memory.
        return keep ? WorkingFileLoad::KeptEdits : WorkingFileLoad::KeptWorkingFile;
    }
    const std::lock_guard lock(m_models.editLock);
    auto blank = std::make_unique<ProfileImage>();
    NewProfileImage(*blank);
    ReplaceEditModel(std::move(*blank));
    return WorkingFileLoad::Blank;
}

bool ProfileSlots::ReadWorkingFile()
{
    try {
        auto image = std::make_unique<ProfileImage>();
        const std::lock_guard lock(m_models.editLock);
        if (ReadProfileFile(m_workingFile, *image) != 1)
            return false;
        ReplaceEditModel(std::move(*image));
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool ProfileSlots::DiscardEdits()
{
    // The working file is no guide to what the keyboard holds: an apply saves it before it writes the
    // keyboard, so after an apply cut short it holds the very edits the keyboard never took.
    try {
        auto known = std::make_unique<ProfileImage>();
        {
            const std::lock_guard lock(m_models.appliedLock);
            if (!m_models.keyboardKnown)
                return ReadWorkingFile();
            *known = m_models.keyboard;
        }
        {
            const std::lock_guard lock(m_models.editLock);
            ReplaceEditModel(std::move(*known));
        }
        // A working file that cannot be written is skipped, as every save of it is: the model is right.
        static_cast<void>(SaveWorkingFile());
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

int ProfileSlots::SlotOf(int slot)
{
    if (slot < 0)
        return -1;
    return slot < kProfileCount ? slot : 0;
}

ProfileSlots::SwitchPlan ProfileSlots::PlanSwitch(int slot)
{
    if (SlotOf(slot) < 0)
        return SwitchPlan::Refused;
    if (m_window.KeyEditorOpen()) {
        m_prompts.Message(LoadText(u"PROFILE_SEELCT_PROMPT2"));
        return SwitchPlan::Refused;
    }
    if (!m_window.HasPendingChanges())
        return SwitchPlan::Switch;
    if (m_asking)
        return SwitchPlan::Refused;
    bool apply = false;
    {
        const FlagGuard asking(m_asking);
        apply = m_prompts.AskYesNo(LoadText(u"PROFILE_SELECT_PROMPT"));
    }
    if (apply)
        return SwitchPlan::SwitchAfterApply;
    // Edits that could not be dropped stay pending rather than being taken for what the keyboard has.
    if (DiscardEdits())
        m_window.SetPendingChanges(false);
    return SwitchPlan::SwitchAfterDiscard;
}

bool ProfileSlots::SwitchKeyboardProfile(int slot)
{
    slot = SlotOf(slot);
    if (slot < 0)
        return false;
    SetCurrentProfile(slot);
    return CurrentProfile() == slot;
}

int ProfileSlots::ExportFile(const QString& path)
{
    const std::unique_ptr<ProfileImage> edit = CopyOfEdit(m_models);
    return edit ? WriteProfileFile(path, *edit) : 0;
}

ProfileSlots::ImportResult ProfileSlots::ImportFile(const QString& path)
{
    std::unique_ptr<ProfileImage> image;
    try {
        image = std::make_unique<ProfileImage>();
    } catch (const std::bad_alloc&) {
    }
    // Read aside first: a file that fails part-way must not leave half of itself in the model.
    if (!image || ValidateProfileFile(path, m_prompts) != kProfileFileValid || ReadProfileFile(path, *image) != 1) {
        m_prompts.Message(LoadText(u"MAIN_PROMPT_INPORT"));
        return ImportResult::Invalid;
    }
    const ImportResult result = ImportImage(std::move(*image));
    if (result == ImportResult::ApplyFailed)
        m_prompts.Message(LoadText(u"MAIN_PROMPT_INPORT"));
    return result;
}

ProfileSlots::ImportResult ProfileSlots::ImportImage(ProfileImage&& image, const SeriesProgress& progress)
{
    ImportResult result = ImportResult::Done;
    {
        const std::lock_guard lock(m_models.editLock);
        ReplaceEditModel(std::move(image));
    }
    // The working file mirrors the keyboard: it changes only once the keyboard has taken the image.
    if (ApplyToKeyboard(m_models, m_prompts, true, progress) != KeyboardWrite::Written)
        result = ImportResult::ApplyFailed;
    else if (!SaveWorkingFile())
        result = ImportResult::SaveFailed;
    // A working file that cannot be rewritten is skipped silently, as every save of it is.
    return result;
}
