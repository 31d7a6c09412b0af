/*
 * Shows the program's icon in the tray and turns its menu items and a double click into Command
 * signals. Create builds the menu before the icon: a disabled profile line, then five command
 * actions, each keeping its command id in data(), which both the triggered handlers and the
 * default lookup read. Before every showing, PrepareMenu marks the default action and hands the
 * menu to the callback to relabel. Remove hides and drops the icon but keeps the menu.
 */
#include "app/CTrayIcon.h"

#include "app/TrayPictures.h"
#include "skin/MainIds.h"

#include <QTextDocument>

CTrayIcon::CTrayIcon(QObject* parent) : QObject(parent)
{
}

CTrayIcon::~CTrayIcon()
{
    // Hides the icon so it does not linger in the tray once the object is gone.
    Remove();
}

bool CTrayIcon::Create(QWidget* owner, const QString& tooltip, int pictureId, int id)
{
    if (owner == nullptr)
        return false;
    m_id = id;
    m_pictureId = pictureId;
    m_menu = std::make_unique<QMenu>();
    // The first line only says which profile is active; it does nothing.
    QAction* profile = m_menu->addAction(QString());
    profile->setData(MainId::kTrayProfileLine);
    profile->setEnabled(false);
    for (int command : {MainId::kCmdOpen, MainId::kCmdStartAtLogin, MainId::kCmdFocusSwitching, MainId::kCmdAbout,
                        MainId::kCmdExit}) {
        QAction* action = m_menu->addAction(QString());
        action->setData(command);
        // Only Start at log-in and focus switching get check marks; the others are plain commands.
        action->setCheckable(command == MainId::kCmdStartAtLogin || command == MainId::kCmdFocusSwitching);
        connect(action, &QAction::triggered, this, [this, command] { emit Command(command); });
    }
    connect(m_menu.get(), &QMenu::aboutToShow, this, &CTrayIcon::PrepareMenu);
    // Also run now, so the default is set before the menu is first opened.
    PrepareMenu();

    m_icon = std::make_unique<QSystemTrayIcon>(TrayPicture(pictureId));
    SetTooltip(tooltip);
    m_icon->setContextMenu(m_menu.get());
    connect(m_icon.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { OnTrayNotification(m_id, reason); });
    m_icon->show();
    m_created = true;
    return true;
}

void CTrayIcon::Remove()
{
    if (m_icon)
        m_icon->hide();
    m_icon.reset();
    m_created = false;
}

void CTrayIcon::SetIconFromResource(int pictureId)
{
    m_pictureId = pictureId;
    if (m_icon)
        m_icon->setIcon(TrayPicture(pictureId));
}

void CTrayIcon::SetTooltip(const QString& tooltip)
{
    if (!m_icon)
        return;
    // A 200-character profile name becomes its first 126 characters plus one ellipsis, 127 in all.
    const QString cut =
        tooltip.size() > kMaxTooltipChars ? tooltip.left(kMaxTooltipChars - 1) + QChar(0x2026) : tooltip;
    // The tooltip names a profile the user named: one that reads like markup is shown as the text it is.
    m_icon->setToolTip(Qt::mightBeRichText(cut) ? Qt::convertFromPlainText(cut) : cut);
}

QString CTrayIcon::Tooltip() const
{
    return m_icon ? m_icon->toolTip() : QString();
}

QAction* CTrayIcon::DefaultAction() const
{
    const QList<QAction*> actions = m_menu->actions();
    for (QAction* action : actions) {
        if (m_defaultCommand != 0 && action->data().toInt() == m_defaultCommand)
            return action;
    }
    // The first command, past the profile line.
    for (QAction* action : actions) {
        // The disabled profile line is skipped, so with no default command this finds Open unless
        // the callback disabled it.
        if (action->isEnabled())
            return action;
    }
    return nullptr;
}

void CTrayIcon::PrepareMenu()
{
    m_menu->setDefaultAction(DefaultAction());
    if (m_menuCallback)
        m_menuCallback(*m_menu);
}

void CTrayIcon::OnTrayNotification(int id, QSystemTrayIcon::ActivationReason reason)
{
    if (id != m_id || !m_created || reason != QSystemTrayIcon::DoubleClick)
        return;  // the menu of a right click is shown by the tray itself
    const QAction* action = DefaultAction();
    // With no enabled action, Open is sent anyway.
    emit Command(action != nullptr ? action->data().toInt() : MainId::kCmdOpen);
}
