// A keyboard with something in every part the document holds, for the round trips and the refusals.
#pragma once

#include "document/KeyboardContents.h"

#include <memory>

// Every key type (named and by number), texts, 100 macros (one with bytes beyond its actions, two with one
// name), every lighting field with odd values, painted keys and bytes no key has, ten presets per profile,
// a descriptor block of its own and a spare bank.
std::unique_ptr<KeyboardContents> FullKeyboard();

// The parts a document made from a profile file has: the image alone.
std::unique_ptr<KeyboardContents> ImageOnly(const ProfileImage& image);
