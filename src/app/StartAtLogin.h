// The tray menu's "Start at log-in" item: an autostart entry of the desktop session that starts this
// program in the tray ("/Start", so the window does not open by itself). Off until the user turns it on;
// its state is whatever the autostart folders say, kept nowhere else.
#pragma once

#include <QString>

class Prompts;

bool StartsAtLogin();

// Turns the start at log-in on (for the program at `program`) or off; tells the user when the entry could
// not be written or removed.
void SetStartAtLogin(bool on, const QString& program, Prompts& prompts);
