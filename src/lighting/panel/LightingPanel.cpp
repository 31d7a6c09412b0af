/*
 * Runs the lighting panel of the main window. It sets up the sliders, colour buttons and colour
 * number edits, turns each control's action into a change of the lighting state queued on a
 * LightingController, and owns the per-key tools, which reach the panel through the callbacks
 * given here. The controller's JobEnded signal puts a failed read or write on a status label under
 * the lighting switch, and its Settled signal redraws the controls from the controller's model
 * with their signals blocked. The lighting switch is held by the keyboard picture and kept in the
 * user ini file, and PanelVisibility decides, per mode and switch, which controls show.
 */
#include "lighting/panel/LightingPanel.h"

#include "lighting/KeyColourWrites.h"
#include "lighting/LightingWrites.h"
#include "lighting/ModeParameters.h"
#include "lighting/panel/KeyColourTools.h"
#include "lighting/panel/LightingPicture.h"
#include "platform/Prompts.h"
#include "session/KeyboardService.h"
#include "skin/CBitmapSlider.h"
#include "skin/CPngButton.h"
#include "skin/CSkinColorBtn.h"
#include "skin/ClickablePicture.h"
#include "skin/MainIds.h"
#include "skin/SkinPlacement.h"
#include "storage/CIniFile.h"
#include "storage/Localisation.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

using MainId::kBrightnessCaption;
using MainId::kBrightnessSlider;
using MainId::kColour;
using MainId::kColourCaption;
using MainId::kColourNumbersCaption;
using MainId::kDirectionCaption;
using MainId::kFirstDirection;
using MainId::kLightingSwitch;
using MainId::kModeList;
using MainId::kMulticolour;
using MainId::kMulticolourCaption;
using MainId::kSecondColour;
using MainId::kSecondColourCaption;
using MainId::kSecondDirection;
using MainId::kSecondMulticolour;
using MainId::kSecondMulticolourCaption;
using MainId::kSpeedCaption;
using MainId::kSpeedSlider;

// Given to LoadText as its fallback; FormatText puts the slider position where %d is.
constexpr QStringView kSpeedTip = u"Speed %d of 5: slowest at the left end (0), fastest at the right end (5).";
constexpr std::array kMode17Pictures{MainId::kMode17Red, MainId::kMode17Yellow, MainId::kMode17Green,
                                     MainId::kMode17Blue};
constexpr std::array kReportRateButtons{MainId::kReportRate1, MainId::kReportRate2, MainId::kReportRate3,
                                        MainId::kReportRate4};
constexpr std::array kColourNumbers{MainId::kColourRed, MainId::kColourGreen, MainId::kColourBlue};
constexpr int kHighestColourNumber = 255;
// Speed faces run from 6 to 11. A moved slider shows face 6 + position, while a state that was
// read shows face 11 - speed: for example, speed 2 shows face 9, which is the face of position 3.
constexpr int kSpeedFirstFace = 6;
constexpr int kSpeedLastFace = 11;
constexpr int kColourColumns = 10;
constexpr int kSliderPage = 10;

// ApplyPanelVisibility shows or hides each group's controls together, according to whether the
// group's bit is set in PanelVisibility's result.
struct GroupControls {
    LightingControlGroup group;
    std::initializer_list<int> ids;
};

const GroupControls kGroups[] = {
    {kModeListControls, {kModeList}},
    {kBrightnessControls, {kBrightnessCaption, kBrightnessSlider}},
    {kSpeedControls, {kSpeedCaption, kSpeedSlider}},
    {kDirectionControls, {kDirectionCaption, kFirstDirection, kSecondDirection}},
    {kColourControls, {kColourCaption, kColour, kMulticolourCaption, kMulticolour}},
    {kSecondColourControls, {kSecondColourCaption, kSecondColour, kSecondMulticolourCaption, kSecondMulticolour}},
    {kMode17ColourControls, {MainId::kMode17Red, MainId::kMode17Yellow, MainId::kMode17Green, MainId::kMode17Blue}},
    {kPerKeyControls,
     {MainId::kPaintColourCaption, MainId::kPaintColour, MainId::kBaseColourCaption, MainId::kBaseColour,
      MainId::kToolCaption, MainId::kPaintToolPicture, MainId::kBaseToolPicture, MainId::kPresetList}},
};

// Picture names for the four mode 17 pictures, in the order of kMode17Pictures: the plain name
// when a picture is not chosen, the chosen name when its index equals mode17Colour.
struct Mode17Names {
    const char* plain;
    const char* chosen;
};
constexpr std::array<Mode17Names, 4> kMode17Names{{
    {"hong.bmp", "hongok.bmp"},
    {"huang.bmp", "huangok.bmp"},
    {"lv.bmp", "lvok.bmp"},
    {"lan.bmp", "lanok.bmp"},
}};

