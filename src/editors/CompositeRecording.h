// The key editor's side of the keystroke recorder: the record button (1020) records into the current macro,
// the record-delay check box (1027) keeps or fixes the pauses, and while the single-key page shows, the
// next key pressed is handed to the editor. The recorder itself belongs to the program; the editor only
// borrows it while it is open.
#pragma once

#include "model/KeyTypes.h"

#include <QObject>

#include <functional>

class CompositeControls;
class MacroRecorder;
class MacroTab;

class CompositeRecording final : public QObject {
    Q_OBJECT
public:
    using KeyCaptured = std::function<void(KeyCode)>;

    CompositeRecording(MacroRecorder& recorder, CompositeControls& controls, MacroTab& tab, KeyCaptured keyCaptured);

    // At each opening: nothing records, and the delay option is read and stored back as it was read.
    void Open();
    // The record button: starts a recording into the current macro, or ends the one running.
    void Toggle();
    // Ends a running recording; its last release may still become a row before this returns.
    void Stop();
    [[nodiscard]] bool IsRecording() const;
    // While on, keystrokes go to the editor: ordinary keys only while the keyboard check box is checked.
    void SetCapture(bool on);
    // The record button's caption says what a click on it does.
    void ApplyLanguage(int languageIndex);

private:
    void ToggleDelayOption(bool on);
    void ShowRecording(bool recording);

    MacroRecorder& m_recorder;
    CompositeControls& m_controls;
    MacroTab& m_tab;
    KeyCaptured m_keyCaptured;
    bool m_recordDelays = false;
    int m_languageIndex = -1;
};
