// The check made whenever a keyboard arrives: a firmware older than this program needs is updated first,
// by the updater in the help folder, and the program ends either way.
#pragma once

#include <QString>

#include <cstdint>

class AppShell;

inline constexpr uint16_t kFirstSupportedFirmware = 0x0104;

// 0 means the version could not be read: nothing is said then.
constexpr bool FirmwareTooOld(uint16_t version)
{
    return version != 0 && version < kFirstSupportedFirmware;
}

// The keyboard's firmware version, 0 when it cannot be read. It asks the keyboard: never on the window's
// thread.
uint16_t ReadFirmwareVersion();

// When `version` is too old: asks with a fixed English text, starts the updater on OK, and ends the process
// with either answer.
void CheckFirmwareVersion(AppShell& shell, const QString& helpDir, uint16_t version);