// Brightness uses the position itself as the face number, so position 4 shows 4.bmp.
QString FaceName(int number)
{
    return QString::number(number) + QStringLiteral(".bmp");
}

int SpeedFace(int position)
{
    return kSpeedFirstFace + position;
}

}  // namespace

LightingPanel::LightingPanel(KeyboardService& session, Prompts& prompts, Files files, Parts parts)
    : m_session(session), m_prompts(prompts), m_files(std::move(files)), m_parts(std::move(parts)),
      m_controller(session.Worker(), m_files.keyColours)
{
    // The label must exist before SetUpControls runs, because SetUpControls places it under the
    // lighting switch.
    m_status = new QLabel(&m_parts.window);
    m_status->setObjectName(QStringLiteral("LightingStatus"));
    m_status->setStyleSheet(QStringLiteral("color: #FF6400;"));
    m_status->hide();
    SetUpControls();
    ConnectControls();
    // The tools are made after the controls are connected and before JobEnded and Settled are
    // connected, because Refresh and ShowPictures call m_keyColours->Show.
    m_keyColours = std::make_unique<KeyColourTools>(
        m_controller, KeyColourTools::Parts{m_parts.control, m_parts.picture,
                                            [this](int id, const QString& name) { SetPicture(id, name); },
                                            [this] { return SelectedModeId(); },
                                            [this](const QString& text) { SayStatus(text); }, m_prompts});
    connect(&m_controller, &LightingController::JobEnded, this, &LightingPanel::ShowOutcome);
    connect(&m_controller, &LightingController::Settled, this, &LightingPanel::Refresh);
    // Only the value 1 turns the switch on; a missing key reads as the default 0, which is off.
    m_parts.picture.SetLightingSwitch(
        CIniFile(m_files.userIni).GetString(u"KEYCOLOR", u"DengCheck", QStringLiteral("0")) == u"1");
    SetPicture(kLightingSwitch, LightingSwitch() ? QStringLiteral("dengdown.bmp") : QStringLiteral("dengup.bmp"));
}

LightingPanel::~LightingPanel() = default;

int LightingPanel::SelectedModeId() const
{
    const auto* list = qobject_cast<const QComboBox*>(m_parts.control(kModeList));
    // A list index that IdAt maps to no mode gives mode 0.
    return Model().modes.IdAt(list->currentIndex()).value_or(0);
}

bool LightingPanel::LightingSwitch() const
{
    return m_parts.picture.LightingSwitch();
}

void LightingPanel::SetUpControls()
{
    // The brightness slider starts on face 0 and the speed slider on face 6, its first face.
    const std::pair<int, int> sliders[] = {{kBrightnessSlider, 0}, {kSpeedSlider, kSpeedFirstFace}};
    for (const auto& [id, face] : sliders) {
        auto* slider = qobject_cast<CBitmapSlider*>(m_parts.control(id));
        m_pictures.ShowIn(*slider, FaceName(face), true);
        slider->SetRange(0, kSliderMaxPosition);
        // A page jumps to an end.
        static_cast<void>(slider->SetPage(kSliderPage));
    }
    for (int id : {kColour, kSecondColour}) {
        auto* button = qobject_cast<CSkinColorBtn*>(m_parts.control(id));
        button->EnableOtherButton(LoadText(u"LIGHTING_OTHER_COLOUR", u"other"));
        button->SetColumnsNumber(kColourColumns);
    }
    for (int id : kColourNumbers) {
        auto* edit = qobject_cast<QLineEdit*>(m_parts.control(id));
        // Only digits can be typed, so toInt below never sees a sign.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
            // An empty edit stays empty so the user can clear it before typing.
            if (text.isEmpty())
                return;
            // Typing 300 gives 255, and typing 007 gives 7. setText emits textChanged again, but
            // that text already equals its number, so it stops there.
            const QString number = QString::number(std::min(text.toInt(), kHighestColourNumber));
            if (number != text)
                edit->setText(number);
        });
    }
    // Below the lighting switch, as wide as the mode list.
    const QWidget& lightingSwitch = *m_parts.control(kLightingSwitch);
    // Two pixels below the switch, at least 200 pixels wide, and as high as the label's size hint
    // at setup.
    m_status->setGeometry(lightingSwitch.x(), lightingSwitch.geometry().bottom() + 2,
                          std::max(m_parts.control(kModeList)->width(), 200), m_status->sizeHint().height());
}

