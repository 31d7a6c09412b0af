/*
 * Picks the dialog's top-left corner beside the key: the right side first, then the left, each
 * trying below before above, and the key's bottom-right corner when nothing fits.
 */
#include "editors/CompositePosition.h"

QPoint CompositePosition(const QRect& key, QSize dialog, QSize screen)
{
    // Edges as the window system counts them: right and bottom lie just outside the key.
    const int left = key.left();
    const int top = key.top();
    const int right = key.left() + key.width();
    const int bottom = key.top() + key.height();
    // Example: with a 1920x1080 screen, a 40x30 key at (1800,1000) and a 300x200 dialog, the right
    // side has 80 free and the left 1800, below has 50 and above 1000, so the corner is
    // (1500,800).
    const bool fitsBelow = screen.height() - bottom >= dialog.height();
    const bool fitsAbove = top >= dialog.height();
    if (screen.width() - right >= dialog.width()) {
        if (fitsBelow)
            return {right, bottom};
        if (fitsAbove)
            return {right, top - dialog.height()};
    }
    if (left >= dialog.width()) {
        if (fitsBelow)
            return {left - dialog.width(), bottom};
        if (fitsAbove)
            return {left - dialog.width(), top - dialog.height()};
    }
    return {right, bottom};
}
