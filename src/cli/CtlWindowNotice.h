#pragma once

// The running program keeps its own picture of the keyboard's profiles and lighting. After a command that
// changed them behind its back (a profile switch, an import), it is told to read the keyboard again, so
// it never shows what the keyboard no longer holds, nor applies its old picture over the change. Nothing
// happens when the program does not run.
void TellTheRunningWindow();

// After a profile was renamed: the running program shows the new name, and reads nothing of the keyboard.
void TellTheRunningWindowOfNames();
// The application rules changed in the settings: the running program reads them again.
void TellTheRunningWindowOfRules();
