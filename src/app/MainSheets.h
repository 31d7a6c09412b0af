// The main window's eleven state images as sheets: the four looks of the window, a second set of the
// same four for the flip background's other row, the arrow frames and the two switch-mark looks.
#pragma once

#include "skin/SkinSheet.h"

#include <QSize>
#include <QString>

struct MainSheets {
    SkinSheet N, O, D, X;
    SkinSheet N2, O2, D2, X2;
    SkinSheet A;
    SkinSheet C0, C1;

    // A missing image leaves its sheet blank.
    void Load(const QString& exeDir, QSize clientSize);
};
