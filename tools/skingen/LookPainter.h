// Draws one skin element in one state. States: normal, hover, pressed, disabled, checked, c0, c1.
#pragma once

#include "SkinDescription.h"

class QPainter;

void PaintElement(QPainter& painter, const SkinElement& element, const QString& state, const QString& page);

// One frame of the flip-row arrow: an up or down chevron on the channel colour.
void PaintArrowFrame(QPainter& painter, const QRect& rect, bool up, int frame);

// The skin's font at a pixel size; DejaVu Sans ships with every Debian desktop.
QFont SkinFont(int pixelSize, bool bold = false);