void LightingPanel::ConnectControls()
{
    // Connects a clickable picture's click to an action with this panel as the context object, so
    // the connection ends with the panel.
    const auto clickOf = [this](int id, std::function<void()> action) {
        connect(qobject_cast<ClickablePicture*>(m_parts.control(id)), &ClickablePicture::clicked, this,
                std::move(action));
    };
    clickOf(kLightingSwitch, [this] { ToggleLightingSwitch(); });
    for (int id : {kMulticolour, kSecondMulticolour})
        clickOf(id, [this] { Write({}, [](LightingState& state) { return ToggleMulticolour(state); }); });
    const std::pair<int, LightingDirection> directions[] = {{kFirstDirection, LightingDirection::First},
                                                            {kSecondDirection, LightingDirection::Second}};
    for (const auto& [id, direction] : directions) {
        clickOf(id, [this, direction = direction] {
            Write({}, [direction](LightingState& state) { return SetDirection(state, direction); });
        });
    }
    // The index of a picture is the mode 17 colour it sets, from 0 to 3.
    for (int index = 0; index < int(kMode17Pictures.size()); ++index) {
        clickOf(kMode17Pictures[std::size_t(index)],
                [this, index] { Write({}, [index](LightingState& state) { return SetMode17Colour(state, index); }); });
    }
    for (int index = 0; index < int(kReportRateButtons.size()); ++index) {
        // A report rate button the window lacks is skipped; ShowPictures checks for the buttons
        // the same way.
        if (CPngButton* button = m_parts.button(kReportRateButtons[std::size_t(index)])) {
            connect(button, &CPngButton::clicked, this, [this, index] {
                Write({}, [index](LightingState& state) { return SetReportRate(state, index); });
            });
        }
    }

    auto* brightness = qobject_cast<CBitmapSlider*>(m_parts.control(kBrightnessSlider));
    connect(brightness, &CBitmapSlider::SliderNotify, this, [this, brightness](int position) {
        // The face follows the slider at once, and the write is queued under the field brightness.
        m_pictures.ShowIn(*brightness, FaceName(position));
        Write(QStringLiteral("brightness"),
              [position](LightingState& state) { return SetBrightness(state, position); });
    });
    auto* speed = qobject_cast<CBitmapSlider*>(m_parts.control(kSpeedSlider));
    connect(speed, &CBitmapSlider::SliderNotify, this, [this, speed](int position) {
        // The tooltip is redone on each move so its number matches the face.
        m_pictures.ShowIn(*speed, FaceName(SpeedFace(position)));
        ShowSpeedTip(position);
        Write(QStringLiteral("speed"), [position](LightingState& state) { return SetSpeed(state, position); });
    });
    for (int id : {kColour, kSecondColour}) {
        connect(qobject_cast<CSkinColorBtn*>(m_parts.control(id)), &CSkinColorBtn::ColourChanged, this,
                [this](ColourRef colour) {
                    Write(QStringLiteral("colour"),
                          [colour](LightingState& state) { return SetColour(state, colour); });
                });
    }
    auto* modes = qobject_cast<QComboBox*>(m_parts.control(kModeList));
    connect(modes, &QComboBox::activated, this, [this](int index) {
        // The panel's visibility and direction pictures follow the chosen mode's id at once, while
        // the state's mode changes only when the controller runs SelectMode.
        const int modeId = Model().modes.IdAt(index).value_or(0);
        ApplyPanelVisibility(modeId, LightingSwitch());
        ShowDirectionPictures(modeId);
        m_controller.ChangeField(QStringLiteral("mode"),
                                 [index](LightingModel& model) { return SelectMode(model.state, model.modes, index); });
        // ModeChosen is emitted once the change is queued, not once it has been written.
        emit ModeChosen();
    });
}

void LightingPanel::Write(const QString& field, std::function<LightingResult(LightingState&)> setter)
{
    // The setter sees only the state part of the model.
    LightingController::Change change = [setter = std::move(setter)](LightingModel& model) {
        return setter(model.state);
    };
    // A change without a field name goes to ChangeOnce; a change with a name goes to ChangeField
    // under that name.
    if (field.isEmpty())
        m_controller.ChangeOnce(std::move(change));
    else
        m_controller.ChangeField(field, std::move(change));
}

// The line says what the last job came to: a later change the keyboard took clears it.
void LightingPanel::ShowOutcome(const LightingResult& result, LightingController::JobKind kind)
{
    if (result.Ok()) {
        m_status->hide();
        return;
    }
    // Any job kind other than Read is reported as a failed write.
    const bool read = kind == LightingController::JobKind::Read;
    SayStatus(LoadText(read ? u"LIGHTING_READ_FAILED_STATUS" : u"LIGHTING_WRITE_FAILED_STATUS"));
}

