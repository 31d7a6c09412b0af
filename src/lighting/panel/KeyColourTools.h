// The per-key tools of lighting mode 20 in the lighting panel: the paint and base colour buttons, the two
// tool pictures, the editable preset list, and clicks on the keyboard picture that paint keys. Every change
// goes through the lighting controller, in order with the lighting panel's own writes; the window shows
// the chosen tool, colours and key colours at once and follows the controller's copy once its jobs are done.
#pragma once

#include "lighting/KeyColourWrites.h"
#include "lighting/LightingController.h"

#include <QObject>
#include <QString>

#include <functional>

class LightingPicture;
class Prompts;
class QComboBox;
class QWidget;

class KeyColourTools final : public QObject {
    Q_OBJECT
public:
    struct Parts {
        std::function<QWidget*(int id)> control;
        LightingPicture& picture;
        std::function<void(int id, const QString& picture)> setPicture;
        // The mode the lighting panel's mode list shows.
        std::function<int()> selectedMode;
        // A line on the lighting panel's status line.
        std::function<void(const QString& text)> sayStatus;
        Prompts& prompts;
    };

    KeyColourTools(LightingController& lighting, Parts parts);

    // The tools show the held per-key settings and the keys their colours while `modeId` is the per-key
    // mode and the lighting switch is on; leaving that state clears the key colours once. While a lighting
    // job is on its way the window keeps showing what the user chose.
    void Show(int modeId, bool lightingSwitch);
    // A key of the picture was clicked while the lighting switch is on.
    void PaintKey(int controlId);
    // What a job came to for the preset file: a file that could not be written is said on the panel's
    // status line, a missing template in a message.
    void ShowFileOutcome(const KeyColourResult& result);

private:
    void SetUpControls();
    void ConnectControls();
    // A change as the controller takes it, and what shows its preset file outcome once it ran.
    struct ControllerChange {
        LightingController::Change change;
        LightingController::Shown shown;
    };
    ControllerChange ForController(std::function<KeyColourResult(LightingModel&)> change);
    void ChangePresetField(const QString& field, std::function<KeyColourResult(LightingModel&)> change);
    void ShowTools();
    void ShowToolPictures(int tool);
    void ShowPresets();
    void RenamePreset(const QString& name);
    QComboBox& Presets() const;

    LightingController& m_lighting;
    Parts m_parts;
    bool m_showingKeys = false;
    int m_shownTool = kPaintTool;
};
