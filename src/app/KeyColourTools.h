// The per-key tools of lighting mode 20 in the lighting panel: the paint and base colour buttons, the two
// tool pictures, the editable preset list, and clicks on the keyboard picture that paint keys. Every change
// goes to the keyboard worker through the panel, in order with the panel's own writes; the window shows
// the chosen tool, colours and key colours at once and follows the worker's copy once its jobs are done.
#pragma once

#include "lighting/KeyColourWrites.h"

#include <QObject>
#include <QString>

#include <functional>

class KeyPicture;
class LightingPanel;
class Prompts;
class QComboBox;
class QWidget;

class KeyColourTools final : public QObject {
    Q_OBJECT
public:
    struct Parts {
        std::function<QWidget*(int id)> control;
        KeyPicture& picture;
        std::function<void(int id, const QString& picture)> setPicture;
        Prompts& prompts;
    };

    KeyColourTools(LightingPanel& panel, Parts parts);

    // The tools show the held per-key settings and the keys their colours while `modeId` is the per-key
    // mode and the lighting switch is on; leaving that state clears the key colours once. While a job of
    // the panel is on its way the window keeps showing what the user chose.
    void Show(int modeId, bool lightingSwitch);
    // A key of the picture was clicked while the lighting switch is on.
    void PaintKey(int controlId);
    // What a job came to for the preset file: a file that could not be written is said on the panel's
    // status line, a missing template in a message.
    void ShowFileOutcome(const KeyColourResult& result);

private:
    void SetUpControls();
    void ConnectControls();
    void Submit(const QString& field, std::function<KeyColourResult(LightingModel&)> change);
    void ShowTools();
    void ShowToolPictures(int tool);
    void ShowPresets();
    void RenamePreset(const QString& name);
    QComboBox& Presets() const;

    LightingPanel& m_panel;
    Parts m_parts;
    bool m_showingKeys = false;
    int m_shownTool = kPaintTool;
};
