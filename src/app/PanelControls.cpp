#include "app/PanelControls.h"

#include "skin/CBitmapSlider.h"
#include "skin/CSkinColorBtn.h"
#include "skin/ClickablePicture.h"
#include "skin/ColorStatic.h"
#include "skin/MainLayoutKeys.h"
#include "skin/SkinPlacement.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <array>

namespace {

constexpr std::array kCaptions{1148, 1151, 1154, 1157, 1159, 1161, 1163, 1166, 1171, 1172, 1173,
                               1176, 1181, 1182, 1184, 1186, 1189, 1190, 1193, 1204, 1207};
constexpr std::array kColourButtons{1152, 1155, 1158, 1160, 1162, 1187, 1191};
constexpr std::array kSliders{1178, 1179};
constexpr std::array kLists{1146, 1198};
constexpr std::array kNumberEdits{1208, 1209, 1210};
// Pictures that answer a click: the lighting switch, direction, multicolour, mode-17 colour and tool pictures.
constexpr std::array kPictureButtons{1149, 1150, 1156, 1164, 1165, 1167, 1175, 1194, 1195, 1196, 1197};
// Placed like these, but image buttons without pictures of the window itself: the link buttons.
constexpr std::array kNotPanel{1219, 1220, 1221};
// What the window shows before the lighting has been read.
constexpr std::array kShownAtStart{1167, 1171, 1204};

template <std::size_t N>
bool In(const std::array<int, N>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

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
        edit->setMaxLength(3);
        return edit;
    }
    if (In(kPictureButtons, id))
        return new ClickablePicture(&dialog);
    return new QLabel(&dialog);
}

}  // namespace

void PanelControls::Create(QWidget& dialog, const QString& mainIni)
{
    for (const LayoutKey& key : kMainLayoutKeys) {
        if (key.placement != Placement::Control || In(kNotPanel, key.controlId) || m_controls.contains(key.controlId))
            continue;
        QWidget* control = MakeControl(key.controlId, dialog);
        control->setObjectName(QString::number(key.controlId));
        PlaceControl(*control, mainIni, u"BUTTONINFO", LayoutKeyName(key.key));
        control->setVisible(In(kShownAtStart, key.controlId));
        m_controls.emplace(key.controlId, control);
    }
}

QWidget* PanelControls::Control(int id) const
{
    const auto found = m_controls.find(id);
    return found != m_controls.end() ? found->second : nullptr;
}
