#pragma once

#include "model/Models.h"

#include <span>

// The user's edits the keyboard has not taken, told apart by comparing the edit model with what the
// keyboard was last known to hold.

// Both lists hold the same ids in the same order: a key table that names macros by position still names
// the same macros with either.
[[nodiscard]] bool SameMacroPositions(const MacroList& a, const MacroList& b);

// Lays over `fresh`, a new read of the keyboard, what `edited` changed against `known`, the keyboard as
// known before: every key record that differs, with its text, and the whole macro list when any macro
// differs. The profiles' records only: the fourth bank never reaches the keyboard. True when anything was
// laid over.
[[nodiscard]] bool LayEditsOver(const ProfileImage& known, const ProfileImage& edited, ProfileImage& fresh);

// After a write the keyboard took whole: it holds `written`'s macros and its key tables of `profiles`;
// with all three written, the keyboard is known from then on.
void RememberWritten(Models& models, const ProfileImage& written, std::span<const int> profiles);
