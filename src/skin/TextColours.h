// The colours the program draws its own texts in over the skin's pictures. skingen checks every one of
// them against the pictures it renders, so a skin and these colours cannot drift into unreadable pairs.
#pragma once

#include "ColourRef.h"

namespace TextColours {

// Captions of image buttons, by the look the button shows.
inline constexpr ColourRef kButtonNormal = 0xFFFFFF;
inline constexpr ColourRef kButtonHover = 0x0082FF;
inline constexpr ColourRef kButtonPressed = 0x049BFF;
inline constexpr ColourRef kButtonDisabled = 0x7F7F7F;
// Amber, the checked look's own colour: a blue caption on it could hardly be read.
inline constexpr ColourRef kButtonChecked = 0x9CDAFF;

// Captions of the main window's panels, and the key editor's labels.
inline constexpr ColourRef kPanelCaption = 0xFFFFFF;
inline constexpr ColourRef kEditorLabel = 0xE4E4E4;

}  // namespace TextColours
