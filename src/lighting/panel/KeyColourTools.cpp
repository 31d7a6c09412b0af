/*
 * Connects the per-key colour controls to the lighting controller and shows the controller's model
 * in them. Each user action becomes a LightingModel change built by ForController, which pairs it
 * with a callback that reports the preset file outcome once the controller has run the change. The
 * tool pictures and a painted key are shown at once, before the job runs. Show, ShowTools and
 * ShowPresets redraw from m_lighting.Model() with the controls' signals blocked, so a redraw never
 * queues a change of its own. m_shownTool holds the tool whose picture is down, and a painted
 * key's preview uses it.
 */
#include "lighting/panel/KeyColourTools.h"

#include "lighting/panel/LightingPicture.h"
#include "platform/Prompts.h"
#include "skin/CSkinColorBtn.h"
#include "skin/ClickablePicture.h"
#include "skin/MainIds.h"
#include "storage/Localisation.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include <map>
#include <memory>
#include <utility>

namespace {

using MainId::kBaseColour;
using MainId::kBaseToolPicture;
using MainId::kPaintColour;
using MainId::kPaintToolPicture;
using MainId::kPresetList;
constexpr int kColourColumns = 10;

}  // namespace

KeyColourTools::KeyColourTools(LightingController& lighting, Parts parts)
    : m_lighting(lighting), m_parts(std::move(parts))
{
    // Controls are set up first because the preset list's lineEdit(), which ConnectControls
    // connects, exists only once the combo box is editable.
    SetUpControls();
    ConnectControls();
}

QComboBox& KeyColourTools::Presets() const
{
    // The control must be a QComboBox, because the cast result is dereferenced without a check.
    return *qobject_cast<QComboBox*>(m_parts.control(kPresetList));
}

void KeyColourTools::SetUpControls()
{
    for (int id : {kPaintColour, kBaseColour}) {
        auto* button = qobject_cast<CSkinColorBtn*>(m_parts.control(id));
        button->EnableOtherButton(QStringLiteral("other"));
        button->SetColumnsNumber(kColourColumns);
    }
    QComboBox& presets = Presets();
    presets.setEditable(true);
    // The edit names the current preset; it never adds one, and never completes to another preset's name.
    presets.setInsertPolicy(QComboBox::NoInsert);
    presets.setCompleter(nullptr);
}

void KeyColourTools::ConnectControls()
{
    connect(&m_parts.picture, &LightingPicture::PaintKeyRequested, this, &KeyColourTools::PaintKey);
    const std::pair<int, int> tools[] = {{kPaintToolPicture, kPaintTool}, {kBaseToolPicture, kBaseTool}};
    for (const auto& [id, tool] : tools) {
        // The init-capture copies the structured binding, which a C++17 lambda cannot capture. The
        // pictures and m_shownTool switch at once, so a key painted before the job runs already
        // previews with the new tool.
        connect(qobject_cast<ClickablePicture*>(m_parts.control(id)), &ClickablePicture::clicked, this,
                [this, tool = tool] {
                    ShowToolPictures(tool);
                    ChangePresetField(QStringLiteral("key-tool"),
                                      [tool](LightingModel& model) { return SelectTool(model, tool); });
                });
    }
    connect(qobject_cast<CSkinColorBtn*>(m_parts.control(kPaintColour)), &CSkinColorBtn::ColourChanged, this,
            [this](ColourRef colour) {
                ChangePresetField(QStringLiteral("paint-colour"),
                                  [colour](LightingModel& model) { return SetPaintColour(model, colour); });
            });
    connect(qobject_cast<CSkinColorBtn*>(m_parts.control(kBaseColour)), &CSkinColorBtn::ColourChanged, this,
            [this](ColourRef colour) {
                ChangePresetField(QStringLiteral("base-colour"),
                                  [colour](LightingModel& model) { return SetBaseColour(model, colour); });
            });
    // activated fires only on a user's choice, so setCurrentIndex in ShowPresets never selects a
    // preset here; the preset goes to ChoosePreset with its change and its outcome callback.
    connect(&Presets(), &QComboBox::activated, this, [this](int preset) {
        auto [change, shown] = ForController([preset](LightingModel& model) { return SelectPreset(model, preset); });
        m_lighting.ChoosePreset(preset, std::move(change), std::move(shown));
    });
    // Only what the user types renames: choosing another item changes the edit's text as well.
    connect(Presets().lineEdit(), &QLineEdit::textEdited, this, &KeyColourTools::RenamePreset);
}

KeyColourTools::ControllerChange KeyColourTools::ForController(std::function<KeyColourResult(LightingModel&)> change)
{
    // The change and the outcome callback share one result. The change stores the whole
    // KeyColourResult and hands the controller only its keyboard part, and the callback later
    // shows the file part. The callback captures this, so the tools must still exist when it runs.
    auto result = std::make_shared<KeyColourResult>();
    return {[change = std::move(change), result](LightingModel& model) {
                *result = change(model);
                return result->keyboard;
            },
            [this, result] { ShowFileOutcome(*result); }};
}

void KeyColourTools::ChangePresetField(const QString& field, std::function<KeyColourResult(LightingModel&)> change)
{
    auto [controllerChange, shown] = ForController(std::move(change));
    m_lighting.ChangePresetField(field, std::move(controllerChange), std::move(shown));
}

