/*
 * Turns each lighting request into a job for the keyboard worker. The change runs on the worker
 * against the shared copy m_sent. Its result and a snapshot of that copy return through a shared
 * Outcome to the done handler, which adopts the snapshot as m_model. The entry points differ only
 * in the key they give Submit and in what they record in m_leaves.
 */
#include "lighting/LightingController.h"

#include "lighting/KeyColourWrites.h"
#include "model/ConfigBlock.h"
#include "model/KeyboardWorker.h"

LightingController::LightingController(KeyboardWorker& worker, const KeyColourFiles& files) : m_worker(worker)
{
    // Both copies take the files, because m_model is later replaced whole by snapshots of m_sent.
    m_model.keyColours.files = files;
    m_sent->keyColours.files = files;
}

std::optional<int> LightingController::ProfileTarget() const
{
    return m_leaves.profile;
}

// Presets of different profiles are different presets: the target names both.
std::optional<int> LightingController::PresetTarget() const
{
    if (!m_leaves.profile || !m_leaves.preset)
        return std::nullopt;
    // Example: profile 1 with preset 2 gives kPresetCount + 2. Each pair stays distinct only while
    // the preset is below kPresetCount.
    return *m_leaves.profile * kPresetCount + *m_leaves.preset;
}

void LightingController::ChangeField(const QString& field, Change change, Shown shown)
{
    Submit(field, ProfileTarget(), std::move(change), JobKind::Change, std::move(shown));
}

void LightingController::ChangePresetField(const QString& field, Change change, Shown shown)
{
    Submit(field, PresetTarget(), std::move(change), JobKind::Change, std::move(shown));
}

void LightingController::ChangeOnce(Change change, Shown shown)
{
    Submit({}, std::nullopt, std::move(change), JobKind::Change, std::move(shown));
}

void LightingController::ChoosePreset(int preset, Change change, Shown shown)
{
    Submit({}, std::nullopt, std::move(change), JobKind::Change, std::move(shown));
    // This is set after Submit, so from now on a preset field change is keyed to the chosen preset
    // even before the job has run.
    m_leaves.preset = preset;
}

void LightingController::RestoreDefaults(Change change, Shown shown)
{
    Submit({}, std::nullopt, std::move(change), JobKind::Change, std::move(shown));
    // The preset the reset leaves current is known only after the job. Until Settled, preset field
    // changes get no target, so nothing replaces them.
    m_leaves.preset.reset();
}

void LightingController::ShowProfile(int profile)
{
    Submit({}, std::nullopt,
           [profile](LightingModel& model) {
               model.state.currentProfile = profile;
               return ReadLightingAndKeyColours(model, false);
           },
           JobKind::Read, {});
    m_leaves = {profile, std::nullopt};
}

void LightingController::SyncFromKeyboard(std::function<bool()> outdated)
{
    Submit(QStringLiteral("arrival-lighting"), -1,
           [outdated = std::move(outdated)](LightingModel& model) {
               if (outdated && outdated())
                   return LightingResult{LightingOutcome::Done, kCommandOk};
               // Any other answer keeps the profile shown so far.
               const int profile = CurrentProfile();
               if (ValidLightingProfile(profile))
                   model.state.currentProfile = profile;
               return ReadLightingAndKeyColours(model, true);
           },
           JobKind::Read, {});
    // Both profile and preset now come from the keyboard, so neither is known until the jobs
    // settle.
    m_leaves = {};
}

void LightingController::Reread()
{
    // A burst of change events needs one read, after the last.
    Submit(QStringLiteral("read"), ProfileTarget(), [](LightingModel& model) { return ReadLighting(model); },
           JobKind::Read, {});
}

void LightingController::Submit(const QString& field, std::optional<int> target, Change change, JobKind kind,
                                Shown shown)
{
    struct Outcome {
        LightingResult result;
        LightingModel after;
    };
    // A repeated name overwrites its sequence, so only the newest job of a field and target can
    // clear the entry. An older job that still reports leaves it pending.
    const uint64_t sequence = ++m_sequence;
    std::optional<std::pair<QString, int>> name;
    if (!field.isEmpty() && target) {
        name.emplace(field, *target);
        m_namedJobs[*name] = sequence;
    } else {
        ++m_unnamedJobs;
    }
    auto outcome = std::make_shared<Outcome>();
    KeyboardWorker::Job job;
    if (name) {
        job.field = name->first;
        job.target = name->second;
    }
    // This runs on the worker. Each job starts from the m_sent that the jobs before it left,
    // whatever their results.
    job.run = [sent = m_sent, outcome, change = std::move(change)](const SeriesProgress&) {
        outcome->result = change(*sent);
        outcome->after = *sent;
    };
    // The pending counts drop before the Stopped return, so a stopped job stops counting toward
    // Busy().
    job.done = [this, name, sequence, outcome, kind, shown = std::move(shown)](KeyboardWorker::Outcome ran) {
        if (!name)
            --m_unnamedJobs;
        else if (const auto newest = m_namedJobs.find(*name); newest != m_namedJobs.end() && newest->second == sequence)
            m_namedJobs.erase(newest);
        if (ran == KeyboardWorker::Outcome::Stopped)
            return;
        // On SeriesBusy the result becomes Busy and the snapshot is not adopted, so m_model keeps
        // what it held.
        if (ran == KeyboardWorker::Outcome::SeriesBusy)
            outcome->result = {LightingOutcome::Busy, kCommandOk};
        else
            m_model = outcome->after;
        emit JobEnded(outcome->result, kind);
        if (shown && ran == KeyboardWorker::Outcome::Ran)
            shown();
        if (Busy())
            return;
        // Only once nothing is pending do the unknown leaves become known again, taken from the
        // adopted copy.
        m_leaves = {m_model.state.currentProfile, m_model.keyColours.settings.preset};
        emit Settled();
    };
    m_worker.Submit(this, std::move(job));
}
