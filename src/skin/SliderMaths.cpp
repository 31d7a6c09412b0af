/*
 * Integer conversions between slider positions and pixels; only SliderWheel keeps state.
 */
#include "SliderMaths.h"

namespace {
constexpr int kNotch = 120;
}

int SliderPixelOfPosition(int position, int minimum, int maximum, int width)
{
    if (maximum == minimum)
        return 0;
    return int(double(position - minimum) / double(maximum - minimum) * width);
}

int SliderPositionOfPixel(int x, int minimum, int maximum, int width)
{
    if (width <= 0)
        return minimum;
    // With range 0..100 and width 100, pointer x 0 gives position 10.
    return minimum + int(double(x + 10) / double(width) * double(maximum - minimum));
}

int SliderWheel::Step(int angleDelta)
{
    m_remainder += angleDelta;
    // Division truncates toward zero, so 200 gives 1 notch and keeps 80, which returns -1.
    const int notches = m_remainder / kNotch;
    m_remainder -= notches * kNotch;
    return -notches;
}
