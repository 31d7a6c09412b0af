// What the profile manager asks of the window's profiles: the slots' names, a rename, and its Apply, which
// the window runs as one of its own series. The main window's profile panel provides them; the manager
// never sees the panel itself.
#pragma once

#include "model/ProfileNames.h"

#include <QObject>
#include <QString>

#include <functional>

class ProfileActions : public QObject {
    Q_OBJECT
public:
    // Slot `slot`'s name for the keyboard last read.
    virtual QString ProfileNameOf(int slot) const = 0;
    // Keeps `name` as slot `slot`'s name for the keyboard last read and shows it everywhere; a refusal
    // changes nothing (ProfileNameRefusal says why).
    [[nodiscard]] virtual ProfileNameChange RenameProfile(int slot, const QString& name) = 0;
    // Pending edits are asked about as before a profile switch, `slot` is made active when it names one
    // (0-2; any other value leaves the active profile), and the working file is read again from the
    // keyboard. `done` runs on this thread once that ended. False, with nothing done, while a series of the
    // keys runs or when the question refuses (the key editor is open).
    [[nodiscard]] virtual bool ApplyFromProfileManager(int slot, std::function<void()> done) = 0;

signals:
    // The window's profile caption shows `caption` now: the active profile or a name changed.
    void ProfileCaptionShown(const QString& caption);
};
