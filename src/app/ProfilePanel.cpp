/*
 * Drives the profile side of the main window: Apply, Default, the profile buttons, switches and
 * reloads asked for by the profile manager, reads after a keyboard arrives, and import, export,
 * backup and restore. Each piece of keyboard work goes through SubmitKeySeries. Its run part works
 * on the session's models through a ProfileSlots of its own, and holds back its prompts in a
 * DeferredPrompts. Its done part replays those prompts through m_messages and updates the picture,
 * the buttons and the pending state. The counters m_keySeries, m_modelSeries and m_newestOfField
 * keep each busy-indicator Begin paired with one End. m_pending and m_editGeneration decide
 * whether Apply stays available.
 */
#include "app/ProfilePanel.h"

#include "app/BusyIndicator.h"
#include "app/KeyPicture.h"
#include "document/DocumentFiles.h"
#include "document/KeyboardBackup.h"
#include "model/ConfigBlock.h"
#include "model/KeyboardSync.h"
#include "platform/DeferredPrompts.h"
#include "session/KeyboardService.h"
#include "skin/CPngButton.h"
#include "skin/MainIds.h"
#include "storage/FormatText.h"
#include "storage/Localisation.h"

#include <QDir>

namespace {

// Fallback text for the message shown when an apply left out keys that the keyboard lacks.
constexpr QStringView kKeysNotOnKeyboard =
    u"The keyboard has no numeric pad and no right Windows key: what this profile sets on them was not sent. "
    u"Default clears it.";

// Status fallbacks; FormatText puts the path, with native separators, in place of %s.
constexpr QStringView kBackupDone = u"The profiles were backed up to %s.";
constexpr QStringView kBackupFailed = u"The back-up could not be written to %s. Nothing was backed up.";
constexpr QStringView kDocumentBackupDone = u"The whole keyboard was backed up to %s.";
constexpr QStringView kDocumentRestoreDone = u"The whole keyboard was restored from %s.";

// What the line says after a restore from a file.
QString RestoreLine(ProfileSlots::ImportResult result)
{
    // Each import result gets its own status text. The caller fills %s with the file path.
    switch (result) {
    case ProfileSlots::ImportResult::Done:
        return LoadText(u"MAIN_RESTORE_DONE_STATUS", u"The profiles of %s were restored to the keyboard.");
    case ProfileSlots::ImportResult::Invalid:
        return LoadText(u"MAIN_RESTORE_INVALID_STATUS", u"Nothing was restored: %s is not a profile file that can be "
                                                        u"imported.");
    case ProfileSlots::ImportResult::ApplyFailed:
        return LoadText(u"MAIN_RESTORE_NOT_TAKEN_STATUS", u"The keyboard did not take all of the profiles of %s: press "
                                                          u"Apply to send them again.");
    case ProfileSlots::ImportResult::SaveFailed:
        return LoadText(u"MAIN_RESTORE_NOT_SAVED_STATUS", u"The profiles of %s were restored to the keyboard; the "
                                                          u"working file could not be saved.");
    }
    // Reached only for a value outside the four enumerators; gives an empty line.
    return {};
}

constexpr QStringView kProfileWhileBusy =
    u"The keyboard is still taking the last change. The profile was not switched: click it again when the "
    u"busy picture has gone.";

// Starts from the profile file dialog request and swaps its filter for the localised backup file
// types.
FileDialogRequest BackupFileDialog()
{
    FileDialogRequest request = ProfileFileDialog();
    request.filter = LoadText(u"BACKUP_FILE_TYPES");
    return request;
}

}  // namespace

// m_slots works on the session's models with this panel as its window, while the worker jobs build
// their own ProfileSlots.
ProfilePanel::ProfilePanel(KeyboardService& session, Prompts& prompts, QString workingFile, Parts parts)
    : m_session(session), m_prompts(prompts), m_workingFile(std::move(workingFile)), m_parts(std::move(parts)),
      m_slots(session.ModelsOf(), prompts, *this, m_workingFile), m_messages(prompts, m_parts.window)
{
    // With this panel as the context object, progress reports stop reaching the busy indicator
    // once the panel is destroyed.
    connect(&session.Worker(), &KeyboardWorker::Progress, this,
            [this](int sent, int planned) { m_parts.busy.ShowProgress(sent, planned); });
    // The working file is what the keyboard held when last seen. Without one (the first start) the model
    // stays blank until the keyboard's arrival is read.
    if (m_slots.ReadWorkingFile())
        m_parts.picture.RefreshAllKeys();
}

