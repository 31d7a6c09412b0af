#include "app/ProfilePanel.h"

#include "app/BusyIndicator.h"
#include "app/KeyPicture.h"
#include "app/KeyboardService.h"
#include "app/MainIds.h"
#include "model/ConfigBlock.h"
#include "model/KeyboardSync.h"
#include "platform/DeferredPrompts.h"
#include "skin/CPngButton.h"
#include "storage/Localisation.h"

#include <QFileInfo>

namespace {

constexpr QStringView kKeysNotOnKeyboard =
    u"The keyboard has no numeric pad and no right Windows key: what this profile sets on them was not sent. "
    u"Default clears it.";

constexpr QStringView kProfileWhileBusy =
    u"The keyboard is still taking the last change. The profile was not switched: click it again when the "
    u"busy picture has gone.";

}  // namespace

ProfilePanel::ProfilePanel(KeyboardService& session, Prompts& prompts, QString workingFile, Parts parts)
    : m_session(session), m_prompts(prompts), m_workingFile(std::move(workingFile)), m_parts(std::move(parts)),
      m_slots(session.ModelsOf(), prompts, *this, m_workingFile), m_messages(prompts, m_parts.window)
{
    connect(&session.Worker(), &KeyboardWorker::Progress, this,
            [this](int sent, int planned) { m_parts.busy.ShowProgress(sent, planned); });
    // The working file is what the keyboard held when last seen. Without one (the first start) the model
    // stays blank until the keyboard's arrival is read.
    if (m_slots.ReadWorkingFile())
        m_parts.picture.RefreshAllKeys();
}

void ProfilePanel::SetPendingChanges(bool pending)
{
    m_pending = pending;
    if (pending)
        ++m_editGeneration;
    if (CPngButton* apply = m_parts.button(MainId::kApply))
        apply->setEnabled(pending);
    emit PendingChangesChanged(pending);
}

void ProfilePanel::SubmitKeySeries(Run run, Done done, EditModel model, const QString& field)
{
    const uint64_t sequence = ++m_sequence;
    const int replaces = model == EditModel::Replaced ? 1 : 0;
    if (field.isEmpty() || !m_newestOfField.contains(field)) {
        ++m_keySeries;
        m_modelSeries += replaces;
        m_parts.busy.Begin();
    }
    if (!field.isEmpty())
        m_newestOfField[field] = sequence;
    auto deferred = std::make_shared<DeferredPrompts>();
    KeyboardWorker::Job job;
    job.field = field;
    // The job runs on the worker and may outlive this panel at exit: it holds only what the session owns.
    job.run = [&models = m_session.ModelsOf(), workingFile = m_workingFile, deferred, run = std::move(run)](
                  const SeriesProgress& progress) {
        NoProfileWindow noWindow;
        ProfileSlots profiles(models, *deferred, noWindow, workingFile);
        run(profiles, *deferred, progress);
    };
    job.done = [this, deferred, done = std::move(done), field, sequence, replaces](KeyboardWorker::Outcome outcome) {
        // A replaced series never ends here; an older one that was already running does, but is not the last.
        const auto newest = m_newestOfField.find(field);
        if (field.isEmpty() || (newest != m_newestOfField.end() && newest->second == sequence)) {
            if (!field.isEmpty())
                m_newestOfField.erase(newest);
            --m_keySeries;
            m_modelSeries -= replaces;
            m_parts.busy.End();
        }
        if (outcome == KeyboardWorker::Outcome::Stopped)
            return;
        deferred->Replay(m_messages);
        if (outcome == KeyboardWorker::Outcome::SeriesBusy)
            m_messages.Message(LoadText(u"MAIN_KEYBOARD_BUSY_PROMPT"));
        done(outcome == KeyboardWorker::Outcome::Ran);
    };
    m_session.Worker().Submit(this, std::move(job));
}

void ProfilePanel::Apply()
{
    if (KeySeriesRunning())
        return;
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
    struct Result {
        bool saved = false;
        KeyboardWrite write = KeyboardWrite::NothingSent;
    };
    auto result = std::make_shared<Result>();
    const uint64_t generation = m_editGeneration;
    SubmitKeySeries(
        [result](ProfileSlots& profiles, Prompts& prompts, const SeriesProgress& progress) {
            // The keyboard is written even when the working file could not be saved. An edit made between
            // the save and the copy stays pending: the outcome sees the edit count changed.
            result->saved = profiles.SaveWorkingFile();
            result->write = ApplyToKeyboard(profiles.ModelsOf(), prompts, false, progress);
        },
        [this, result, generation, written = std::move(written)](bool ran) {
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
            if (!m_pending && written)
                written();
        });
}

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