void KeyColourTools::ShowFileOutcome(const KeyColourResult& result)
{
    if (result.file == PresetFileOutcome::TemplateMissing) {
        m_parts.prompts.Message(LoadText(u"KEY_COLOURS_TEMPLATE_MISSING"));
    } else if (result.file == PresetFileOutcome::NotSaved) {
        m_parts.sayStatus(LoadText(u"KEY_COLOURS_NOT_SAVED_STATUS"));
    }
}

void KeyColourTools::PaintKey(int controlId)
{
    // Outside the per-key mode, a click on the picture paints nothing and queues no change.
    if (m_parts.selectedMode() != kPerKeyMode)
        return;
    // The paint is shown at once from the tools as they show now; the worker's copy follows with the job.
    KeyColourSettings tools;
    tools.tool = m_shownTool;
    tools.paintColour = qobject_cast<CSkinColorBtn*>(m_parts.control(kPaintColour))->Colour();
    tools.baseColour = qobject_cast<CSkinColorBtn*>(m_parts.control(kBaseColour))->Colour();
    // The preview uses the buttons' colours, which may be newer than the model's. When PaintOf
    // gives no paint for these tools, only the controller's change is made.
    if (const std::optional<KeyPaint> paint = PaintOf(tools))
        m_parts.picture.ShowKeyColours({{controlId, ToQColor(paint->colour)}});
    // ::PaintKey names the free function that edits the model, not this member.
    auto [change, shown] = ForController([controlId](LightingModel& model) { return ::PaintKey(model, controlId); });
    m_lighting.ChangeOnce(std::move(change), std::move(shown));
}

void KeyColourTools::RenamePreset(const QString& name)
{
    QComboBox& presets = Presets();
    const int preset = presets.currentIndex();
    // Renaming the current item rewrites the edit: the cursor stays where the user types.
    const int cursor = presets.lineEdit()->cursorPosition();
    {
        // The blocker ends before the cursor is put back and the change is queued, so only
        // setItemText is silenced.
        const QSignalBlocker quiet(presets);
        presets.setItemText(preset, name);
    }
    presets.lineEdit()->setCursorPosition(cursor);
    ChangePresetField(QStringLiteral("preset-name"),
                      [name](LightingModel& model) { return ::RenamePreset(model, name); });
}

void KeyColourTools::Show(int modeId, bool lightingSwitch)
{
    const bool shown = lightingSwitch && modeId == kPerKeyMode;
    if (!shown) {
        // std::exchange clears the flag and returns the old value, so the key colours are cleared
        // only on the first call after they were shown.
        if (std::exchange(m_showingKeys, false))
            m_parts.picture.ClearKeyColours();
        return;
    }
    // During a job the model may still hold the state from before the user's changes, and
    // redrawing from it would undo the previews. The first show after the keys were hidden draws
    // even then.
    if (m_lighting.Busy() && m_showingKeys)
        return;
    m_showingKeys = true;
    ShowTools();
    const LightingModel& model = m_lighting.Model();
    std::map<int, QColor> colours;
    // Only the current profile's key colours are drawn, keyed by the picture's control ids.
    for (const auto& [controlId, colour] : KeyColoursByControl(model.keyColours, model.state.currentProfile))
        colours.emplace(controlId, ToQColor(colour));
    m_parts.picture.ShowKeyColours(colours);
}

void KeyColourTools::ShowTools()
{
    const KeyColourSettings& settings = m_lighting.Model().keyColours.settings;
    ShowToolPictures(settings.tool);
    const std::pair<int, RgbColour> colours[] = {{kPaintColour, settings.paintColour},
                                                 {kBaseColour, settings.baseColour}};
    for (const auto& [id, colour] : colours) {
        auto* button = qobject_cast<CSkinColorBtn*>(m_parts.control(id));
        // While blocked, SetColour cannot emit ColourChanged, which would queue a write of the
        // colour just read.
        const QSignalBlocker quiet(button);
        button->SetColour(colour);
    }
    ShowPresets();
}

void KeyColourTools::ShowToolPictures(int tool)
{
    m_shownTool = tool;
    // A tool value that is neither of the two tools shows both pictures up.
    const bool paint = tool == kPaintTool;
    const bool base = tool == kBaseTool;
    m_parts.setPicture(kPaintToolPicture, paint ? QStringLiteral("user1down.bmp") : QStringLiteral("user1up.bmp"));
    m_parts.setPicture(kBaseToolPicture, base ? QStringLiteral("user2down.bmp") : QStringLiteral("user2up.bmp"));
}

void KeyColourTools::ShowPresets()
{
    QComboBox& presets = Presets();
    const KeyColourModel& colours = m_lighting.Model().keyColours;
    const QSignalBlocker quiet(presets);
    // The items are remade only when their count is wrong. Otherwise only the names that differ
    // are set, which leaves the edit of the current item alone while the user types.
    if (presets.count() != kPresetCount) {
        presets.clear();
        for (const QString& name : colours.presetNames)
            presets.addItem(name);
    }
    for (int n = 0; n < kPresetCount; ++n) {
        if (presets.itemText(n) != colours.presetNames[std::size_t(n)])
            presets.setItemText(n, colours.presetNames[std::size_t(n)]);
    }
    presets.setCurrentIndex(colours.settings.preset);
}