// Each switch to pending bumps m_editGeneration. An apply that took generation 4 and finishes
// after an edit made it 5 therefore leaves Apply enabled.
void ProfilePanel::SetPendingChanges(bool pending)
{
    m_pending = pending;
    if (pending)
        ++m_editGeneration;
    // When the Apply button exists, its enabled state follows pending.
    if (CPngButton* apply = m_parts.button(MainId::kApply))
        apply->setEnabled(pending);
    emit PendingChangesChanged(pending);
}

void ProfilePanel::SubmitKeySeries(Run run, Done done, EditModel model, const QString& field)
{
    // Each submission gets a new sequence number, so within one field the newest series can be
    // told apart from older ones.
    const uint64_t sequence = ++m_sequence;
    const int replaces = model == EditModel::Replaced ? 1 : 0;
    // A series counts as running, and starts the busy picture, unless its field already has one
    // outstanding. For two arrival reads in a row, only the first calls Begin. The second takes
    // over as the newest, so only the second's done calls End.
    if (field.isEmpty() || !m_newestOfField.contains(field)) {
        ++m_keySeries;
        m_modelSeries += replaces;
        m_parts.busy.Begin();
    }
    if (!field.isEmpty())
        m_newestOfField[field] = sequence;
    // Shared between the run part on the worker and the done part, which replays the prompts
    // collected there.
    auto deferred = std::make_shared<DeferredPrompts>();
    KeyboardWorker::Job job;
    job.field = field;
    // The job runs on the worker and may outlive this panel at exit: it holds only what the session owns.
    job.run = [&models = m_session.ModelsOf(), workingFile = m_workingFile, deferred,
               run = std::move(run)](const SeriesProgress& progress) {
        // The worker's ProfileSlots gets a NoProfileWindow in place of this panel.
        NoProfileWindow noWindow;
        ProfileSlots profiles(models, *deferred, noWindow, workingFile);
        run(profiles, *deferred, progress);
    };
    job.done = [this, deferred, done = std::move(done), field, sequence, replaces](KeyboardWorker::Outcome outcome) {
        // A replaced series never ends here; an older one that was already running does, but is not the last.
        const auto newest = m_newestOfField.find(field);
        // An unnamed series always ends its count. A named series ends it only when it is still
        // the newest of its field, and then removes the field so the next submission counts again.
        if (field.isEmpty() || (newest != m_newestOfField.end() && newest->second == sequence)) {
            if (!field.isEmpty())
                m_newestOfField.erase(newest);
            --m_keySeries;
            m_modelSeries -= replaces;
            m_parts.busy.End();
        }
        // A stopped series shows no prompts and calls no completion; the counters above are
        // already balanced.
        if (outcome == KeyboardWorker::Outcome::Stopped)
            return;
        deferred->Replay(m_messages);
        if (outcome == KeyboardWorker::Outcome::SeriesBusy)
            m_messages.Message(LoadText(u"MAIN_KEYBOARD_BUSY_PROMPT"));
        // The completion learns only whether the job actually ran.
        done(outcome == KeyboardWorker::Outcome::Ran);
    };
    m_session.Worker().Submit(this, std::move(job));
}

// Clicks while a series runs are ignored.
void ProfilePanel::Apply()
{
    if (KeySeriesRunning())
        return;
    // With nothing pending, the busy picture starts and stops at once, so the click still gets a
    // response.
    if (!m_pending) {
        // Nothing to send; the picture still answers the click.
        m_parts.busy.Begin();
        m_parts.busy.End();
        return;
    }
    SubmitApply();
}

void ProfilePanel::ApplyThen(std::function<void()> written)
{
    SubmitApply(std::move(written));
}

