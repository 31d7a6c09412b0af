#pragma once

// What switching profiles, loading the working file, importing and exporting ask of the windows: their
// pending changes, the key picture and the captions. Called on the thread of the windows.
class ProfileWindow {
public:
    virtual ~ProfileWindow() = default;

    // The main window's or the profile manager's Apply is enabled.
    virtual bool HasPendingChanges() const = 0;
    // Enables (true) or disables the main window's Apply, and its mirror with it.
    virtual void SetPendingChanges(bool pending) = 0;
    // Sends the main window its Apply command (1006) and returns once it has run.
    virtual void ApplyPendingChanges() = 0;
    // The composite key editor is open: the keyboard's profile must not change under it.
    virtual bool KeyEditorOpen() const = 0;
    // The profile manager, when open, marks `slot` as the active row and disables its Apply.
    virtual void ProfileManagerSelected(int slot) = 0;
    // Redraws the key assignments on the key picture.
    virtual void RedrawKeyAssignments() = 0;
    // The caption and tooltip of the profile name button.
    virtual void RefreshProfileCaption() = 0;
};

// The window's side where there is no window (the command-line tool, benchmarks): nothing pending,
// nothing to redraw.
class NoProfileWindow final : public ProfileWindow {
public:
    bool HasPendingChanges() const override { return false; }
    void SetPendingChanges(bool) override {}
    void ApplyPendingChanges() override {}
    bool KeyEditorOpen() const override { return false; }
    void ProfileManagerSelected(int) override {}
    void RedrawKeyAssignments() override {}
    void RefreshProfileCaption() override {}
};
