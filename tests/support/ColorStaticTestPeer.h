// A coloured label's text colour, for the tests.
#pragma once

#include "skin/ColorStatic.h"

class ColorStaticTestPeer {
public:
    static ColourRef TextColour(const ColorStatic& label) { return label.m_colour; }
};
