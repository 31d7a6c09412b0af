// Where the key editor opens beside its key on a 1000 x 800 screen, for a 300 x 200 dialog.
#include "editors/CompositePosition.h"

#include <gtest/gtest.h>

namespace {

TEST(CompositePositionTest, BesideTheKeyWhereItFits)
{
    const QSize dialog(300, 200);
    const QSize screen(1000, 800);
    struct Case {
        const char* name;
        QRect key;
        QPoint at;
    } const cases[] = {
        {"below right", QRect(100, 100, 40, 40), QPoint(140, 140)},
        {"above right", QRect(100, 700, 40, 40), QPoint(140, 500)},
        {"below left", QRect(900, 100, 40, 40), QPoint(600, 140)},
        {"above left", QRect(900, 700, 40, 40), QPoint(600, 500)},
        {"right edge exactly fits", QRect(660, 100, 40, 40), QPoint(700, 140)},
        {"nowhere: the key's corner", QRect(200, 100, 600, 650), QPoint(800, 750)},
    };
    // The dialog goes at the key's bottom-right corner when it fits, or flips to the left (900 -
    // 300 = 600) or above (700 - 200 = 500). Ending exactly at the screen edge, 700 + 300 = 1000,
    // counts as fitting, and when no side fits it stays at the corner.
    for (const Case& c : cases)
        EXPECT_EQ(CompositePosition(c.key, dialog, screen), c.at) << c.name;
}

}  // namespace