void LightingPanel::SayStatus(const QString& text)
{
    m_status->setText(text);
    // adjustSize fits the label's width to the text, so it can end up wider than the width set in
    // SetUpControls.
    m_status->adjustSize();
    m_status->show();
}

void LightingPanel::StoreSwitch(bool on)
{
    // The picture holds the switch, and LightingSwitch reads it back from there.
    m_parts.picture.SetLightingSwitch(on);
    SetPicture(kLightingSwitch, on ? QStringLiteral("dengdown.bmp") : QStringLiteral("dengup.bmp"));
    // A switch that cannot be saved still works for this run; the next start shows it off.
    const QString value = on ? QStringLiteral("1") : QStringLiteral("0");
    static_cast<void>(CIniFile(m_files.userIni).WriteString(u"KEYCOLOR", u"DengCheck", value));
}

void LightingPanel::ToggleLightingSwitch()
{
    if (LightingSwitch()) {
        // Turning the switch off hides the mode's controls and redraws every key of the picture.
        StoreSwitch(false);
        ApplyPanelVisibility(State().mode, false);
        m_parts.picture.RefreshAllKeys();
        return;
    }
    // Switching on re-reads the lighting alone: the key edits and the keyboard's profile stay as they are.
    // While the key editor is open the switch stays off, as a profile button is refused then.
    if (m_parts.keyEditorOpen()) {
        m_prompts.Message(LoadText(u"PROFILE_SEELCT_PROMPT2"));
        return;
    }
    StoreSwitch(true);
    ApplyPanelVisibility(State().mode, true);
    Reread();
}

void LightingPanel::ShowProfile(int slot)
{
    // When the switch is on, showing a profile turns it off first, so the panel's controls are
    // hidden before the controller shows that slot.
    if (LightingSwitch()) {
        StoreSwitch(false);
        ApplyPanelVisibility(State().mode, false);
    }
    m_controller.ShowProfile(slot);
}

void LightingPanel::SyncFromKeyboard()
{
    // Only the last of a burst of arrivals needs reading, and only while its keyboard is still there.
    const PresenceState& presence = m_session.ModelsOf().presence;
    // The lambda holds the removal count taken now and holds the presence by reference; it returns
    // true once any removal has happened since then. The presence must outlive every call to it.
    m_controller.SyncFromKeyboard(
        [&presence, removals = presence.Removals()] { return presence.Removals() != removals; });
}

void LightingPanel::Reread()
{
    m_controller.Reread();
}

void LightingPanel::RestoreDefaults()
{
    // With the switch off, nothing is restored.
    if (!LightingSwitch())
        return;
    // As in KeyColourTools::ForController, the change keeps the whole result for the outcome
    // callback and gives the controller only its keyboard part.
    auto restored = std::make_shared<KeyColourResult>();
    m_controller.RestoreDefaults(
        [restored](LightingModel& model) {
            *restored = RestoreLightingAndPresetDefaults(model);
            return restored->keyboard;
        },
        [this, restored] { m_keyColours->ShowFileOutcome(*restored); });
}

void LightingPanel::Refresh()
{
    // The mode list is filled first because ShowPictures asks it for the selected mode id.
    FillModeList();
    ShowSliders();
    ShowPictures();
    ApplyPanelVisibility(State().mode, LightingSwitch());
}

// The items are made again only when the modes or their names changed, so a list the user has open stays.
void LightingPanel::FillModeList()
{
    auto* list = qobject_cast<QComboBox*>(m_parts.control(kModeList));
    const QSignalBlocker quiet(list);
    QStringList names;
    for (int id : Model().modes.Ids())
        names.append(LoadModeName(id));
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown.append(list->itemText(i));
    // QStringList comparison checks the count and each text in order, so a renamed or reordered
    // mode remakes the list.
    if (shown != names) {
        list->clear();
        list->addItems(names);
    }
    // The blocker is still in force here, so setting the current item emits no
    // currentIndexChanged.
    list->setCurrentIndex(Model().modes.IndexOf(State().mode));
}

void LightingPanel::ShowSliders()
{
    const LightingState& state = State();
    auto* brightness = qobject_cast<CBitmapSlider*>(m_parts.control(kBrightnessSlider));
    auto* speed = qobject_cast<CBitmapSlider*>(m_parts.control(kSpeedSlider));
    const QSignalBlocker quietBrightness(brightness);
    const QSignalBlocker quietSpeed(speed);
    // With both sliders blocked, whatever SetPos emits is silenced, so no write is queued.
    brightness->SetPos(state.brightness);
    m_pictures.ShowIn(*brightness, FaceName(state.brightness));
    speed->SetPos(SpeedPositionOfValue(state.speed));
    m_pictures.ShowIn(*speed, FaceName(kSpeedLastFace - state.speed));
    ShowSpeedTip(SpeedPositionOfValue(state.speed));
}

