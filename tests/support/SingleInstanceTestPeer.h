// Where a SingleInstance listens, for the tests that talk to its socket file directly.
#pragma once

#include "platform/SingleInstance.h"

class SingleInstanceTestPeer {
public:
    static QString SocketPath(const SingleInstance& instance) { return instance.m_socketPath; }
};
