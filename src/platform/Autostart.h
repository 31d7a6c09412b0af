// Starting a program with the user's desktop session, as freedesktop desktops do it: an entry named
// <id>.desktop in the "autostart" folder of the user's config folder, which overrides an entry of the same
// name in the system's config folders. Whether the program starts is read from those folders every time and
// kept nowhere else, so a change made in the desktop's own session settings counts as well.
#pragma once

#include <QString>
#include <QStringList>

struct AutostartEntry {
    QString name;     // what the desktop's session settings list
    QString program;  // absolute path of the program
    QStringList arguments;
    QString icon;  // icon name; none when empty
};

class Autostart {
public:
    // id: the entry's file name without ".desktop"; by custom the program's desktop entry id.
    explicit Autostart(QString id);

    // $XDG_CONFIG_HOME/autostart/<id>.desktop; empty when there is no config folder.
    QString UserEntryPath() const;

    // The first entry found, the user's before the system's, decides: it starts the program unless it is
    // marked Hidden or disabled by the desktop (X-GNOME-Autostart-enabled=false). No entry: off.
    bool IsEnabled() const;

    // Writes the user's entry, replacing one that is there. false when it could not be written.
    [[nodiscard]] bool Enable(const AutostartEntry& entry) const;

    // Removes the user's entry. Where a system entry would then still start the program, the user's entry
    // is kept as a Hidden one, which is how a user turns a system entry off. false when that failed.
    [[nodiscard]] bool Disable() const;

private:
    QString FileName() const;
    QString SystemEntryPath() const;

    QString m_id;
};

// The Exec value that runs `program` with `arguments`: arguments quoted where the desktop entry format asks
// for it, '%' doubled, and the whole escaped as a desktop entry string.
QString DesktopExecValue(const QString& program, const QStringList& arguments);
