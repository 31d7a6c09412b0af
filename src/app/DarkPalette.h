// One dark look for the widgets the skin does not draw: message boxes, file dialogs, drop-down lists,
// menus, edits and tooltips match the dark skinned windows instead of the desktop's light default.
#pragma once

#include <QPalette>

QPalette DarkPalette();
// The Fusion style, which draws every widget from the palette, with the dark palette, for the whole
// application; called once the application object exists.
void UseDarkPalette();
