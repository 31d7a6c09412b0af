// The key editor: opened for one key of the keyboard picture, or on the macros alone from the main
// window's Macros button. Its tabs choose what the key sends (another key or a mouse button, a macro, a
// multimedia or a keyboard function) and build macros. It changes only the edit model, and only when the
// user applies (OK); the main window's Apply sends the model to the keyboard later.
#pragma once

#include "editors/CompositeControls.h"
#include "editors/CompositeRecording.h"
#include "editors/CompositeSheets.h"
#include "editors/KeyChoice.h"
#include "editors/MacroTab.h"
#include "skin/CBaseDialog.h"
#include "storage/AppPaths.h"

#include <QRect>

class AppShell;
class MacroRecorder;
class MacroTabView;
class Prompts;
struct Models;

class Tessel_DlgComposite final : public CBaseDialog {
    Q_OBJECT
public:
    // The key being edited: its button in the main window, its record in a profile's bank, and the
    // button's rectangle on the screen.
    struct Target {
        int controlId = 0;
        int slot = -1;
        QRect keyRect;
        bool macroEditMode = false;
    };

    // The recorder is the program's one; it must outlive the editor.
    Tessel_DlgComposite(QWidget* parent, const AppPaths& paths, Prompts& prompts, AppShell& shell, Models& models,
                        MacroRecorder& recorder);

    // Shows the editor for the key, modal to the main window, and returns at once. False, with nothing
    // shown, for a target without a record or while the editor is open.
    [[nodiscard]] bool OpenFor(const Target& target);

    // The editor's apply: the macros and the key's new record go into the edit model. False, with the
    // model unchanged and the edits left in the editor, when the keyboard's current profile is not known
    // or the edit model was replaced since the editor opened.
    [[nodiscard]] bool Apply();

    // A keystroke taken by the single-key capture: while the single-key page shows it becomes the key's new
    // function. Which keystrokes count with the keyboard check box (1185) unchecked is the capture's rule.
    void CaptureKey(KeyCode code);

    void ApplyLanguage(int languageIndex);

    MacroTab& Macros() { return m_macroTab; }
    const Target& Edited() const { return m_target; }
    int OpenCount() const { return m_openCount; }

    void done(int result) override;

signals:
    // The edit model took the editor's apply: captions to refresh, something for the keyboard.
    void Applied(int controlId);
    void Closed(int controlId);
    // The single-key page came or went: the capture starts or stops.
    void SingleKeyCaptureChanged(bool wanted);

protected:
    void OnInitDialog() override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    friend class Tessel_DlgCompositeTestPeer;

    void MakeActions();
    void FillLists(int languageIndex);
    void ReadKey();
    void ShowTab(bool firstShowing);
    void ShowSingleKey(bool firstShowing);
    void ShowVisibility();
    void ChooseTab(int tab);
    void ShowSingleMode(bool mouse);
    void ChooseSingleMode(bool mouse);
    void ClearKey();
    void StartOnScreenKeyboard();
    void ShowOnScreenKeyboardButton();
    void SetCapture(bool wanted);
    void SetChanged() { m_changed = true; }
    void PlaceBesideKey();

    AppPaths m_paths;
    Prompts& m_prompts;
    AppShell& m_shell;
    Models& m_models;
    CompositeSheets m_sheets;
    CompositeControls m_controls;
    MacroTab m_macroTab;
    MacroTabView* m_macroView;
    CompositeRecording m_recording;

    Target m_target;
    KeyChoice m_choice;
    uint32_t m_loadedValue = 0;
    uint64_t m_modelGeneration = 0;  // the edit model's generation the editor copied from
    bool m_macroTabShownBefore = false;
    bool m_captureWanted = false;
    bool m_changed = false;
    int m_openCount = 0;
};
