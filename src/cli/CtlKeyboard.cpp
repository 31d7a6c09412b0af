#include "cli/CtlKeyboard.h"

bool CtlKeyboard::Open(const QString& exeDir, QString& error)
{
    const KorvidLoadResult library = LoadKorvid(exeDir);
    if (!library.Ok()) {
        error = library.Describe();
        return false;
    }
    m_link = std::make_unique<DeviceLink>(library.api);
    m_link->StartLink();
    return true;
}

bool CtlKeyboard::Present()
{
    return m_link && m_link->DeviceCount() > 0;
}
