// A slider's picture and position, for the tests.
#pragma once

#include "skin/CBitmapSlider.h"

class CBitmapSliderTestPeer {
public:
    static const QPixmap& Bitmap(const CBitmapSlider& slider) { return slider.m_picture; }
    static int Pos(const CBitmapSlider& slider) { return slider.m_position; }
};
