// The main window's eleven state images as sheets: the four looks of the window, a second set of the
// same four for the flip background's other row, the arrow frames and the two switch-mark looks.
// They are decoded in two groups, so that the window's first paint waits only for what it shows.
#pragma once

#include "skin/SkinSheet.h"

#include <QFuture>
#include <QSize>
#include <QString>

struct MainSheets {
    SkinSheet N, O, D, X;
    SkinSheet N2, O2, D2, X2;
    SkinSheet A;
    SkinSheet C0, C1;

    // What a first paint shows: the normal, hover and disabled looks (checked keys and indicators use the
    // last two) and the arrows, each decoding as a task of its own on the program's thread pool.
    struct FirstLooks {
        QFuture<SkinSheet> N, O, X, A;
    };
    // What only a press or the switch mode shows.
    struct LaterLooks {
        SkinSheet D, C0, C1;
    };

    // A missing image leaves its sheet blank.
    static FirstLooks StartFirstLooks(const QString& exeDir, QSize clientSize);
    // Safe on any thread.
    static LaterLooks DecodeLaterLooks(const QString& exeDir, QSize clientSize);
    // Waits for the first looks still decoding (or decodes them itself, when no thread has started them).
    void Take(FirstLooks looks);
    void Take(LaterLooks looks);
};
