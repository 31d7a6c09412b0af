// Where the key editor opens beside the key it edits: to the right of the key when it fits there, else
// to its left; below the key when it fits, else above.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// key: the key button's rectangle on the screen; screen: the screen's size. When the dialog fits on no
// side it goes to the key's bottom-right corner.
[[nodiscard]] QPoint CompositePosition(const QRect& key, QSize dialog, QSize screen);
