/*
 * Owns the CTrayIcon and relabels its menu each time it is shown, through the callback set in
 * Create. The labels come from current state: the localised texts, the profile line, and check
 * marks read live from the autostart folders and from the switcher's rules. SetPicture keeps a
 * remembered picture so that the playing state can be left again. Each toggle reads the current
 * setting and writes its opposite.
 */
#include "app/TrayController.h"

#include "app/FocusSwitcher.h"
#include "app/StartAtLogin.h"
#include "app/TrayPictures.h"
#include "model/ConfigBlock.h"
#include "platform/Prompts.h"
#include "skin/MainIds.h"
#include "storage/Localisation.h"

#include <QMenu>

namespace {

constexpr int kTrayIconId = 140;

bool ActiveProfileKnown()
{
    const int profile = CachedCurrentProfile();
    // A profile counts as known only within 0 to kProfileCount - 1; anything else, such as a
    // negative cached value, hides the profile line and the tooltip's second line.
    return profile >= 0 && profile < kProfileCount;
}

}  // namespace

TrayController::TrayController(Prompts& prompts, QString program) : m_prompts(prompts), m_program(std::move(program))
{
    // The icon's menu commands leave this object unchanged as its own Command signal, for the
    // window to handle.
    connect(&m_icon, &CTrayIcon::Command, this, &TrayController::Command);
}

void TrayController::Create(QWidget& owner, std::function<QString()> profileCaption)
{
    m_profileCaption = std::move(profileCaption);
    m_icon.Create(&owner, LoadText(u"KEYBOARD_TRAY_DESC"), TrayPictureId::kNoKeyboard, kTrayIconId);
    m_icon.SetMenuCallback([this](QMenu& menu) { LabelMenu(menu); });
    // Matches the picture Create just gave the icon, so SetPicture(0, 0) before any other picture
    // keeps the no-keyboard one.
    m_rememberedPicture = TrayPictureId::kNoKeyboard;
}

void TrayController::LabelMenu(QMenu& menu) const
{
    for (QAction* action : menu.actions()) {
        // Actions are matched by the id stored in their data; any other action keeps its text.
        switch (action->data().toInt()) {
        case MainId::kTrayProfileLine:
            // A name the user gave: an ampersand in it is shown, not taken for a shortcut mark.
            action->setText(QString(LoadText(u"PROFILE_TIP") + m_profileCaption()).replace(u'&', QStringLiteral("&&")));
            action->setVisible(ActiveProfileKnown());
            break;
        case MainId::kCmdOpen:
            action->setText(LoadText(u"MENU_11"));
            break;
        case MainId::kCmdStartAtLogin:
            action->setText(LoadText(u"MENU_START_AT_LOGIN"));
            action->setChecked(StartsAtLogin());
            break;
        case MainId::kCmdFocusSwitching:
            action->setText(LoadText(u"MENU_FOCUS_SWITCHING"));
            // UseSwitcher must have been called before the menu is first shown, because m_switcher
            // is dereferenced here.
            action->setChecked(m_switcher->Rules().SwitchingOn());
            break;
        case MainId::kCmdAbout:
            action->setText(LoadText(u"MENU_22"));
            break;
        case MainId::kCmdExit:
            action->setText(LoadText(u"MENU_33"));
            break;
        default:
            break;
        }
    }
}

void TrayController::ShowProfile(const QString& caption)
{
    const QString program = LoadText(u"KEYBOARD_TRAY_DESC");
    m_icon.SetTooltip(ActiveProfileKnown() ? program + u'\n' + LoadText(u"PROFILE_TIP") + caption : program);
}

void TrayController::SetPicture(int mode, int pictureId)
{
    // Example: SetPicture(0, kKeyboard) shows and remembers 141; SetPicture(1, 0) shows 142 but
    // keeps 141 remembered; SetPicture(0, 0) returns to 141.
    int picture = m_rememberedPicture;
    if (mode == 1) {
        picture = TrayPictureId::kPlaying;
    } else if (pictureId != 0) {
        m_rememberedPicture = pictureId;
        picture = pictureId;
    }
    // Reloads the icon only when the picture actually changes.
    if (picture != m_icon.PictureId())
        m_icon.SetIconFromResource(picture);
}

void TrayController::ToggleStartAtLogin()
{
    // Reads the autostart state afresh, so the toggle follows changes made to the folders outside
    // the program.
    SetStartAtLogin(!StartsAtLogin(), m_program, m_prompts);
}

void TrayController::ToggleFocusSwitching()
{
    FocusRules rules = m_switcher->Rules();
    rules.switchingChoice = !rules.SwitchingOn();
    // When the rules cannot be changed, the user is told.
    if (!m_switcher->ChangeRules(rules))
        m_prompts.Message(LoadText(u"FOCUS_SAVE_FAILED"));
}
