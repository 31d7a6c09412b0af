// Switches the keyboard's profile to the one the application rules give the focused window. A focus that
// moves on within the settle time is never switched to, so Alt-Tab through windows makes one switch, to
// the last. The switch takes the profile buttons' path without their questions: while key changes are
// unapplied or the key editor is open it waits, says so on the status line, and goes once they are applied
// or dropped. A switch made by hand stands until the focus next changes.
#pragma once

#include "focus/FocusSource.h"
#include "model/FocusRules.h"

#include <QObject>
#include <QSet>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

class ProfilePanel;
class QLabel;

class FocusSwitcher final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kSettleTime{250};

    FocusSwitcher(ProfilePanel& profiles, QLabel& statusLine, QObject* parent = nullptr);
    ~FocusSwitcher() override;

    // Takes the session's watcher (nullptr where the desktop has none) and starts it.
    void Watch(std::unique_ptr<FocusSource> source);
    // nullptr where the desktop has no watcher.
    [[nodiscard]] const FocusSource* Source() const { return m_source.get(); }

    // The rules from the settings, read again (tesselctl changed them); an entry that cannot be used is
    // logged the first time it is seen.
    void ReloadRules();
    // Reads the settings again when they no longer hold what the switcher last read or wrote there: before
    // the window writes over them, a change tesselctl made a moment ago may still have its notice on the way.
    void CatchUpWithSettings();
    // The window's own change: kept in the settings, used from now on. False when the settings could not
    // be written; the rules are used all the same.
    [[nodiscard]] bool ChangeRules(const FocusRules& rules);
    [[nodiscard]] const FocusRules& Rules() const { return m_rules; }

    // The keyboard's profile may have been changed outside the switcher (its own keys, tesselctl): a
    // switch still waiting is dropped.
    void ProfileChangedElsewhere();
    // Whatever held a switch back may have gone (the key editor closed).
    void RetryWaiting();

    // A switch is waiting for unapplied key changes or the key editor: its profile (1-3).
    [[nodiscard]] std::optional<int> Waiting() const { return m_waiting; }

signals:
    // The rules were changed, by the window or by tesselctl.
    void RulesChanged();
    // The focus stayed on `window` for the settle time; whatever it asks of the keyboard was handed over
    // (or is waiting) when this is emitted.
    void FocusSettled(const FocusedWindow& window);

private:
    void FocusReported(const FocusedWindow& window);
    void Settled();
    void SwitchOrWait(int profile);
    void DropWaiting();
    void SayWaiting(bool waiting);

    ProfilePanel& m_profiles;
    QLabel& m_statusLine;
    std::unique_ptr<FocusSource> m_source;
    FocusRules m_rules;
    // What the settings held when last read or written: a window's change that could not be written leaves
    // it, so the rules kept in memory are not taken for someone else's change.
    FocusRules m_inSettings;
    QSet<QString> m_reportedProblems;
    QTimer m_settle;
    FocusedWindow m_reported;
    // The last settled window and the profile its rules gave: a title change that gives the same profile
    // is not a new focus, and leaves a switch made by hand in place.
    std::optional<FocusedWindow> m_settled;
    std::optional<int> m_settledProfile;
    std::optional<int> m_waiting;
    bool m_switching = false;
    QString m_waitingText;
};
