#pragma once

#include <QString>

#include <cstdint>

// The display name of a code in the current language. A code without a name (an empty catalog row, a
// row without a name key, a value that is not a KeyCode) is shown through the "UNKNOWN_KEY" text
// filled with the code, so that the user still sees which code it is.
QString KeyName(uint32_t code);

// The name of the first catalog row with this key number; empty when no row has it or the row has no
// name key.
QString KeyNameOfNumber(int keyNumber);
