#pragma once

// What the questions before a profile switch ask of the windows. Called on the thread of the windows.
class ProfileWindow {
public:
    virtual ~ProfileWindow() = default;

    // The main window's or the profile manager's Apply is enabled.
    virtual bool HasPendingChanges() const = 0;
    // Enables (true) or disables the main window's Apply, and its mirror with it.
    virtual void SetPendingChanges(bool pending) = 0;
    // The composite key editor is open: the keyboard's profile must not change under it.
    virtual bool KeyEditorOpen() const = 0;
};

// The window's side where there is no window (the command-line tool, benchmarks): nothing pending, no
// editor open.
class NoProfileWindow final : public ProfileWindow {
public:
    bool HasPendingChanges() const override { return false; }
    void SetPendingChanges(bool) override {}
    bool KeyEditorOpen() const override { return false; }
};
