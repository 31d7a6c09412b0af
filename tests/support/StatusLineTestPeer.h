// The status line's last text, whole (the line itself may show it shortened), for the tests.
#pragma once

#include "app/StatusLine.h"

class StatusLineTestPeer {
public:
    static const QString& Said(const StatusLine& line) { return line.m_said; }
};
