/*
 * Loads the keyboard library from the program's folder and wraps its API in a new device link, or
 * returns the load failure's description.
 */
#include "session/KeyboardLink.h"

#include "device/DeviceLink.h"
#include "device/KorvidLibrary.h"

std::unique_ptr<DeviceLink> OpenKeyboardLink(const QString& exeDir, QString& failure)
{
    const KorvidLoadResult library = LoadKorvid(exeDir);
    if (!library.Ok()) {
        failure = library.Describe();
        return nullptr;
    }
    return std::make_unique<DeviceLink>(library.api);
}
