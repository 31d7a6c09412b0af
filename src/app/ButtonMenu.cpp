/*
 * Builds the menu once from kEntries and fills in its texts on each Popup; a chosen action calls
 * the command callback with its entry's id.
 */
#include "app/ButtonMenu.h"

#include "skin/MainIds.h"
#include "storage/Localisation.h"

#include <QCursor>

#include <utility>

namespace {

// Each command with the key of its text.
constexpr std::pair<int, QStringView> kEntries[] = {
    {MainId::kCmdRestore, u"MENU_1"},
    {MainId::kCmdBackUp, u"MENU_2"},
    {MainId::kCmdFocusRules, u"MENU_FOCUS_RULES"},
    {MainId::kCmdUpdate, u"MENU_UPDATE"},
};

}  // namespace

ButtonMenu::ButtonMenu(std::function<void(int id)> command)
{
    for (const auto& [id, textKey] : kEntries) {
        QAction* action = m_menu.addAction(QString());
        action->setData(id);
        connect(action, &QAction::triggered, this, [command, id = id] { command(id); });
    }
}

void ButtonMenu::Popup()
{
    const QList<QAction*> actions = m_menu.actions();
    // The constructor added the actions in kEntries order, so action i takes entry i's text.
    for (qsizetype i = 0; i < actions.size(); ++i)
        actions[i]->setText(LoadText(kEntries[i].second));
    m_menu.popup(QCursor::pos());
}
