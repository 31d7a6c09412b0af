/*
 * Builds the main window's image buttons from one constant table, where each entry pairs a control
 * id with its skin layout key, the MainSheets member that gives its looks, an optional text style
 * and the text keys of its caption and tooltip. A compile-time check makes sure every entry's id
 * and key pair also appears in the skin's layout key list. Make must run first: it creates and
 * places each button, records it in m_buttons by id and connects its click to the command
 * callback. ApplyLanguage and Button then find the buttons through that map.
 */
#include "app/MainButtons.h"

#include "app/MainSheets.h"
#include "skin/CPngButton.h"
#include "skin/MainIds.h"
#include "skin/MainLayoutKeys.h"
#include "skin/SkinPlacement.h"
#include "skin/TextColours.h"
#include "storage/Localisation.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

// Font and layout settings handed to CPngButton::SetTextStyle: point size, face name, alignment
// flags and a rotation angle.
struct TextStyle {
    int points;
    QStringView face;
    unsigned format;
    int angle = 0;  // tenths of a degree; 0 keeps the text level
};

// kCentred centres the text both ways on one line; kLeftMiddle drops the horizontal centring flag
// and keeps only the vertical one.
constexpr unsigned kCentred = CPngButton::kAlignCentre | CPngButton::kAlignVCentre | CPngButton::kSingleLine;
constexpr unsigned kLeftMiddle = CPngButton::kAlignVCentre | CPngButton::kSingleLine;
constexpr TextStyle kCaption{10, u"Arial Unicode MS", kCentred};
constexpr TextStyle kSwitchCaption{10, u"Arial Unicode MS", kLeftMiddle};
// The large profile button names the active profile along its slanted band.
constexpr TextStyle kProfileName{10, u"Arial Unicode MS", CPngButton::kAlignBottom | CPngButton::kSingleLine, 268};
// The version text uses a smaller size, 8 points against the 10 of the other styles.
constexpr TextStyle kVersionText{8, u"Verdana Unicode MS", kLeftMiddle};

// One row of the button table; every field is constexpr data, so the whole table can be checked at
// compile time.
struct MainButton {
    int id;
    std::string_view layoutKey;
    // nullptr: a click area over the background picture, placed but never drawn.
    SheetSet (MainSheets::*sheets)() const;
    // Left empty, Make never calls Style, and the button keeps CPngButton's own text settings.
    std::optional<TextStyle> text;
    QStringView caption;  // a text key; empty for a button whose caption others set
    QStringView tooltip;  // a text key
};

using namespace MainId;

// In the order of the skin's layout keys, which is the order they stack in.
constexpr MainButton kButtons[] = {
    {kLink, "TALVEN_LINK", &MainSheets::LinkSet, {}, {}, {}},
    {kProfiles, "FUNC_PROFILES", &MainSheets::CommandSet, kProfileName, {}, {}},
    {kMacro, "FUNC_MACRO", &MainSheets::CommandSet, kCaption, u"PROFILE_MACRO", {}},
    {kOk, "CONTROL_OK", &MainSheets::CommandSet, kCaption, u"PROFILE_OK", {}},
    {kCancel, "CONTROL_CANCEL", &MainSheets::CommandSet, kCaption, u"PROFILE_CANCLE", {}},
    {kHelp, "CONTROL_HELP", &MainSheets::CommandSet, {}, {}, u"MAIN_HELP_PROMPT"},
    {kClose, "CONTROL_CLOSE", &MainSheets::CommandSet, {}, {}, u"MAIN_CLOSE_PROMPT"},
    {kMinimise, "CONTROL_MINIMIZE", &MainSheets::CommandSet, {}, {}, u"MAIN_MINIMIZE_PROMPT"},
    {kMenu, "CONTROL_MENU", &MainSheets::CommandSet, {}, {}, u"MAIN_MENU_PROMPT"},
    {kApply, "CONTROL2_APPLY", &MainSheets::ApplySet, kCaption, u"PROFILE_APPLY", {}},
    {kVersion, "TALVEN_VER", &MainSheets::PlainSet, kVersionText, {}, {}},
    {kProfile1, "FUNC_PROFILE1", &MainSheets::KeySet, kCaption, u"PROFILE_1", {}},
    {kProfile2, "FUNC_PROFILE2", &MainSheets::KeySet, kCaption, u"PROFILE_2", {}},
    {kProfile3, "FUNC_PROFILE3", &MainSheets::KeySet, kCaption, u"PROFILE_3", {}},
    {kDefault, "FUNC_DEFAULT", &MainSheets::KeySet, kCaption, u"PROFILE_DEFAULT", {}},
    {kSwitch, "FUNC_SWITCH", &MainSheets::KeySet, kSwitchCaption, {}, {}},
    {kReportRate1, "FUNC_REPORT1", &MainSheets::KeySet, {}, {}, {}},
    {kReportRate2, "FUNC_REPORT2", &MainSheets::KeySet, {}, {}, {}},
    {kReportRate3, "FUNC_REPORT3", &MainSheets::KeySet, {}, {}, {}},
    {kReportRate4, "FUNC_REPORT4", &MainSheets::KeySet, {}, {}, {}},
    {kNetwork, "CONTROL_Network", nullptr, {}, {}, {}},
    {kFacebook, "CONTROL_Facebook", nullptr, {}, {}, {}},
    {kTwitter, "CONTROL_twitter", nullptr, {}, {}, {}},
};

