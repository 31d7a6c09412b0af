// Helpers shared by the skin toolkit tests: one QApplication for the process, sheets of known pixels, and
// rendering a widget onto a marker colour so unpainted pixels show.
#pragma once

#include "skin/SkinSheet.h"

#include <QColor>
#include <QImage>
#include <QSize>

class QWidget;

inline const QColor kMarker{0x12, 0x34, 0x56};

// A sheet whose every pixel is one colour.
SkinSheet SolidSheet(const QColor& colour, QSize clientSize = {40, 40});

// A sheet whose pixel (x, y) is rgb(x, y, 200), for checking which part of it a button copies.
SkinSheet CoordinateSheet(QSize clientSize);

// The widget's own painting over a field of kMarker.
QImage RenderWidget(QWidget& widget);
