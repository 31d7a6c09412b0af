/*
 * Creates the plain Qt controls of the lighting panel from the skin's layout key list. Each id is
 * mapped to a widget type through a set of constant id lists, placed from the BUTTONINFO section
 * and stored by id in m_controls. Create must run before ApplyLanguage, which sets the caption
 * texts and reaches the labels through ControlAs. Control and ControlAs give nullptr for unknown
 * ids.
 */
#include "app/PanelControls.h"

#include "skin/CBitmapSlider.h"
#include "skin/CSkinColorBtn.h"
#include "skin/ClickablePicture.h"
#include "skin/ColorStatic.h"
#include "skin/MainIds.h"
#include "skin/MainLayoutKeys.h"
#include "skin/SkinPlacement.h"
#include "storage/Localisation.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <array>
#include <utility>

namespace {

using namespace MainId;

// Every id here becomes a ColorStatic caption.
constexpr std::array kCaptions{kDirectionCaption,
                               kSecondColourCaption,
                               kColourCaption,
                               kSkinJtColourCaption,
                               kPaintColourCaption,
                               kBaseColourCaption,
                               kToolCaption,
                               kSpeedCaption,
                               kLightingSwitchCaption,
                               kBrightnessCaption,
                               kMulticolourCaption,
                               kSecondMulticolourCaption,
                               kSkinFyOneTriggerCaption,
                               kSkinFyTriggerCaption,
                               kSkinFyAllTriggerCaption,
                               kSkinTsColourCaption,
                               kSkinTsMulticolourCaption,
                               kSkinCdColourCaption,
                               kSkinCdMulticolourCaption,
                               kReportRateCaption,
                               kColourNumbersCaption};
// Ids that become CSkinColorBtn colour buttons.
constexpr std::array kColourButtons{kSecondColour, kColour,       kSkinJtColour, kPaintColour,
                                    kBaseColour,   kSkinTsColour, kSkinCdColour};
// The two sliders, brightness and speed, become CBitmapSlider controls.
constexpr std::array kSliders{kBrightnessSlider, kSpeedSlider};
// The mode and preset lists become plain combo boxes.
constexpr std::array kLists{kModeList, kPresetList};
// The red, green and blue number fields become line edits.
constexpr std::array kNumberEdits{kColourRed, kColourGreen, kColourBlue};
// Pictures that answer a click: the lighting switch, direction, multicolour, mode-17 colour and tool pictures.
constexpr std::array kPictureButtons{kFirstDirection,  kSecondDirection, kMulticolour,       kPaintToolPicture,
                                     kBaseToolPicture, kLightingSwitch,  kSecondMulticolour, kMode17Red,
                                     kMode17Yellow,    kMode17Green,     kMode17Blue};
// Placed like these, but image buttons without pictures of the window itself: the link buttons.
constexpr std::array kNotPanel{kNetwork, kFacebook, kTwitter};
// What the window shows before the lighting has been read.
constexpr std::array kShownAtStart{kLightingSwitch, kLightingSwitchCaption, kReportRateCaption};

// The captions' texts by their keys in the language file's lighting section; the colour numbers' caption
// is the same in every language.
constexpr std::pair<int, QStringView> kCaptionTexts[] = {
    {kReportRateCaption, u"Usb"}, {kLightingSwitchCaption, u"Deng"},  {kBrightnessCaption, u"Light"},
    {kDirectionCaption, u"FX"},   {kSpeedCaption, u"Speed"},          {kSecondColourCaption, u"Color"},
    {kColourCaption, u"Color"},   {kPaintColourCaption, u"Color"},    {kBaseColourCaption, u"JColor"},
    {kMulticolourCaption, u"DC"}, {kSecondMulticolourCaption, u"DC"}, {kToolCaption, u"Tool"},
};

// A linear search of a small constant id list.
template <std::size_t N>
bool In(const std::array<int, N>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The first list that holds the id decides its type, in the order captions, colour buttons,
// sliders, lists, number edits, pictures; any other control id becomes a QLabel.
QWidget* MakeControl(int id, QWidget& dialog)
{
    if (In(kCaptions, id))
        return new ColorStatic(&dialog);
    if (In(kColourButtons, id))
        return new CSkinColorBtn(&dialog);
    if (In(kSliders, id))
        return new CBitmapSlider(&dialog);
    if (In(kLists, id))
        return new QComboBox(&dialog);
    if (In(kNumberEdits, id)) {
        auto* edit = new QLineEdit(&dialog);
        // Each number edit takes at most three characters.
        edit->setMaxLength(3);
        return edit;
    }
    if (In(kPictureButtons, id))
        return new ClickablePicture(&dialog);
    return new QLabel(&dialog);
}

}  // namespace

// Goes through the skin's layout keys in order. It skips entries placed in other ways, the link
// buttons (which are placed as MainButtons entries), and ids that already have a control, so an id
// listed twice gets one control.
void PanelControls::Create(QWidget& dialog, const QString& mainIni)
{
    for (const LayoutKey& key : kMainLayoutKeys) {
        if (key.placement != Placement::Control || In(kNotPanel, key.controlId) || m_controls.contains(key.controlId))
            continue;
        QWidget* control = MakeControl(key.controlId, dialog);
        // The object name is the id in decimal, as for the main buttons.
        control->setObjectName(QString::number(key.controlId));
        PlaceControl(*control, mainIni, u"BUTTONINFO", LayoutKeyName(key.key));
        // At the start, only the ids in kShownAtStart are shown; every other control stays hidden
        // until other code shows it.
        control->setVisible(In(kShownAtStart, key.controlId));
        m_controls.emplace(key.controlId, control);
    }
}

// Create must have run: ControlAs gives nullptr for a missing id, or for a control that is not a
// QLabel, and the result is used at once.
void PanelControls::ApplyLanguage(int languageIndex)
{
    // Fixed text that is the same in every language, so it is not looked up.
    ControlAs<QLabel>(kColourNumbersCaption)->setText(QStringLiteral("RGB"));
    // Several captions share a key, such as "Color" and "DC", and so show the same text.
    for (const auto& [id, key] : kCaptionTexts)
        ControlAs<QLabel>(id)->setText(LoadLightText(key, languageIndex));
}

// A map lookup; nullptr when Create made no control for the id.
QWidget* PanelControls::Control(int id) const
{
    const auto found = m_controls.find(id);
    return found != m_controls.end() ? found->second : nullptr;
}