void ProfilePanel::SubmitApply(std::function<void()> written)
{
    // Filled in by the run part on the worker and read by the done part.
    struct Result {
        bool saved = false;
        KeyboardWrite write = KeyboardWrite::NothingSent;
    };
    auto result = std::make_shared<Result>();
    // The edit generation at submit time; the outcome compares it to tell whether edits came in
    // during the apply.
    const uint64_t generation = m_editGeneration;
    SubmitKeySeries(
        [result](ProfileSlots& profiles, Prompts& prompts, const SeriesProgress& progress) {
            // The keyboard is written even when the working file could not be saved. An edit made between
            // the save and the copy stays pending: the outcome sees the edit count changed.
            result->saved = profiles.SaveWorkingFile();
            result->write = ApplyToKeyboard(profiles.ModelsOf(), prompts, false, progress);
        },
        [this, result, generation, written = std::move(written)](bool ran) {
            // Nothing is reported or cleared when the series did not run.
            if (!ran)
                return;
            // Nothing sent has been said already (the macros do not fit, or no profile is known).
            if (result->write == KeyboardWrite::Failed)
                m_messages.Message(LoadText(u"MAIN_APPLY_FAILED_PROMPT"));
            else if (result->write == KeyboardWrite::Written && result->saved && generation == m_editGeneration) {
                // What was set on a key the keyboard lacks was not sent: Apply stays, and says why.
                if (m_parts.picture.AssignsKeysTheKeyboardLacks())
                    m_messages.Message(LoadText(u"MAIN_APPLY_KEYS_NOT_ON_KEYBOARD_PROMPT", kKeysNotOnKeyboard));
                else
                    SetPendingChanges(false);
            }
            // written runs only when no edits are left pending, whether this apply cleared them or
            // none were pending to begin with.
            if (!m_pending && written)
                written();
        });
}

// Ignored while a series runs. After the user confirms, the keys are reset, listeners are told,
// the change is marked pending and it is sent at once.
void ProfilePanel::RestoreDefaults()
{
    if (KeySeriesRunning())
        return;
    if (!m_prompts.AskYesNo(LoadText(u"MAIN_PROMPT_DEFAULT")))
        return;
    m_parts.picture.ResetProfileKeys();
    emit DefaultsConfirmed();
    SetPendingChanges(true);
    SubmitApply();
}

// Clicked while busy, the click is refused with a message rather than queued.
void ProfilePanel::ProfileButton(int slot)
{
    if (KeySeriesRunning()) {
        m_messages.Message(LoadText(u"MAIN_PROFILE_WHILE_BUSY_PROMPT", kProfileWhileBusy));
        return;
    }
    // Clicking the profile already current only shows it again; nothing is sent.
    if (CachedCurrentProfile() == slot) {
        emit ProfileShown(slot);
        return;
    }
    // PlanSwitch asks about unapplied edits and gives the way to go on.
    switch (m_slots.PlanSwitch(slot)) {
    case ProfileSlots::SwitchPlan::Refused:
        // A refused switch still shows the slot while the key editor is open.
        if (KeyEditorOpen())
            emit ProfileShown(slot);
        return;
    case ProfileSlots::SwitchPlan::Switch:
        // Only a switch without edits tells the profile manager; after a discard or an apply it is
        // not told.
        SubmitSwitch(slot, true);
        return;
    case ProfileSlots::SwitchPlan::SwitchAfterDiscard:
        // Discarded edits vanish from the picture before the switch is queued.
        m_parts.picture.RefreshAllKeys();
        SubmitSwitch(slot, false);
        return;
    case ProfileSlots::SwitchPlan::SwitchAfterApply:
        // The apply is submitted before the switch, so the edits go out first.
        SubmitApply();
        SubmitSwitch(slot, false);
        return;
    }
}

// Refuses, returning false, while edits are pending or the key editor is open. It gives true even
// when no switch had to be sent.
bool ProfilePanel::SwitchWithoutQuestions(int slot)
{
    if (m_pending || KeyEditorOpen())
        return false;
    // A switch still queued leaves the remembered profile behind: only an idle keyboard is known to be there.
    if (CachedCurrentProfile() != slot || KeySeriesRunning())
        SubmitSwitch(slot, true);
    return true;
}

