// Whether a link was followed, for the tests.
#pragma once

#include "skin/CHyperLink.h"

class CHyperLinkTestPeer {
public:
    static bool IsVisited(const CHyperLink& link) { return link.m_visited; }
};
