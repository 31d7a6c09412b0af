// The program's icon in the tray: its tooltip, its menu (a line naming the active profile, Open drawn bold as
// the default, the Start at log-in and automatic profile switching check items, About, Exit) and a double
// click that runs the default command.
#pragma once

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>

class QWidget;

class CTrayIcon : public QObject {
    Q_OBJECT
public:
    // Tooltips longer than this are cut, ending in an ellipsis.
    static constexpr int kMaxTooltipChars = 127;

    // Called with the menu before it is shown, to relabel its items.
    using MenuCallback = std::function<void(QMenu& menu)>;

    explicit CTrayIcon(QObject* parent = nullptr);
    ~CTrayIcon() override;

    // Adds the icon; fails when there is no owner window. The owner receives the menu's commands through
    // Command().
    bool Create(QWidget* owner, const QString& tooltip, int pictureId, int id);
    void Remove();
    void SetIconFromResource(int pictureId);
    // Shown as the plain text it is, cut at kMaxTooltipChars.
    void SetTooltip(const QString& tooltip);
    void SetMenuCallback(MenuCallback callback) { m_menuCallback = std::move(callback); }
    // 0 makes the first item the default.
    void SetDefaultMenuCommand(int command) { m_defaultCommand = command; }

    void OnTrayNotification(int id, QSystemTrayIcon::ActivationReason reason);

    int PictureId() const { return m_pictureId; }

signals:
    void Command(int command);

private:
    friend class CTrayIconTestPeer;

    QString Tooltip() const;

    void PrepareMenu();
    QAction* DefaultAction() const;

    bool m_created = false;
    int m_id = 0;
    int m_pictureId = 0;
    int m_defaultCommand = 0;
    MenuCallback m_menuCallback;
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<QSystemTrayIcon> m_icon;
};
