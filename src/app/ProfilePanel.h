// The profile side of the main window: the three profile buttons, Apply (and OK), Default, the profile name
// button's caption, back-up and restore, and the load of the keyboard's profile when it arrives. Every
// series to the keyboard goes to the keyboard worker; the panel keeps the window responsive meanwhile,
// shows the busy picture, and refuses a second series of the keys while one is running. The edit model
// starts as the working file, so the window never shows a blank model for a keyboard it knows.
#pragma once

#include "app/WindowMessages.h"
#include "editors/ProfileActions.h"
#include "lighting/KeyColourModel.h"
#include "model/KeyboardWorker.h"
#include "model/ProfileNames.h"
#include "model/ProfileSlots.h"
#include "model/ProfileWindow.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class BusyIndicator;
class CPngButton;
class DeferredPrompts;
class KeyPicture;
class KeyboardService;
class Prompts;

class ProfilePanel final : public ProfileActions, public ProfileWindow {
    Q_OBJECT
public:
    struct Parts {
        std::function<CPngButton*(int id)> button;
        KeyPicture& picture;
        BusyIndicator& busy;
        std::function<bool()> keyEditorOpen;
        QWidget& window;             // the series' messages wait while it is hidden
        KeyColourFiles colourFiles;  // backed up and restored with the whole keyboard
    };

    ProfilePanel(KeyboardService& session, Prompts& prompts, QString workingFile, Parts parts);

    // Apply: the edits go to the keyboard; Apply greys out once the keyboard took them.
    void Apply();
    // The same whatever runs now (it is queued behind it); `written` runs once the keyboard took the edits
    // and Apply greyed out: never after a failure, which keeps them pending and says so.
    void ApplyThen(std::function<void()> written);
    // Default: after asking, every assignment of the current profile is cleared and applied.
    void RestoreDefaults();
    // The profile buttons 1, 2 and 3. The slot's lighting is shown even when the keyboard's profile stays
    // (the slot is the active one, or the key editor is open); a click while a series of the keys runs is
    // refused with a message.
    void ProfileButton(int slot);
    // An automatic switch: handed to the worker without questions, behind whatever runs now. False, with
    // nothing sent, while key changes are unapplied or the key editor is open.
    [[nodiscard]] bool SwitchWithoutQuestions(int slot);
    // The menu button's back-up and restore: a profile file (.tsp) or, chosen by its type in the file
    // dialog, a keyboard document (.json) of the whole keyboard, read and written on the worker.
    void ExportProfile();
    void ImportProfile();
    // "PROF": the keyboard arrived; its profiles are read into the working file and shown.
    void SyncFromKeyboard();
    // The profile name button's caption and tooltip and the profile buttons' tooltips, from the active
    // profile and the names kept for the keyboard; then ProfileCaptionShown.
    void RefreshProfileCaption();
    // What the profile name button shows: the active profile's name, or "DEFAULT_PROFILE_NAME" while the
    // keyboard's profile is not known.
    QString ProfileCaption() const;

    // A series of the keys (apply, restore defaults, profile switch, import, read-back) is queued or
    // running: another one is refused until it ends.
    bool KeySeriesRunning() const { return m_keySeries > 0; }
    // No series that replaces the edit model or changes the profile it is edited in (a read-back, an
    // import, a profile switch) is queued or running: an editor may copy from the model now.
    bool EditModelSettled() const { return m_modelSeries == 0; }

    // ProfileActions: the profile manager's
    QString ProfileNameOf(int slot) const override;
    [[nodiscard]] ProfileNameChange RenameProfile(int slot, const QString& name) override;
    [[nodiscard]] bool ApplyFromProfileManager(int slot, std::function<void()> done) override;

    // ProfileWindow
    bool HasPendingChanges() const override { return m_pending; }
    void SetPendingChanges(bool pending) override;
    bool KeyEditorOpen() const override { return m_parts.keyEditorOpen(); }

signals:
    // The window moves to profile `slot`: every switch handed to the keyboard, whatever asked for it, and a
    // profile button whose slot the keyboard keeps. The lighting follows it.
    void ProfileShown(int slot);
    // After a profile switch the picture shows key functions again.
    void KeyFunctionsShown();
    // A switch made without pending changes: the profile manager, when open, marks the row.
    void ProfileManagerSelected(int slot);
    // Default was confirmed: what else the window restores goes to the keyboard before the keys.
    void DefaultsConfirmed();
    // A back-up or a restore ended: one line saying what was done.
    void FileTransferDone(const QString& line);
    // Key changes became unapplied, or were applied or dropped.
    void PendingChangesChanged(bool pending);

private:
    using Run = std::function<void(ProfileSlots& profiles, Prompts& prompts, const SeriesProgress& progress)>;
    using Done = std::function<void(bool ran)>;
    enum class EditModel { Kept, Replaced };

    // Hands a series of the keys to the worker: the busy picture shows until it ended, its messages are
    // shown then, and `done` runs with whether it ran at all. A series with a `field` replaces a queued one
    // of the same field; they count as one series until the newest has ended.
    void SubmitKeySeries(Run run, Done done, EditModel model = EditModel::Kept, const QString& field = {});
    void SubmitApply(std::function<void()> written = {});
    void SubmitSwitch(int slot, bool tellProfileManager);
    void CheckProfileButton(int slot);
    // Reads the keyboard's profiles into the working file and shows them; `outdated`, when given, is asked
    // on the worker first and a true answer leaves everything as it is.
    void SubmitReload(std::function<void()> after, const QString& field = {}, std::function<bool()> outdated = {});
    void BackUpWholeKeyboard(const QString& path);
    void RestoreWholeKeyboard(const QString& path);

    KeyboardService& m_session;
    Prompts& m_prompts;
    QString m_workingFile;
    Parts m_parts;
    ProfileSlots m_slots;  // the questions before a switch, on this thread
    bool m_pending = false;
    // Counts the edits: an apply clears the pending changes only when nothing was edited while it ran.
    uint64_t m_editGeneration = 0;
    int m_keySeries = 0;
    uint64_t m_sequence = 0;
    std::map<QString, uint64_t> m_newestOfField;  // the last series handed over of each field
    int m_modelSeries = 0;                        // of m_keySeries, those with EditModel::Replaced
    WindowMessages m_messages;
};
