// The lighting side of the main window: the lighting switch, the mode list, the sliders, direction,
// colour, multicolour and mode-17 pictures, the report-rate buttons, the colour numbers and (through
// KeyColourTools) the per-key tools. It shows the current profile's lighting and hands every change to the
// lighting controller, which sends it through the keyboard worker, so the window never waits for the
// keyboard. While changes are on their way the controls show what the user chose; once none is left they
// all show what the keyboard holds, so a change the keyboard did not take goes back to the value the
// keyboard kept (and choosing it again sends it again); the status line says so, never a box.
#pragma once

#include "lighting/LightingController.h"
#include "skin/SkinPictures.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class CPngButton;
class KeyColourTools;
class LightingPicture;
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
        LightingPicture& picture;
        std::function<bool()> keyEditorOpen;
        QWidget& window;  // holds the status line
    };
    struct Files {
        QString skinDir;
        QString mainIni;
        QString userIni;
        KeyColourFiles keyColours;
    };

    LightingPanel(KeyboardService& session, Prompts& prompts, Files files, Parts parts);
    ~LightingPanel() override;

    // The controls show the held lighting; nothing is sent.
    void Refresh();
    // The window moves to profile `slot` (a switch, or a profile button while the keyboard's profile
    // stays): the panel and the per-key tools show its lighting, read again; the lighting switch goes off.
    void ShowProfile(int slot);
    // The keyboard's profiles were read: the lighting of its active profile is read and shown.
    void SyncFromKeyboard();
    // The keyboard says its lighting changed.
    void Reread();
    // Restore defaults, while the lighting switch is on.
    void RestoreDefaults();

    const LightingModel& Model() const { return m_controller.Model(); }
    const LightingState& State() const { return Model().state; }
    QLabel& StatusLine() const { return *m_status; }

signals:
    // A mode was chosen in the mode list (the one shown too).
    void ModeChosen();

private:
    friend class LightingPanelTestPeer;

    // Shows the mode-dependent controls of `modeId`, or none while the switch is off, and puts the
    // direction controls where that mode has them.
    void ApplyPanelVisibility(int modeId, bool lightingSwitch);
    // The lighting switch picture.
    void ToggleLightingSwitch();
    // The mode of the mode list's selection; 0 for none.
    int SelectedModeId() const;
    bool LightingSwitch() const;
    void SetUpControls();
    void ConnectControls();
    // A change of the state alone, through one of the lighting setters: a named field replaces a queued
    // change of the same field and profile.
    void Write(const QString& field, std::function<LightingResult(LightingState&)> setter);
    void ShowOutcome(const LightingResult& result, LightingController::JobKind kind);
    void SayStatus(const QString& text);
    void StoreSwitch(bool on);

    void ShowSliders();
    void ShowSpeedTip(int position);
    void ShowPictures();
    void ShowDirectionPictures(int modeId);
    void FillModeList();
    void SetPicture(int id, const QString& name);
    void Show(int id, bool shown);

    KeyboardService& m_session;
    Prompts& m_prompts;
    Files m_files;
    Parts m_parts;
    LightingController m_controller;
    SkinPictures m_pictures{m_files.skinDir, m_parts.window};
    QLabel* m_status = nullptr;
    std::unique_ptr<KeyColourTools> m_keyColours;
};
