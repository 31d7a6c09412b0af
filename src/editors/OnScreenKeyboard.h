// The desktop's on-screen keyboard, for users without the key they want to assign. None is part of every
// desktop: it is looked up among the known ones each time it is asked for.
#pragma once

#include <QString>

// The path of the first known on-screen keyboard program on PATH; empty when none is installed.
[[nodiscard]] QString FindOnScreenKeyboard();
// The names of the known ones, for telling the user what to install: "onboard, florence, ...".
[[nodiscard]] QString KnownOnScreenKeyboards();