// The table names each button by the layout key the skin's list gives its id.
constexpr bool LayoutKeysAgree()
{
    // Compile-time search: for each table entry it scans kMainLayoutKeys for a key with the same
    // control id and the same key text, so it compares every entry with every key.
    return std::ranges::all_of(kButtons, [](const MainButton& button) {
        return std::ranges::any_of(kMainLayoutKeys, [&](const LayoutKey& key) {
            return key.controlId == button.id && key.key == button.layoutKey;
        });
    });
}
// A table entry whose id or key name differs from the skin's list fails the build here instead of
// misplacing a button at run time.
static_assert(LayoutKeysAgree());

// Rotation is set only for a nonzero angle; kProfileName's 268 gives 26.8 degrees. The five
// TextColours values give the text colour for the normal, hover, pressed, disabled and checked
// states.
void Style(CPngButton& button, const TextStyle& style)
{
    using namespace TextColours;
    if (style.angle != 0)
        button.SetTextAngle(style.angle, true);
    button.SetTextStyle(true, style.points, style.face.toString(), kButtonNormal, kButtonHover, kButtonPressed,
                        kButtonDisabled, kButtonChecked, style.format);
}

}  // namespace

// Goes through the table in order, so buttons are created and stacked in the skin's order.
void MainButtons::Make(QWidget& dialog, const QString& mainIni, const MainSheets& sheets,
                       const std::function<void(int)>& command)
{
    for (const MainButton& entry : kButtons) {
        // The dialog is the Qt parent and deletes the button; m_buttons only keeps a pointer to
        // it.
        auto* button = new CPngButton(&dialog);
        // The object name is the id in decimal, so kOk's button is named "1".
        button->setObjectName(QString::number(entry.id));
        m_buttons.emplace(entry.id, button);
        // The lambda keeps its own copy of command, so the caller's std::function need not outlive
        // Make. With the button as context, the connection goes away together with the button.
        QObject::connect(button, &CPngButton::clicked, button, [command, id = entry.id] { command(id); });
        // The string_view may not end in a terminating zero, so its length is passed along with
        // its data.
        const QString key = QString::fromLatin1(entry.layoutKey.data(), qsizetype(entry.layoutKey.size()));
        // When the entry has a sheet member, it is called on sheets to build the SheetSet the
        // button draws. Without one, PlaceControl only sets the button's position and size.
        if (entry.sheets != nullptr)
            PlaceImageButton(*button, mainIni, u"BUTTONINFO", key, (sheets.*entry.sheets)());
        else
            PlaceControl(*button, mainIni, u"BUTTONINFO", key);
        // Optional text style; when an angle is set, it is applied before the font and colours.
        if (entry.text)
            Style(*button, *entry.text);
    }
    // A place in the skin the program leaves empty.
    Button(kVersion)->setEnabled(false);
}

// Needs Make to have run first: Button gives nullptr for an id that is not in the map, and the
// next line dereferences it.
void MainButtons::ApplyLanguage(int languageIndex) const
{
    for (const MainButton& entry : kButtons) {
        CPngButton& button = *Button(entry.id);
        // An empty caption key, as for kProfiles and kSwitch, leaves the text that other code
        // sets.
        if (!entry.caption.isEmpty())
            button.setText(LoadText(entry.caption, languageIndex));
        if (!entry.tooltip.isEmpty())
            button.SetTooltipText(LoadText(entry.tooltip, languageIndex), true);
    }
}

// A plain map lookup, so the cost grows with the log of the number of buttons.
CPngButton* MainButtons::Button(int id) const
{
    const auto found = m_buttons.find(id);
    return found != m_buttons.end() ? found->second : nullptr;
}
