// The window shape of a skinned dialog: every pixel of the mask picture that is not pure white.
#pragma once

#include <QImage>
#include <QRegion>

QRegion MaskRegion(const QImage& mask);
