#pragma once

#include "model/DefaultKeyTable.h"
#include "model/KeyAction.h"
#include "model/KeyDescriptor.h"
#include "model/MacroRecord.h"

// Translations between one bank of key records and the keyboard's key table of one profile. The default
// key table tells which key sits at each KeyIndex; a KeyIndex whose default entry names no key (a
// program descriptor such as Fn's, or an empty position) always keeps its default entry.

// The descriptor a record sends. `macros` is the list the macro buffer is encoded from: a play-macro
// record is sent as the position of its macro in that list.
KeyDescriptor DescriptorOfAction(const KeyAction& action, const MacroList& macros, const KeyDescriptor& defaultEntry);

// The key table of a profile: the default table with the entry of every key replaced by what its record
// in `bank` sends.
KeyTable BuildKeyTable(ConstKeyBank bank, const MacroList& macros, const KeyTable& defaultTable);

// Rebuilds a bank from a key table read back: an entry equal to the default leaves the key at its
// default; anything the keyboard sends that a record can say becomes that record; the rest reads as
// disabled. Launch-program keys come back as default and text-block keys as disabled (their texts never
// reach the keyboard).
void DecodeKeyTable(KeyBank bank, const KeyTable& keyTable, const KeyTable& defaultTable);