void ProfilePanel::SubmitSwitch(int slot, bool tellProfileManager)
{
    // The slot is shown at once, before the keyboard confirms the switch.
    emit ProfileShown(slot);
    auto switched = std::make_shared<bool>(false);
    SubmitKeySeries([switched, slot](ProfileSlots& profiles, Prompts&,
                                     const SeriesProgress&) { *switched = profiles.SwitchKeyboardProfile(slot); },
                    [this, switched, slot, tellProfileManager](bool) {
                        if (*switched) {
                            CheckProfileButton(ProfileSlots::SlotOf(slot));
                            if (tellProfileManager)
                                emit ProfileManagerSelected(ProfileSlots::SlotOf(slot));
                        }
                        m_parts.picture.SetSwitchMode(false);
                        emit KeyFunctionsShown();
                        m_parts.picture.RefreshAllKeys();
                        RefreshProfileCaption();
                    },
                    EditModel::Replaced);
}

// The button for slot is checked and every other profile button is unchecked; a slot outside 0 to
// kProfileCount - 1 unchecks them all.
void ProfilePanel::CheckProfileButton(int slot)
{
    for (int i = 0; i < kProfileCount; ++i) {
        if (CPngButton* button = m_parts.button(MainId::kProfile1 + i))
            button->SetChecked(i == slot, true);
    }
}

// The "arrival-keys" field merges a burst of arrivals into one busy period. The outdated check
// compares the removal count at submit with the count when the job runs, and skips the read if the
// keyboard was removed in between.
void ProfilePanel::SyncFromKeyboard()
{
    // Only the last of a burst of arrivals needs reading, and only while its keyboard is still there.
    const PresenceState& presence = m_session.ModelsOf().presence;
    SubmitReload({}, QStringLiteral("arrival-keys"),
                 [&presence, removals = presence.Removals()] { return presence.Removals() != removals; });
}

// Returns false while a series runs or when the user refuses the plan; otherwise it queues the
// work and returns true.
bool ProfilePanel::ApplyFromProfileManager(int slot, std::function<void()> done)
{
    if (KeySeriesRunning())
        return false;
    // True only for a valid slot other than the current one. Otherwise slot 0 is planned, only to
    // ask about unapplied edits.
    const bool switching = slot >= 0 && slot < kProfileCount && slot != CachedCurrentProfile();
    // The reload replaces the edit model, so unapplied edits are asked about even when no slot changes;
    // the plan only asks, and only a real switch is sent.
    switch (m_slots.PlanSwitch(switching ? slot : 0)) {
    case ProfileSlots::SwitchPlan::Refused:
        return false;
    case ProfileSlots::SwitchPlan::Switch:
        break;
    case ProfileSlots::SwitchPlan::SwitchAfterDiscard:
        m_parts.picture.RefreshAllKeys();
        break;
    case ProfileSlots::SwitchPlan::SwitchAfterApply:
        SubmitApply();
        break;
    }
    if (switching)
        SubmitSwitch(slot, false);
    // The reload always follows the optional apply and switch, and done runs after it.
    SubmitReload(std::move(done));
    return true;
}

