/*
 * Creates the composite key editor's controls as children of the dialog, keeps them in one map by
 * numeric id, and looks them up again. The constructor makes them in a set order, mask first.
 * Place then positions each control from the ini's BUTTONINFO section and picks a skin sheet set
 * for each image button, and ShowMask swaps the mask's sheets for the current tab. StyleTexts sets
 * the fonts and the button text colours. The typed accessors cast the mapped widget and
 * dereference it, so each must only be given ids that were made as that type.
 */
#include "editors/CompositeControls.h"

#include "editors/CompositeIds.h"
#include "skin/CPngButton.h"
#include "skin/CReportCtrl.h"
#include "skin/ColorStatic.h"
#include "skin/CompositeLayoutKeys.h"
#include "skin/SkinPlacement.h"
#include "skin/TextColours.h"

#include <QCheckBox>
#include <QFont>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

using namespace CompositeId;

namespace {

// One face is used for every text the editor styles; Face() supplies the size.
const QString kFace = QStringLiteral("Arial Unicode MS");

// Every image button other than the mask. StyleTexts gives text styling to all of these except the
// title, the Osk button and the Clear button.
constexpr int kImageButtons[] = {kTitle,       kOsk,      kClear,  kTabKey,   kTabMacro,    kTabMedia,
                                 kTabFunction, kOk,       kCancel, kMacroAdd, kMacroDelete, kRecord,
                                 kRowDelete,   kRowClear, kRowTop, kRowUp,    kRowDown,     kRowBottom};
// Each of these labels gets the editor label text colour in the constructor.
constexpr int kLabels[] = {kCyclesLabel,    kRecordDelayLabel, kKeyboardLabel, kMouseLabel,   kHeading,
                           kMacroNameLabel, kSingleLabel,      kMediaLabel,    kFunctionLabel};
// Buttons whose look follows the macro tab.
constexpr int kMacroButtons[] = {kMacroAdd, kMacroDelete, kRecord,  kRowDelete, kRowClear,
                                 kRowTop,   kRowUp,       kRowDown, kRowBottom};
// Dressed as blank parts of the title bar in macro-only mode.
constexpr int kKeyOnlyButtons[] = {kTabKey, kTabMedia, kTabFunction, kTitle, kClear};

// Takes fractional point sizes, such as 10.8 for the headings.
QFont Face(double points)
{
    QFont font(kFace);
    font.setPointSizeF(points);
    return font;
}

// A linear search through one of the constexpr id arrays above.
bool Contains(const auto& ids, int id)
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

}  // namespace

// The object name is the id, and the widget is stored in the map under that same id; the dialog is
// its parent.
template <class Widget>
Widget* CompositeControls::Make(QWidget& dialog, int id)
{
    auto* widget = new Widget(&dialog);
    widget->setObjectName(QString::number(id));
    m_controls.emplace(id, widget);
    return widget;
}

CompositeControls::CompositeControls(QWidget& dialog)
{
    // The mask first: every other control is drawn over it.
    Make<CPngButton>(dialog, kMask)->setEnabled(false);
    for (int id : kImageButtons)
        Make<CPngButton>(dialog, id);
    // The title is drawn like a button but does not respond to clicks.
    Button(kTitle)->setEnabled(false);
    for (int id : kLabels)
        Make<ColorStatic>(dialog, id)->SetTextColour(TextColours::kEditorLabel);
    for (int id : {kRecordDelay, kKeyboardMode, kMouseMode})
        Make<QCheckBox>(dialog, id);
    // The key name is for display only and cannot be typed into.
    Make<QLineEdit>(dialog, kKeyName)->setReadOnly(true);
    Make<QLineEdit>(dialog, kCycles);
    auto* macros = Make<QComboBox>(dialog, kMacroList);
    macros->setEditable(true);
    macros->setInsertPolicy(QComboBox::NoInsert);
    // A typed name is the macro's new name: completing it to another macro's name would rename it to that.
    macros->setCompleter(nullptr);
    for (int id : {kMediaList, kFunctionList, kMouseList})
        Make<QComboBox>(dialog, id);
    Make<CReportCtrl>(dialog, kActionList);
}

QWidget* CompositeControls::Control(int id) const
{
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

CPngButton* CompositeControls::Button(int id) const
{
    return qobject_cast<CPngButton*>(Control(id));
}

CReportCtrl& CompositeControls::ActionList() const
{
    // Requires kActionList to be present as a CReportCtrl, as the constructor makes it.
    return *qobject_cast<CReportCtrl*>(Control(kActionList));
}

QComboBox& CompositeControls::Combo(int id) const
{
    return *qobject_cast<QComboBox*>(Control(id));
}

QLineEdit& CompositeControls::Edit(int id) const
{
    return *qobject_cast<QLineEdit*>(Control(id));
}

QCheckBox& CompositeControls::Check(int id) const
{
    return *qobject_cast<QCheckBox*>(Control(id));
}

void CompositeControls::Place(const QString& iniPath, const CompositeSheets& sheets, bool macroEditMode)
{
    for (const LayoutKey& key : kCompositeLayoutKeys) {
        QWidget* control = Control(key.controlId);
        // Skips ids not made here, and keys placed on the screen rather than on the dialog.
        if (control == nullptr || key.placement == Placement::Screen)
            continue;
        const QString name = LayoutKeyName(key.key);
        CPngButton* button = Button(key.controlId);
        // Controls that are not image buttons only get a position.
        if (button == nullptr) {
            PlaceControl(*control, iniPath, u"BUTTONINFO", name);
            continue;
        }
        // The sheet set is chosen by priority: the mask takes tab 0's set, macro-tab buttons take
        // the macro set, key-only buttons in macro-edit mode take the second macro set, and
        // everything else takes the key set. For example, kTitle gets SecondMacroSet in macro-edit
        // mode and KeySet otherwise.
        const SheetSet set = key.controlId == kMask                                      ? sheets.MaskSet(0)
                             : Contains(kMacroButtons, key.controlId)                    ? sheets.MacroSet()
                             : macroEditMode && Contains(kKeyOnlyButtons, key.controlId) ? sheets.SecondMacroSet()
                                                                                         : sheets.KeySet();
        PlaceImageButton(*button, iniPath, u"BUTTONINFO", name, set);
    }
}

void CompositeControls::ShowMask(const CompositeSheets& sheets, int tab)
{
    // Replaces the background drawing with the mask set for the given tab.
    Button(kMask)->SetSheets(sheets.MaskSet(tab));
}

void CompositeControls::StyleTexts()
{
    for (int id : kImageButtons) {
        // These three buttons keep whatever text style they already have.
        if (id == kTitle || id == kOsk || id == kClear)
            continue;
        using namespace TextColours;
        // Record's caption is 8 points and every other caption is 9, all centred on a single line.
        Button(id)->SetTextStyle(true, id == kRecord ? 8 : 9, kFace, kButtonNormal, kButtonHover, kButtonPressed,
                                 kButtonDisabled, kButtonChecked,
                                 CPngButton::kAlignCentre | CPngButton::kAlignVCentre | CPngButton::kSingleLine);
    }
    Edit(kKeyName).setFont(Face(18));
    for (int id : {kMacroList, kMediaList, kFunctionList, kMouseList})
        Combo(id).setFont(Face(12));
    ActionList().setFont(Face(8));
    for (int id : {kHeading, kMacroNameLabel, kSingleLabel, kMediaLabel, kFunctionLabel})
        Control(id)->setFont(Face(10.8));
}
