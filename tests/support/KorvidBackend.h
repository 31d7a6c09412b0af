#pragma once

#include <QString>

// Which HID service library an end-to-end test program talks to the emulated keyboard through: the
// stand-in over the emulator's socket, or the hidraw library over the emulator's virtual hidraw device.
// A test program registered for both runs once per library; the second run gets --korvid-backend=hidraw.
enum class KorvidBackend { StandIn, Hidraw };

KorvidBackend TestBackend();
// Reads (and removes) the option from the command line; called by the tests' main().
void TakeBackendOption(int& argc, char** argv);

// The ids the emulator shows on its virtual hidraw device in the tests.
inline constexpr const char* kTestHidIds = "f7e9:0090";