void ProfilePanel::SubmitReload(std::function<void()> after, const QString& field, std::function<bool()> outdated)
{
    using Load = ProfileSlots::WorkingFileLoad;
    // Edits the keyboard has not taken (an apply cut short when it was pulled out) stay pending over what
    // it holds now, as the failed apply promised.
    const ProfileSlots::PendingEdits pending =
        m_pending ? ProfileSlots::PendingEdits::Keep : ProfileSlots::PendingEdits::Drop;
    // Kept as the result when the read is skipped or the series does not run, so the pending state
    // below stays as it was.
    auto loaded = std::make_shared<Load>(m_pending ? Load::KeptEdits : Load::KeptWorkingFile);
    auto skipped = std::make_shared<bool>(false);
    SubmitKeySeries(
        [loaded, skipped, pending, outdated = std::move(outdated)](ProfileSlots& profiles, Prompts&,
                                                                   const SeriesProgress&) {
            *skipped = outdated && outdated();
            if (!*skipped)
                *loaded = profiles.LoadWorkingFile(pending);
        },
        [this, loaded, skipped, after = std::move(after)](bool ran) {
            // A skipped read changes nothing and does not call after.
            if (*skipped)
                return;
            // A keyboard that comes and goes fails many reads: the notice stands once, and
            // the next read that succeeds takes it away.
            if (ran) {
                const QString readFailed = LoadText(u"MAIN_READ_FAILED_PROMPT");
                if (*loaded == Load::FromKeyboard || *loaded == Load::EditsOverKeyboard)
                    m_messages.WithdrawNotice(readFailed);
                else
                    m_messages.ShowNotice(readFailed);
            }
            m_parts.picture.RefreshAllKeys();
            // Edits stay pending when they were kept, whether laid over what the keyboard holds or
            // over the working file.
            SetPendingChanges(*loaded == Load::EditsOverKeyboard || *loaded == Load::KeptEdits);
            const int profile = CachedCurrentProfile();
            // Only a profile in range gets its button checked; otherwise the checks stay as they
            // are.
            if (profile >= 0 && profile < kProfileCount)
                CheckProfileButton(profile);
            RefreshProfileCaption();
            if (after)
                after();
        },
        EditModel::Replaced, field);
}

void ProfilePanel::ExportProfile()
{
    // A cancelled dialog gives an empty path and nothing happens.
    const QString path = m_prompts.SaveFile(BackupFileDialog());
    if (path.isEmpty())
        return;
    // A path that IsKeyboardDocument accepts is backed up as the whole keyboard, not as a profile
    // file.
    if (IsKeyboardDocument(path)) {
        BackUpWholeKeyboard(path);
        return;
    }
    // No box either way, as for the working file's saves; the line says what became of it.
    const bool written = m_slots.ExportFile(path) == 1;
    emit FileTransferDone(FormatText(written ? LoadText(u"MAIN_BACKUP_DONE_STATUS", kBackupDone)
                                             : LoadText(u"MAIN_BACKUP_FAILED_STATUS", kBackupFailed),
                                     QDir::toNativeSeparators(path)));
}

void ProfilePanel::ImportProfile()
{
    if (KeySeriesRunning())
        return;
    const QString path = m_prompts.OpenFile(BackupFileDialog());
    if (path.isEmpty())
        return;
    if (IsKeyboardDocument(path)) {
        RestoreWholeKeyboard(path);
        return;
    }
    // Stays Invalid when the series does not run.
    auto result = std::make_shared<ProfileSlots::ImportResult>(ProfileSlots::ImportResult::Invalid);
    SubmitKeySeries([result, path](ProfileSlots& profiles, Prompts&,
                                   const SeriesProgress&) { *result = profiles.ImportFile(path); },
                    [this, result, path](bool ran) {
                        if (!ran)
                            return;
                        emit FileTransferDone(FormatText(RestoreLine(*result), QDir::toNativeSeparators(path)));
                        // An invalid file only gets the status line; the model was not touched, so
                        // nothing is refreshed.
                        if (*result == ProfileSlots::ImportResult::Invalid)
                            return;
                        m_parts.picture.RefreshAllKeys();
                        // After a failed write the model differs from the keyboard: Apply stays available.
                        SetPendingChanges(*result == ProfileSlots::ImportResult::ApplyFailed);
                        if (*result != ProfileSlots::ImportResult::ApplyFailed)
                            m_messages.Message(LoadText(u"RESTORE_KEEPS_LIGHTING"));
                    },
                    EditModel::Replaced);
}

