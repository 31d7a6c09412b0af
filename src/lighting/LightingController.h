// The window's lighting without its widgets: the lighting as sent to the keyboard, the jobs handed to the
// keyboard worker and not yet come back, and what the last job handed over leaves as the current profile
// and preset. The lighting panel and the per-key tools both change the lighting through it, so their jobs
// keep one order and one copy.
//
// Every job runs on the worker against the copy as sent, in the order handed over; the window's copy
// (Model) follows it after each job. While jobs are on their way the controls keep showing what the user
// chose; once none is left, Settled says the window's copy is what the keyboard holds, and the view
// shows it whole.
#pragma once

#include "lighting/KeyColourModel.h"
#include "lighting/LightingRead.h"
#include "lighting/LightingResult.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

class KeyboardWorker;

class LightingController final : public QObject {
    Q_OBJECT
public:
    // A change shows its outcome on the status line as a write, a read as a read.
    enum class JobKind { Change, Read };
    using Change = std::function<LightingResult(LightingModel& model)>;
    // On the window's thread after a job ran, before Settled.
    using Shown = std::function<void()>;

    LightingController(KeyboardWorker& worker, const KeyColourFiles& files);

    // The lighting as the outcomes so far tell: what the keyboard holds once nothing is on its way.
    const LightingModel& Model() const { return m_model; }
    // A job is queued or running, or its outcome has not come back yet.
    bool Busy() const { return m_unnamedJobs > 0 || !m_namedJobs.empty(); }

    // A change of one field of the current profile's lighting. A newer change of the same field and the
    // same profile replaces it while it is still queued; one of another profile never does.
    void ChangeField(const QString& field, Change change, Shown shown = {});
    // A change of one field of the current preset of the current profile's preset file: replaced only by a
    // newer change of the same field and the same preset of the same profile.
    void ChangePresetField(const QString& field, Change change, Shown shown = {});
    // A change that every click makes anew: never replaced.
    void ChangeOnce(Change change, Shown shown = {});
    // Another preset of the current profile's file becomes the current one.
    void ChoosePreset(int preset, Change change, Shown shown = {});
    // The lighting's defaults, and the current preset file's when `change` resets it.
    void RestoreDefaults(Change change, Shown shown = {});

    // The lighting (and per-key colours) of `profile` is read and becomes the current one.
    void ShowProfile(int profile);
    // The keyboard's active profile becomes the current one, its lighting read and the base flags derived.
    // A newer one replaces a queued one; `outdated`, asked on the worker first, leaves everything as it is
    // when it answers true (the keyboard went away since).
    void SyncFromKeyboard(std::function<bool()> outdated = {});
    // The current profile's lighting is read again; a read still queued is replaced by this one.
    void Reread();

signals:
    // What a job came to; `kind` is the job's.
    void JobEnded(const LightingResult& result, JobKind kind);
    // No job is on its way any more: Model() is what the keyboard holds.
    void Settled();

private:
    // What a job leaves as the current profile and preset, when the window can know it before the job ran.
    struct Leaves {
        std::optional<int> profile;
        std::optional<int> preset;
    };
    // An empty field, or a target not known, makes a job nothing replaces.
    void Submit(const QString& field, std::optional<int> target, Change change, JobKind kind, Shown shown);
    // The target of a field of the current profile; nullopt while a queued job decides the profile.
    std::optional<int> ProfileTarget() const;
    std::optional<int> PresetTarget() const;

    KeyboardWorker& m_worker;
    std::shared_ptr<LightingModel> m_sent = std::make_shared<LightingModel>();
    LightingModel m_model;
    // The current profile and preset once every job handed over has run; unknown while a job that reads
    // them from the keyboard or a file is on its way.
    Leaves m_leaves{0, 0};
    // Jobs whose outcome is still to come. A replaced job never reports, so a field and target count as
    // pending until the outcome of their newest job.
    int m_unnamedJobs = 0;
    std::map<std::pair<QString, int>, uint64_t> m_namedJobs;
    uint64_t m_sequence = 0;
};
