// The lighting side of the main window: the lighting switch, the mode list, the sliders, direction,
// colour, multicolour and mode-17 pictures, the report-rate buttons, the colour numbers and (through
// KeyColourTools) the per-key tools. It shows the
// current profile's lighting and sends every change to the keyboard worker, so the window never waits for
// the keyboard. A change the keyboard did not take keeps showing the chosen value and says so on one
// status line, never in a box.
#pragma once

#include "lighting/LightingRead.h"
#include "lighting/LightingResult.h"
#include "skin/SkinPictures.h"

#include <QObject>
#include <QString>

#include <cstdint>

#include <functional>
#include <map>
#include <memory>

class CPngButton;
class KeyColourTools;
class KeyPicture;
class KeyboardService;
class Prompts;
class QLabel;
class QWidget;

class LightingPanel final : public QObject {
    Q_OBJECT
public:
    struct Parts {
        std::function<QWidget*(int id)> control;
        std::function<CPngButton*(int id)> button;
        KeyPicture& picture;
        std::function<bool()> keyEditorOpen;
        QWidget& window;  // holds the status line
    };
    struct Files {
        QString skinDir;
        QString mainIni;
        QString userIni;
        KeyColourFiles keyColours;
    };
    using Change = std::function<LightingResult(LightingModel& model)>;

    LightingPanel(KeyboardService& session, Prompts& prompts, Files files, Parts parts);
    ~LightingPanel() override;

    // The controls show the held lighting; nothing is sent.
    void Refresh();
    // Shows the mode-dependent controls of `modeId`, or none while the switch is off, and puts the
    // direction controls where that mode has them.
    void ApplyPanelVisibility(int modeId, bool lightingSwitch);

    // The lighting switch picture.
    void ToggleLightingSwitch();
    // A profile button: the panel shows profile `slot`'s lighting, read again even when the keyboard's
    // profile stays; the lighting switch goes off.
    void ShowProfile(int slot);
    // The keyboard's profiles were read: the lighting of its active profile is read and shown.
    void SyncFromKeyboard();
    // The keyboard says its lighting changed.
    void Reread();
    // Restore defaults, while the lighting switch is on.
    void RestoreDefaults();

    // Hands a change of one control to the worker, as the panel's own controls do; `shown` runs on the
    // window's thread once the outcome has been shown, before the controls follow the worker's copy.
    void SubmitChange(const QString& field, Change change, std::function<void()> shown);

    const LightingModel& Model() const { return m_model; }
    const LightingState& State() const { return m_model.state; }
    // The mode of the mode list's selection; 0 for none.
    int SelectedModeId() const;
    const ModeTable& Modes() const { return m_model.modes; }
    bool LightingSwitch() const;
    // A lighting job is queued or running, or its outcome has not been shown yet.
    bool Busy() const { return m_otherJobs > 0 || !m_fieldJobs.empty(); }
    QLabel& StatusLine() const { return *m_status; }

signals:
    // A mode was chosen in the mode list (the one shown too).
    void ModeChosen();

private:
    // A change shows its pictures after it ran; a read or restore refreshes every control.
    enum class JobKind { Change, Read, Restore };

    void SetUpControls();
    void ConnectControls();
    // Hands a change (or read) to the worker; the window's copy of the lighting follows once it ran.
    // A named field replaces a queued change of the same field.
    void Submit(const QString& field, Change change, JobKind kind, std::function<void()> shown = {});
    // A change of the state alone, through one of the lighting setters.
    void Write(const QString& field, std::function<LightingResult(LightingState&)> setter);
    void ShowOutcome(const LightingResult& result, JobKind kind);
    void StoreSwitch(bool on);

    void ShowSliders();
    void ShowPictures();
    void ShowDirectionPictures(int modeId);
    void FillModeList();
    void SetPicture(int id, const QString& name);
    void Show(int id, bool shown);

    KeyboardService& m_session;
    Prompts& m_prompts;
    Files m_files;
    Parts m_parts;
    // What the window shows. The worker keeps its own copy, which every change and read goes through in
    // order; this one follows it after each job.
    LightingModel m_model;
    std::shared_ptr<LightingModel> m_sent = std::make_shared<LightingModel>();
    SkinPictures m_pictures{m_files.skinDir, m_parts.window};
    QLabel* m_status = nullptr;
    std::unique_ptr<KeyColourTools> m_keyColours;
    // Jobs whose outcome is still to come: a replaced job of a field never reports, so a field counts
    // as pending until the outcome of its newest job.
    int m_otherJobs = 0;
    std::map<QString, uint64_t> m_fieldJobs;
    uint64_t m_sequence = 0;
};