// Runs as a key series, so it queues behind other work; the colour files travel with the job by
// value.
void ProfilePanel::BackUpWholeKeyboard(const QString& path)
{
    auto written = std::make_shared<bool>(false);
    SubmitKeySeries(
        [written, path, files = m_parts.colourFiles](ProfileSlots& profiles, Prompts&, const SeriesProgress&) {
            *written = BackUpToDocument(profiles.ModelsOf(), files, path);
        },
        [this, written, path](bool ran) {
            if (!ran)
                return;
            // A failure gets both a message box and the failed status line.
            if (!*written)
                m_messages.Message(LoadText(u"DOCUMENT_BACKUP_FAILED"));
            emit FileTransferDone(FormatText(*written
                                                 ? LoadText(u"MAIN_DOCUMENT_BACKUP_DONE_STATUS", kDocumentBackupDone)
                                                 : LoadText(u"MAIN_BACKUP_FAILED_STATUS", kBackupFailed),
                                             QDir::toNativeSeparators(path)));
        });
}

void ProfilePanel::RestoreWholeKeyboard(const QString& path)
{
    auto restored = std::make_shared<DocumentRestore>();
    SubmitKeySeries(
        [restored, path, files = m_parts.colourFiles](ProfileSlots& profiles, Prompts&,
                                                      const SeriesProgress& progress) {
            *restored = RestoreFromDocument(profiles, files, path, progress);
        },
        [this, restored, path](bool ran) {
            if (!ran)
                return;
            // A non-empty refusal means nothing was restored, so no refresh and no change to
            // pending.
            if (!restored->refusal.isEmpty()) {
                m_messages.Message(FormatText(LoadText(u"DOCUMENT_RESTORE_REFUSED"), restored->refusal));
                return;
            }
            m_parts.picture.RefreshAllKeys();
            // Only KeysFailed leaves the edits pending for Apply. Any outcome other than Done also
            // gets the failure message.
            SetPendingChanges(restored->outcome == RestoreOutcome::KeysFailed);
            if (restored->outcome != RestoreOutcome::Done)
                m_messages.Message(LoadText(u"DOCUMENT_RESTORE_FAILED"));
            else
                emit FileTransferDone(FormatText(LoadText(u"MAIN_DOCUMENT_RESTORE_DONE_STATUS", kDocumentRestoreDone),
                                                 QDir::toNativeSeparators(path)));
            // The lighting and the per-key tools read the profile's lighting and preset again.
            const int profile = CachedCurrentProfile();
            // Shown only for a profile in range; otherwise the lighting is not read again.
            if (profile >= 0 && profile < kProfileCount)
                emit ProfileShown(profile);
        },
        EditModel::Replaced);
}

// The name is stored under the names key of the keyboard that is present.
QString ProfilePanel::ProfileNameOf(int slot) const
{
    return ProfileName(m_session.ModelsOf().presence.NamesKey(), slot);
}

QString ProfilePanel::ProfileCaption() const
{
    const int profile = CachedCurrentProfile();
    // Falls back to the default profile name when no valid current profile is cached.
    return profile >= 0 && profile < kProfileCount ? ProfileNameOf(profile) : LoadText(u"DEFAULT_PROFILE_NAME");
}

// The tooltips are PROFILE_TIP followed by the profile name, for the profiles button and for each
// slot button. ProfileCaptionShown passes the caption on to others.
void ProfilePanel::RefreshProfileCaption()
{
    const QString caption = ProfileCaption();
    if (CPngButton* button = m_parts.button(MainId::kProfiles)) {
        button->setText(caption);
        button->SetTooltipText(LoadText(u"PROFILE_TIP") + caption, true);
    }
    for (int slot = 0; slot < kProfileCount; ++slot) {
        if (CPngButton* button = m_parts.button(MainId::kProfile1 + slot))
            button->SetTooltipText(LoadText(u"PROFILE_TIP") + ProfileNameOf(slot), true);
    }
    emit ProfileCaptionShown(caption);
}

ProfileNameChange ProfilePanel::RenameProfile(int slot, const QString& name)
{
    // The caption and tooltips are refreshed only when the name was stored; the change result goes
    // back to the caller either way.
    const ProfileNameChange change = SetProfileName(m_session.ModelsOf().presence.NamesKey(), slot, name);
    if (change == ProfileNameChange::Stored)
        RefreshProfileCaption();
    return change;
}
