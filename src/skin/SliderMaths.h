// The bitmap slider's conversions between positions and pixels, and its wheel rule.
#pragma once

// Pixel of a position: (position - minimum) / (maximum - minimum) * width, truncated; 0 for an empty range.
int SliderPixelOfPosition(int position, int minimum, int maximum, int width);

// Position under a pointer at client x: the slider counts 10 pixels to the right of the pointer, so it
// reaches the maximum before the pointer reaches the right end. Truncated towards zero, not clamped.
int SliderPositionOfPixel(int x, int minimum, int maximum, int width);

// Accumulates wheel angle deltas and answers how many positions to move: one per full notch (120),
// turning away from the user lowers the position, towards the user raises it.
class SliderWheel {
public:
    int Step(int angleDelta);

private:
    int m_remainder = 0;
};