// The slider's face alone does not say which end is fast: the tooltip does, with the number tesselctl
// shows and takes for the same position.
void LightingPanel::ShowSpeedTip(int position)
{
    const QString tip = FormatText(LoadText(u"LIGHT_SPEED_TIP", kSpeedTip), position);
    m_parts.control(kSpeedSlider)->setToolTip(tip);
    m_parts.control(kSpeedCaption)->setToolTip(tip);
}

// Everything but the sliders and the mode list.
void LightingPanel::ShowPictures()
{
    const LightingState& state = State();
    for (int id : {kColour, kSecondColour}) {
        auto* button = qobject_cast<CSkinColorBtn*>(m_parts.control(id));
        const QSignalBlocker quiet(button);
        // Both colour buttons show the same single colour of the state; while blocked, they queue
        // no write.
        button->SetColour(state.colour);
    }
    for (int id : {kMulticolour, kSecondMulticolour})
        SetPicture(id, state.multicolour ? QStringLiteral("sjsdown.bmp") : QStringLiteral("sjsup.bmp"));
    for (std::size_t i = 0; i < kMode17Pictures.size(); ++i) {
        // A mode17Colour outside 0 to 3 leaves all four pictures plain.
        const bool chosen = int(i) == state.mode17Colour;
        SetPicture(kMode17Pictures[i], QString::fromLatin1(chosen ? kMode17Names[i].chosen : kMode17Names[i].plain));
    }
    ShowDirectionPictures(state.mode);
    for (std::size_t i = 0; i < kReportRateButtons.size(); ++i) {
        if (CPngButton* button = m_parts.button(kReportRateButtons[i]))
            button->SetChecked(int(i) == state.reportRate, true);
    }
    SetPicture(kLightingSwitch, LightingSwitch() ? QStringLiteral("dengdown.bmp") : QStringLiteral("dengup.bmp"));
    // The key tools are shown for the mode that the list has selected.
    m_keyColours->Show(SelectedModeId(), LightingSwitch());
}

void LightingPanel::ShowDirectionPictures(int modeId)
{
    const DirectionPictureNames names = PictureNamesOf(ParametersOfMode(modeId).directionPictures);
    // Any direction other than First shows the second picture pressed.
    const bool first = State().direction == static_cast<int>(LightingDirection::First);
    SetPicture(kFirstDirection, QString::fromLatin1(first ? names.firstPressed : names.firstReleased));
    SetPicture(kSecondDirection, QString::fromLatin1(first ? names.secondReleased : names.secondPressed));
}

void LightingPanel::ApplyPanelVisibility(int modeId, bool lightingSwitch)
{
    const LightingControlGroups shown = PanelVisibility(modeId, lightingSwitch);
    for (const GroupControls& group : kGroups) {
        // Each listed control is shown exactly when its group's bit is set in the result.
        for (int id : group.ids)
            Show(id, (shown & group.group) != 0);
    }
    // With the lighting off there is no colour for the numbers to be about; shown, they carry their caption.
    for (int id : kColourNumbers)
        Show(id, lightingSwitch);
    Show(kColourNumbersCaption, lightingSwitch);
    // The direction caption and buttons move to the places that the mode's direction layout names
    // under BUTTONINFO in the main ini file, keeping their size.
    const DirectionLayoutKeys keys = LayoutKeysOf(ParametersOfMode(modeId).directionLayout);
    const std::pair<int, const char*> places[] = {
        {kDirectionCaption, keys.caption}, {kFirstDirection, keys.firstButton}, {kSecondDirection, keys.secondButton}};
    for (const auto& [id, key] : places)
        PlaceControlKeepSize(*m_parts.control(id), m_files.mainIni, u"BUTTONINFO", QString::fromLatin1(key));
    m_keyColours->Show(modeId, lightingSwitch);
}

void LightingPanel::SetPicture(int id, const QString& name)
{
    // Controls that are not a QLabel get no picture.
    if (auto* picture = qobject_cast<QLabel*>(m_parts.control(id)))
        m_pictures.ShowIn(*picture, name);
}

void LightingPanel::Show(int id, bool shown)
{
    // An id with no control is ignored.
    if (QWidget* control = m_parts.control(id))
        control->setVisible(shown);
}
