// What the status line says about a firmware update: that the updater started, and at the keyboard's first
// arrival after it, what the update came to.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class FirmwareUpdateNotices {
public:
    // The updater was started while the keyboard's firmware was `firmware`.
    QString UpdaterStarted(uint16_t firmware);
    // A keyboard arrived with `version` (0 when it could not be read). Something to say only at the first
    // readable arrival since the updater started.
    std::optional<QString> KeyboardArrived(uint16_t version);

private:
    uint16_t m_firmwareBeforeUpdate = 0;
    bool m_updaterRunning = false;
};
