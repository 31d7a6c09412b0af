// The names the user gives the keyboard's three profiles ("Profile 1" and so on until then), kept in the
// application store, one group of names per keyboard.
//
// The keyboard carries no serial number: the library only counts keyboards, and nothing in the command set
// reads a unit's identity. What there is are the eight bytes that open its configuration block, which the
// firmware keeps as its own and never changes. Names are kept under those bytes: every TX90 answers with the
// same eight, so two of them on one account share their names, while a keyboard whose firmware says
// something else there has names of its own.
#pragma once

#include "model/ConfigBlock.h"

#include <QString>

// A name is at most this many characters (code points), so it fits the turned caption of the profile button.
inline constexpr qsizetype kMostProfileNameChars = 32;

// What the names of the keyboard that answered with `block` are kept under: its first eight bytes, in hex.
QString KeyboardNamesKey(const ConfigBlock& block);

// "Profile 1" for slot 0 and so on, in the current language.
QString DefaultProfileName(int slot);

// Slot `slot`'s (0-2) name for the keyboard of `keyboard` (KeyboardNamesKey); the default name while none
// is kept, no keyboard is known (an empty key), or what is kept would be refused as a new name (the store is
// a file that can be edited by hand).
QString ProfileName(const QString& keyboard, int slot);

enum class ProfileNameCheck {
    Accepted,
    TooLong,           // more than kMostProfileNameChars characters
    ControlCharacter,  // a line break, a tab, an escape, a change of writing direction and the like
};
// Whether `name` may be a profile's name, once blanks at its ends are dropped. Empty is accepted: it brings
// the default name back.
[[nodiscard]] ProfileNameCheck CheckProfileName(const QString& name);

enum class ProfileNameChange {
    Stored,
    TooLong,
    ControlCharacter,
    NoKeyboard,  // no keyboard is known to keep the name for, or `slot` is not 0-2
    NotStored,   // the settings store could not be written: the name stays as it was
};
// Keeps `name`, without the blanks at its ends, as slot `slot`'s name for the keyboard of `keyboard`. An
// empty name gives the slot its default name back.
[[nodiscard]] ProfileNameChange SetProfileName(const QString& keyboard, int slot, const QString& name);

// One line that says why a name was not kept; empty for Stored.
QString ProfileNameRefusal(ProfileNameChange change);
