#include "SkinTestSupport.h"
#include "skin/CPngButton.h"
#include "skin/OutlineLayer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <ostream>

void PrintTo(const QColor& colour, std::ostream* os)
{
    *os << colour.name().toStdString();
}

namespace {

// Two buttons on a shown window with a layer over them, as the keyboard picture has them.
struct Picture {
    SkinSheet normal = SolidSheet(Qt::white, {120, 60});
    SkinSheet hover = SolidSheet(Qt::cyan, {120, 60});
    QWidget window;
    CPngButton* left = new CPngButton(&window);
    CPngButton* right = new CPngButton(&window);
    OutlineLayer* layer = new OutlineLayer(window);
    int leftPaints = 0;
    int rightPaints = 0;

    Picture()
    {
        window.resize(120, 60);
        left->setGeometry(10, 10, 40, 40);
        right->setGeometry(70, 10, 40, 40);
        for (CPngButton* button : {left, right})
            button->SetImages(button->x(), button->y(), &normal, &hover, &normal, &normal, &normal);
        left->SetAfterPaint([this](CPngButton*, bool) { ++leftPaints; });
        right->SetAfterPaint([this](CPngButton*, bool) { ++rightPaints; });
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        Settle();
    }

    static void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            QCoreApplication::processEvents();
        }
    }

    // What the window shows: read back from its backing store, so what a repaint left out shows too.
    QColor At(int x, int y) { return window.screen()->grabWindow(window.winId()).toImage().pixelColor(x, y); }
};

void Hover(CPngButton& button)
{
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
}

TEST(OutlineLayer, FramesAButtonInItsColourWithTheButtonsLookInside)
{
    Picture picture;
    picture.layer->ShowFrames({{1, picture.left->geometry(), Qt::red}});
    Picture::Settle();
    EXPECT_EQ(picture.At(10, 30), QColor(Qt::red));  // left edge
    EXPECT_EQ(picture.At(11, 30), QColor(Qt::red));
    EXPECT_EQ(picture.At(49, 30), QColor(Qt::red));    // right edge
    EXPECT_EQ(picture.At(30, 49), QColor(Qt::red));    // bottom edge
    EXPECT_EQ(picture.At(12, 30), QColor(Qt::white));  // inside: the button
    EXPECT_EQ(picture.At(71, 11), QColor(Qt::white));  // the other button is not framed
    EXPECT_EQ(picture.layer->Colour(1), QColor(Qt::red));
    EXPECT_EQ(picture.layer->Colour(2), std::nullopt);

    // The look inside follows the button's state.
    Hover(*picture.left);
    Picture::Settle();
    EXPECT_EQ(picture.At(30, 30), QColor(Qt::cyan));
    EXPECT_EQ(picture.At(10, 30), QColor(Qt::red));

    picture.layer->ClearFrames();
    Picture::Settle();
    EXPECT_EQ(picture.At(10, 30), QColor(Qt::cyan));
    EXPECT_EQ(picture.layer->Colour(1), std::nullopt);
}

// The point of the layer: a frame changing colour repaints no button, and a button under the layer but
// outside every frame still repaints when its look changes.
TEST(OutlineLayer, RecolouringPaintsNoButtonAndButtonsUnderItStillPaint)
{
    Picture picture;
    picture.layer->ShowFrames({{1, picture.left->geometry(), Qt::red}, {2, picture.right->geometry(), Qt::red}});
    Picture::Settle();
    const int leftBefore = picture.leftPaints;
    const int rightBefore = picture.rightPaints;
    for (const QColor colour : {Qt::green, Qt::blue, Qt::yellow}) {
        picture.layer->ShowFrames({{1, picture.left->geometry(), colour}});
        Picture::Settle();
    }
    EXPECT_EQ(picture.leftPaints, leftBefore);
    EXPECT_EQ(picture.rightPaints, rightBefore);

    // Same colour again: nothing is due at all.
    picture.layer->ShowFrames({{2, picture.right->geometry(), Qt::red}});
    Picture::Settle();
    EXPECT_EQ(picture.rightPaints, rightBefore);

    Hover(*picture.right);
    Picture::Settle();
    EXPECT_GT(picture.rightPaints, rightBefore);
    EXPECT_EQ(picture.At(90, 30), QColor(Qt::cyan));
    EXPECT_EQ(picture.At(70, 30), QColor(Qt::red));
    EXPECT_EQ(picture.At(10, 30), QColor(Qt::yellow));
}

TEST(OutlineLayer, MouseInputReachesTheButtonUnderAFrame)
{
    Picture picture;
    picture.layer->ShowFrames({{1, picture.left->geometry(), Qt::red}});
    Picture::Settle();
    int clicks = 0;
    QObject::connect(picture.left, &CPngButton::clicked, [&] { ++clicks; });
    QTest::mouseClick(picture.window.windowHandle(), Qt::LeftButton, {}, QPoint(11, 30));
    QTest::mouseClick(picture.window.windowHandle(), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(clicks, 2);
}

}  // namespace
