/*
 * Keeps the firmware version from when the updater started and a flag that it is running.
 * UpdaterStarted sets both and returns the started notice. KeyboardArrived uses up the flag at the
 * first readable arrival and compares the new version with the kept one to choose the updated or
 * the unchanged notice.
 */
#include "app/FirmwareUpdateNotices.h"

#include "model/ConfigBlock.h"
#include "storage/Localisation.h"

#include <utility>

namespace {

constexpr QStringView kUpdaterStarted =
    u"The updater was started: the keyboard waits in its boot mode until the updater has finished.";
constexpr QStringView kFirmwareUpdated = u"The keyboard's firmware was updated from %s to %s.";
constexpr QStringView kFirmwareUnchanged = u"The keyboard is back; its firmware is still %s.";

}  // namespace

QString FirmwareUpdateNotices::UpdaterStarted(uint16_t firmware)
{
    m_firmwareBeforeUpdate = firmware;
    m_updaterRunning = true;
    return LoadText(u"MAIN_UPDATER_STARTED_STATUS", kUpdaterStarted);
}

std::optional<QString> FirmwareUpdateNotices::KeyboardArrived(uint16_t version)
{
    // A version of 0 returns before std::exchange runs, so the flag stays set for a later arrival.
    // std::exchange clears the flag as it reads it, so only one arrival gets a notice.
    if (version == 0 || !std::exchange(m_updaterRunning, false))
        return std::nullopt;
    const QString from = FirmwareVersionText(m_firmwareBeforeUpdate);
    const QString to = FirmwareVersionText(version);
    return version != m_firmwareBeforeUpdate
               ? FormatText(FormatText(LoadText(u"MAIN_FIRMWARE_UPDATED_STATUS", kFirmwareUpdated), from), to)
               : FormatText(LoadText(u"MAIN_FIRMWARE_UNCHANGED_STATUS", kFirmwareUnchanged), to);
}
