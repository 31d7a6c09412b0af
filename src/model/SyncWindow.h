#pragma once

#include <cstdint>

// What the presence handling asks of the main window. Each call is a synchronous send: it returns once
// the window has handled it, and it is made on the presence worker's thread, so a window implements it
// by handing the work to its own thread and waiting. None of them may wait for the presence worker to
// stop (PresenceThread::Stop), which would wait for the call in turn: a window that ends the program from
// one of them posts its exit instead.
class SyncWindow {
public:
    virtual ~SyncWindow() = default;

    // Message 0x4753: the keyboard went away; close the secondary dialogs.
    virtual void KeyboardRemoved() = 0;
    virtual void HideWindow() = 0;
    // "VER": the firmware version check of a keyboard that has just arrived, with the version the presence
    // worker read (0 when it could not be read); only the question is the window's.
    virtual void CheckFirmwareVersion(uint16_t version) = 0;
    // "PROF": load the keyboard's profile into the edit model and show it. The window hands the reading to
    // its keyboard worker and returns at once.
    virtual void SyncProfileFromKeyboard() = 0;

    // Set once the window has finished starting up; polled.
    virtual bool Initialised() const = 0;
    // The tray picture of a present or an absent keyboard.
    virtual void SetTrayPicture(bool keyboardPresent) = 0;
    // Posts "OPEN": show the window (not waited for).
    virtual void PostOpen() = 0;
};
