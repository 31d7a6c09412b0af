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

// When `version` is too old: asks with a fixed English text and starts the updater on OK. True, with either
// answer, when the program must end then; the caller ends it the way it always does, so the keyboard
// worker finishes the series it is sending.
[[nodiscard]] bool CheckFirmwareVersion(AppShell& shell, const QString& helpDir, uint16_t version);