void ProfilePanel::ProfileButton(int slot)
{
    if (KeySeriesRunning()) {
        m_messages.Message(LoadText(u"MAIN_PROFILE_WHILE_BUSY_PROMPT", kProfileWhileBusy));
        return;
    }
    if (CachedCurrentProfile() == slot) {
        emit ProfileShown(slot);
        return;
    }
    switch (m_slots.PlanSwitch(slot)) {
    case ProfileSlots::SwitchPlan::Refused:
        if (KeyEditorOpen())
            emit ProfileShown(slot);
        return;
    case ProfileSlots::SwitchPlan::Switch:
        SubmitSwitch(slot, true);
        return;
    case ProfileSlots::SwitchPlan::SwitchAfterDiscard:
        m_parts.picture.RefreshAllKeys();
        SubmitSwitch(slot, false);
        return;
    case ProfileSlots::SwitchPlan::SwitchAfterApply:
        SubmitApply();
        SubmitSwitch(slot, false);
        return;
    }
}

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
    emit ProfileShown(slot);
    auto switched = std::make_shared<bool>(false);
    SubmitKeySeries([switched, slot](ProfileSlots& profiles, Prompts&, const SeriesProgress&) {
        *switched = profiles.SwitchKeyboardProfile(slot);
    },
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

void ProfilePanel::CheckProfileButton(int slot)
{
    for (int i = 0; i < kProfileCount; ++i) {
        if (CPngButton* button = m_parts.button(MainId::kProfile1 + i))
            button->SetChecked(i == slot, true);
    }
}

void ProfilePanel::SyncFromKeyboard()
{
    // Only the last of a burst of arrivals needs reading, and only while its keyboard is still there.
    const PresenceState& presence = m_session.ModelsOf().presence;
    SubmitReload({}, QStringLiteral("arrival-keys"),
                 [&presence, removals = presence.Removals()] { return presence.Removals() != removals; });
}

bool ProfilePanel::ApplyFromProfileManager(int slot, std::function<void()> done)
{
    if (KeySeriesRunning())
        return false;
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
    SubmitReload(std::move(done));
    return true;
}

void ProfilePanel::SubmitReload(std::function<void()> after, const QString& field, std::function<bool()> outdated)
{
    using Load = ProfileSlots::WorkingFileLoad;
    // Edits the keyboard has not taken (an apply cut short when it was pulled out) stay pending over what
    // it holds now, as the failed apply promised.
    const ProfileSlots::PendingEdits pending = m_pending ? ProfileSlots::PendingEdits::Keep : ProfileSlots::PendingEdits::Drop;
    auto loaded = std::make_shared<Load>(m_pending ? Load::KeptEdits : Load::KeptWorkingFile);
    auto skipped = std::make_shared<bool>(false);
    SubmitKeySeries([loaded, skipped, pending, outdated = std::move(outdated)](ProfileSlots& profiles, Prompts&, const SeriesProgress&) {
        *skipped = outdated && outdated();
        if (!*skipped)
            *loaded = profiles.LoadWorkingFile(pending);
    },
                    [this, loaded, skipped, after = std::move(after)](bool ran) {
                        if (*skipped)
                            return;
                        if (ran && *loaded != Load::FromKeyboard && *loaded != Load::EditsOverKeyboard)
                            m_messages.Message(LoadText(u"MAIN_READ_FAILED_PROMPT"));
                        m_parts.picture.RefreshAllKeys();
                        SetPendingChanges(*loaded == Load::EditsOverKeyboard || *loaded == Load::KeptEdits);
                        const int profile = CachedCurrentProfile();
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
    const QString path = m_prompts.SaveFile(ProfileFileDialog());
    // No message either way: a file that cannot be written is skipped, as the working file's saves are.
    if (!path.isEmpty())
        static_cast<void>(m_slots.ExportFile(path));
}

void ProfilePanel::ImportProfile()
{
    if (KeySeriesRunning())
        return;
    const QString path = m_prompts.OpenFile(ProfileFileDialog());
    if (path.isEmpty())
        return;
    auto result = std::make_shared<ProfileSlots::ImportResult>(ProfileSlots::ImportResult::Invalid);
    SubmitKeySeries([result, path](ProfileSlots& profiles, Prompts&, const SeriesProgress&) { *result = profiles.ImportFile(path); },
                    [this, result](bool ran) {
                        if (!ran || *result == ProfileSlots::ImportResult::Invalid)
                            return;
                        m_parts.picture.RefreshAllKeys();
                        // After a failed write the model differs from the keyboard: Apply stays available.
                        SetPendingChanges(*result == ProfileSlots::ImportResult::ApplyFailed);
                    },
                    EditModel::Replaced);
}

void ProfilePanel::RefreshProfileCaption()
{
    const int profile = CachedCurrentProfile();
    // Every slot maps to the one working file, so its name is the profile's name.
    const QString caption = profile >= 0 && profile < kProfileCount ? QFileInfo(m_workingFile).completeBaseName()
                                                                    : LoadText(u"DEFAULT_PROFILE_NAME");
    if (CPngButton* button = m_parts.button(MainId::kProfiles)) {
        button->setText(caption);
        button->SetTooltipText(LoadText(u"PROFILE_TIP") + caption, true);
    }
}
