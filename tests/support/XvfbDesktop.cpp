/*
 * Connects to the server only when the server reported a display.
 */
#include "XvfbDesktop.h"

XvfbDesktop::XvfbDesktop()
{
    if (!Installed())
        return;
    m_server = std::make_unique<OwnXServer>(OwnXServer::Program());
    if (!m_server->Display().isEmpty())
        m_desktop = std::make_unique<X11Desktop>(m_server->Display());
}
